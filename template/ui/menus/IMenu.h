#pragma once
// A panel bound to one game state. Only panels carry it, and BasePanel does not inherit its
// panel interface virtually, so a menu reaches its panel side through Panel().
#include "template/core/game/GameState.h"
#include "template/ui/panels/IPanel.h"

namespace Corvane::MenuSystem {

class IMenu {
 public:
  virtual ~IMenu() = default;

  virtual GameSystem::GameState GameState() const = 0;
  virtual PanelSystem::IPanel& Panel() = 0;
  virtual const PanelSystem::IPanel& Panel() const = 0;
};

}  // namespace Corvane::MenuSystem
