/*
 * Makes the home menu current and starts the game, either from a tap on the background or from a
 * delayed routine. Both ways meet in StartGame, which leaves a game that is already playing alone.
 */
#include "engine/core/Log.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/MenuService.h"

namespace Corvane::MenuSystem {

void HomeMenu::Start() {
  if (auto* menus = Tesk::GetService<MenuService>()) menus->Show<HomeMenu>();
  if (engine::Button* button = backgroundButton.Get()) {
    playClick_ = engine::Connect(button->onClick, [this] { OnPlayButtonClick(); });
  }
  if (autoStartGame) autoStart_ = StartRoutine(AutoStart());
}

engine::Routine HomeMenu::AutoStart() {
  co_await engine::routine::EndOfFrame();
  co_await engine::routine::Seconds(autoStartDelay);
  // The handle is dropped before the start: if starting the game makes this menu disappear,
  // PreDisappear reaches CancelAutoStart, which must not stop the routine still running here.
  autoStart_ = {};
  StartGame();
}

void HomeMenu::CancelAutoStart() {
  if (autoStart_.IsRunning()) StopRoutine(autoStart_);
  autoStart_ = {};
}

void HomeMenu::OnPlayButtonClick() {
  // One tap only: the game is starting.
  playClick_.Reset();
  if (engine::Button* button = backgroundButton.Get()) button->onClick.Clear();
  CancelAutoStart();
  StartGame();
}

void HomeMenu::PreDisappear() {
  BaseMenu::PreDisappear();
  // A menu that leaves during the delay must not start the game afterwards.
  CancelAutoStart();
}

void HomeMenu::StartGame() {
  auto* game = Tesk::GetService<GameSystem::GameService>();
  if (!game) {
    engine::Debug::LogError("HomeMenu: no GameService to start the game.");
    return;
  }
  // The level controller may have started it already; a second start would begin the level twice.
  if (game->IsGamePlaying()) return;
  game->StartGame();
}

}  // namespace Corvane::MenuSystem
