#pragma once
// The level's two plain panels: the in-game panel (the counter bar) and the start panel.
#include "template/ui/panels/BasePanel.h"

namespace Corvane::MiniGames::CauseOfDeath {

class InGamePanel final : public PanelSystem::BasePanel {
 public:
  ENGINE_AUTHORED(InGamePanel, CORVANE_BASE_PANEL_FIELDS)
};

class StartGamePanel final : public PanelSystem::BasePanel {
 public:
  ENGINE_AUTHORED(StartGamePanel, CORVANE_BASE_PANEL_FIELDS)
};

}  // namespace Corvane::MiniGames::CauseOfDeath
