#pragma once
// Makes popups from its templates under the popup canvas. It keeps no list of its own: the live
// popups are the panel service's panels that are popups.
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/panels/IPanel.h"
#include "template/ui/panels/PanelTemplates.h"
#include "template/ui/popups/BasePopup.h"
#include "template/ui/popups/IPopup.h"

namespace Corvane::PopupSystem {

class PopupService : public BaseService<PopupService> {
 public:
  ENGINE_AUTHORED(PopupService, popupPrefabs, canvas)
  std::vector<engine::Ref<BasePopup>> popupPrefabs;
  /// Where popups are made; the canvas of the service's own object while none is set.
  engine::Ref<engine::Canvas> canvas;

  const std::vector<engine::Ref<BasePopup>>& PopupPrefabs() const { return popupPrefabs; }
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas = value; }

  void Initialize() override;

  /// A new list, on every call, of the live popups in the order they registered; empty while
  /// there is no panel service.
  std::vector<PanelSystem::IPanel*> Popups() const;

  /// A copy of `from` (else the first T among the templates) under `onCanvas` (else Canvas()),
  /// drawn above its siblings, registered and not shown. Null when there is no template (with an
  /// error) or the copy is no T.
  template <class T>
  T* Create(engine::Canvas* onCanvas = nullptr, BasePopup* from = nullptr) {
    BasePopup* source = from ? from : PanelSystem::FirstTemplateOf<T>(popupPrefabs);
    engine::Canvas* target = onCanvas ? onCanvas : Canvas();
    if (!source) {
      engine::Debug::LogError(
          "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!");
      return nullptr;
    }
    engine::GameObject* copy = PanelSystem::CopyTemplateUnder(source, target);
    return copy ? dynamic_cast<T*>(copy->GetComponent<IPopup>()) : nullptr;
  }

  /// The newest live T; null when none.
  template <class T>
  T* Get() const {
    const auto popups = Popups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
      if (T* t = dynamic_cast<T*>(*it)) return t;
    }
    return nullptr;
  }

  /// A new T, appearing; also when one is shown already.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popup = Create<T>()) popup->Appear(delay, duration);
  }
  /// Closes the newest T; nothing when there is none.
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popup = Get<T>()) popup->Disappear(delay, duration);
  }
  template <class T>
  bool IsVisible() const {
    const T* popup = Get<T>();
    return popup && popup->IsVisible();
  }
  bool IsAnyVisible() const;
  /// Closes every live popup, in registration order.
  void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);
};

}  // namespace Corvane::PopupSystem
