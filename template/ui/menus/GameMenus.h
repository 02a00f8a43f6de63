#pragma once
// The plain menus of the game scene and the home menu, which starts the game.
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "template/ui/menus/BaseMenu.h"

namespace Corvane::MenuSystem {

class HomeMenu : public BaseMenu {
 public:
  ENGINE_AUTHORED(HomeMenu, CORVANE_BASE_MENU_FIELDS, backgroundButton, autoStartGame, autoStartDelay)
  /// Covers the menu; a tap starts the game.
  engine::Ref<engine::Button> backgroundButton;
  bool autoStartGame = true;
  /// Seconds of scaled time after the end of the first frame; authored within 0 to 5.
  float autoStartDelay = 0.1f;

  void OnPlayButtonClick();
  /// The game service's start, unless a level is already being played.
  void StartGame();

 protected:
  void Start() override;
  void PreDisappear() override;

 private:
  engine::Routine AutoStart();
  void CancelAutoStart();

  engine::RoutineHandle autoStart_;
  engine::ScopedConnection playClick_;
};

class GamePlayMenu : public BaseMenu {
 public:
  ENGINE_AUTHORED(GamePlayMenu, CORVANE_BASE_MENU_FIELDS)
};

class PauseMenu : public BaseMenu {
 public:
  ENGINE_AUTHORED(PauseMenu, CORVANE_BASE_MENU_FIELDS)
};

}  // namespace Corvane::MenuSystem
