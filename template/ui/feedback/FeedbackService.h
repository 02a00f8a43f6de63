#pragma once
// Makes feedbacks on demand from its templates, for mini-game code: set one up and show it, or
// let Show make and show one at once. Every feedback is new and draws above the earlier ones.
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/feedback/BaseFeedback.h"
#include "template/ui/feedback/IFeedback.h"
#include "template/ui/panels/PanelTemplates.h"

namespace Corvane::FeedbackSystem {

class FeedbackService : public BaseService<FeedbackService> {
 public:
  static constexpr int kExecutionOrder = -99;
  ENGINE_AUTHORED(FeedbackService, feedbackPrefabs, canvas)
  std::vector<engine::Ref<BaseFeedback>> feedbackPrefabs;
  /// Where feedbacks are made; the canvas of the service's own object while none is set.
  engine::Ref<engine::Canvas> canvas;

  const std::vector<engine::Ref<BaseFeedback>>& FeedbackPrefabs() const { return feedbackPrefabs; }
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas = value; }

  void Initialize() override;

  /// The live feedbacks among the panel service's panels, in the order they registered.
  std::vector<IFeedback*> Feedbacks() const;

  /// A copy of `from` (else the first T among the templates) under `onCanvas` (else Canvas(),
  /// else the panel service's canvas), drawn above its siblings, woken with its defaults and not
  /// shown. Null when there is no template (with an error) or the copy is no T.
  template <class T>
  T* Create(engine::Canvas* onCanvas = nullptr, BaseFeedback* from = nullptr) {
    BaseFeedback* source = from ? from : PanelSystem::FirstTemplateOf<T>(feedbackPrefabs);
    engine::Canvas* target = onCanvas ? onCanvas : FallbackCanvas();
    if (!source) {
      engine::Debug::LogError("Feedback prefab is missing!");
      return nullptr;
    }
    engine::GameObject* copy = PanelSystem::CopyTemplateUnder(source, target);
    return copy ? dynamic_cast<T*>(copy->GetComponent<IFeedback>()) : nullptr;
  }

  /// The live T that registered last; null when none.
  template <class T>
  T* Get() const {
    const std::vector<IFeedback*> live = Feedbacks();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
      if (T* t = dynamic_cast<T*>(*it)) return t;
    }
    return nullptr;
  }

  /// A new T, shown at once; nothing without a template.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* feedback = Create<T>()) feedback->Appear(delay, duration);
  }
  /// Hides the live T that registered last; nothing when there is none.
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* feedback = Get<T>()) feedback->Disappear(delay, duration);
  }

 private:
  engine::Canvas* FallbackCanvas();
};

}  // namespace Corvane::FeedbackSystem
