// The popup canvas of the game scene: a canvas above the panels with the popup service and its
// list of popup templates (the template popups join it as they are authored). It lives in the
// game scene so that a reload removes every open popup.
#include <vector>

#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/popups/PopupService.h"

namespace Corvane::Content {

std::vector<const char*> PopupTemplates() { return {}; }

void BuildPopupCanvas() {
  auto& root = engine::GameObject::Create("PopupCanvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kPopupCanvasOrder;
  root.AddComponent<engine::GraphicRaycaster>();
  auto& service = root.AddComponent<PopupSystem::PopupService>();
  service.canvas = engine::Ref<engine::Canvas>(canvas);
  for (const char* name : PopupTemplates()) {
    engine::GameObject* prototype = engine::PrefabRegistry::Prototype(name);
    auto* popup = prototype ? prototype->GetComponent<PopupSystem::BasePopup>() : nullptr;
    service.popupPrefabs.emplace_back(popup);
  }
}

}  // namespace Corvane::Content
