#pragma once
// Base of every menu: a panel that the menu service shows when the game enters its state.
#include "template/core/game/GameState.h"
#include "template/ui/menus/IMenu.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::MenuSystem {

/// The authored members of BaseMenu, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_MENU_FIELDS CORVANE_BASE_PANEL_FIELDS, gameState

class BaseMenu : public PanelSystem::BasePanel, public IMenu {
 public:
  GameSystem::GameState gameState = GameSystem::GameState::Ready;

  GameSystem::GameState GameState() const final { return gameState; }
  PanelSystem::IPanel& Panel() final { return *this; }
  const PanelSystem::IPanel& Panel() const final { return *this; }

 protected:
  BaseMenu() = default;
};

}  // namespace Corvane::MenuSystem
