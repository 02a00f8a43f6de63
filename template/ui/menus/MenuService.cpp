/*
 * Ties menus to the game state: a state change looks through the live panels for a menu that
 * carries the new state and starts the routine that swaps it in. The menu list is rebuilt from the
 * panel service on each query, so there is no second list to keep in step.
 */
#include "template/ui/menus/MenuService.h"

#include <algorithm>

#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::MenuSystem {

using GameSystem::GameService;

void MenuService::Initialize() {
  BaseService<MenuService>::Initialize();
  canvas_ = GetComponent<engine::Canvas>();
  if (auto* game = Tesk::GetService<GameService>()) {
    gameStateChanged_ =
        engine::Connect(game->OnGameStateChanged, [this](GameSystem::GameState state) { OnGameStateChanged(state); });
  }
}

void MenuService::DeInitialize() {
  BaseService<MenuService>::DeInitialize();
  if (Tesk::HasService<GameService>()) gameStateChanged_.Reset();
}

engine::Canvas* MenuService::Canvas() {
  if (!canvas_) canvas_ = GetComponent<engine::Canvas>();
  return canvas_.Get();
}

std::vector<IMenu*> MenuService::Menus() const {
  std::vector<IMenu*> menus;
  const auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  if (!panels) return menus;
  for (const auto& panel : panels->Panels()) {
    // A dead reference gives null, and the cast of null is null, so destroyed panels drop out
    // along with panels that are not menus.
    if (auto* menu = dynamic_cast<IMenu*>(panel.Get())) menus.push_back(menu);
  }
  return menus;
}

bool MenuService::IsAnyVisible() const {
  const auto menus = Menus();
  return std::any_of(menus.begin(), menus.end(), [](const IMenu* m) { return m->Panel().IsVisible(); });
}

void MenuService::HideAll(bool forceHide) {
  for (IMenu* menu : Menus()) {
    if (forceHide || menu->Panel().IsVisible()) menu->Panel().Disappear();
  }
}

void MenuService::OnGameStateChanged(GameSystem::GameState gameState) {
  for (IMenu* menu : Menus()) {
    if (menu->GameState() == gameState) {
      // IMenu is abstract, so the routine's exact-type test against T cannot match and the target
      // alone decides. A state that no menu carries leaves the current menu as it is.
      StartRoutine(CRShow<IMenu>(std::nullopt, std::nullopt, menu));
      return;
    }
  }
}

}  // namespace Corvane::MenuSystem
