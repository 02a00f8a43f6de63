#pragma once
// Makes hints on demand from its templates; the caller sets them up and shows them.
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/panels/PanelTemplates.h"
#include "template/ui/tutorials/BaseHandTutorial.h"
#include "template/ui/tutorials/IHandTutorial.h"

namespace Corvane::TutorialSystem {

class TutorialService : public BaseService<TutorialService> {
 public:
  static constexpr int kExecutionOrder = -99;
  ENGINE_AUTHORED(TutorialService, handTutorialPrefabs, canvas)
  std::vector<engine::Ref<BaseHandTutorial>> handTutorialPrefabs;
  /// Where hints are made; the canvas of the service's own object while none is set.
  engine::Ref<engine::Canvas> canvas;

  const std::vector<engine::Ref<BaseHandTutorial>>& HandTutorialPrefabs() const { return handTutorialPrefabs; }
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas = value; }

  void Initialize() override;

  /// A copy of `from` (else the first T among the templates) under `onCanvas` (else Canvas(),
  /// else the panel service's canvas), drawn above its siblings, woken with its defaults and not
  /// shown. Null when there is no template (with an error) or the copy is no hint.
  template <class T>
  T* Create(engine::Canvas* onCanvas = nullptr, BaseHandTutorial* from = nullptr) {
    BaseHandTutorial* source = from ? from : PanelSystem::FirstTemplateOf<T>(handTutorialPrefabs);
    engine::Canvas* target = onCanvas ? onCanvas : FallbackCanvas();
    if (!source) {
      engine::Debug::LogError(
          "Hand tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list on "
          "TutorialService!");
      return nullptr;
    }
    engine::GameObject* copy = PanelSystem::CopyTemplateUnder(source, target);
    return copy ? dynamic_cast<T*>(copy->GetComponent<IHandTutorial>()) : nullptr;
  }

 private:
  engine::Canvas* FallbackCanvas();
};

}  // namespace Corvane::TutorialSystem
