#pragma once
// The list of live panels, the panel templates and the default canvas. Panels register
// themselves when they wake and leave when destroyed; the list holds references only.
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/panels/BasePanel.h"
#include "template/ui/panels/IPanel.h"
#include "template/ui/panels/PanelTemplates.h"

namespace Corvane::PanelSystem {

class PanelService : public BaseService<PanelService> {
 public:
  ENGINE_AUTHORED(PanelService, panelPrefabs, canvas)
  /// The templates Create<T> copies (prototypes or live objects).
  std::vector<engine::Ref<BasePanel>> panelPrefabs;
  /// Where created panels go; the canvas of the service's own object while none is set.
  engine::Ref<engine::Canvas> canvas;

  const std::vector<engine::Ref<BasePanel>>& PanelPrefabs() const { return panelPrefabs; }
  /// The live panels in the order they registered.
  const std::vector<engine::Ref<IPanel>>& Panels() const { return panels_; }

  void Initialize() override;
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas = value; }

  /// Appends the panel unless it is listed already.
  void Add(IPanel* panel);
  void Remove(IPanel* panel);

  /// The live T that registered last; null when none.
  template <class T>
  T* Get() const {
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
      if (T* t = dynamic_cast<T*>(it->Get())) return t;
    }
    return nullptr;
  }

  /// A copy of the template (the first T among the templates when none is given) under the
  /// canvas (Canvas() when none is given), last among its siblings, registered and not shown.
  /// Null, silently, when there is no template.
  template <class T>
  T* Create(engine::Canvas* onCanvas = nullptr, IPanel* from = nullptr) {
    IPanel* source = from ? from : FirstTemplateOf<T>(panelPrefabs);
    engine::GameObject* copy = CopyTemplateUnder(dynamic_cast<engine::Component*>(source), onCanvas ? onCanvas : Canvas());
    return copy ? dynamic_cast<T*>(copy->GetComponent<IPanel>()) : nullptr;
  }
  template <class T>
  T* Create(IPanel* from) {
    return Create<T>(nullptr, from);
  }

  /// Appear of the live T registered last; never creates one.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* panel = Get<T>()) panel->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* panel = Get<T>()) panel->Disappear(delay, duration);
  }
  template <class T>
  bool IsVisible() const {
    const T* panel = Get<T>();
    return panel && panel->IsVisible();
  }
  bool IsAnyVisible() const;

 private:
  std::vector<engine::Ref<IPanel>> panels_;
};

}  // namespace Corvane::PanelSystem
