/*
 * Carries a mini-game level from scene load to game result. LoadLevel hands the scene path to
 * scene_; once a handler registers, Listen ties its events to this controller and ScheduleStart
 * starts the game after a delay. The handler's completion event then ends the game through
 * GameService and may ask for an ad. The configuration and gateway from Construct matter only for
 * that ad: with either one null, the game is still won or failed.
 */
#include "template/core/levels/MiniGameLevelController.h"

#include <optional>

#include "framework/ads/IAdProvider.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::LevelSystem {

void MiniGameLevelController::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void MiniGameLevelController::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                                        std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void MiniGameLevelController::LoadLevel() {
  const auto& level = CurrentLevel();
  // The callback asks for CurrentLevel() when it runs, not now, so it yields whichever level is
  // current by then. The null test only avoids reading a path from a missing level; Load is called
  // regardless.
  scene_.Load(level.get(), level ? level->miniGameScene : std::string(),
              [this] { return std::shared_ptr<ILevel>(CurrentLevel()); });
}

void MiniGameLevelController::UnloadLevel() {
  scene_.Unload([this] { return std::shared_ptr<ILevel>(CurrentLevel()); });
}

void MiniGameLevelController::Listen(IMiniGameLevelEvents& handler) {
  // Each event has a fixed slot, so a second registration overwrites the earlier connections
  // instead of piling up and reporting one completion twice. The lambdas capture this, which is
  // why the connections are members and end with the controller.
  handlerEvents_[0] = engine::Connect(handler.OnLevelStart(), [this](std::int32_t n) { OnLevelStarted(n); });
  handlerEvents_[1] =
      engine::Connect(handler.OnMiniGameStart(), [this](int id, int index) { OnMiniGameStarted(id, index); });
  handlerEvents_[2] = engine::Connect(handler.OnStepStart(), [this](int index) { OnStepStarted(index); });
  handlerEvents_[3] =
      engine::Connect(handler.OnStepComplete(), [this](int index, bool failed) { OnStepCompleted(index, failed); });
  handlerEvents_[4] = engine::Connect(handler.OnMiniGameComplete(), [this](int id, int index, bool failed) {
    OnMiniGameCompleted(id, index, failed);
  });
  handlerEvents_[5] = engine::Connect(handler.OnLevelComplete(),
                                      [this](std::int32_t n, bool failed) { OnLevelCompleted(n, failed); });
}

void MiniGameLevelController::ScheduleStart() {
  // Whether a game is already playing is checked when the delay ends, not here, so a start made by
  // someone else during those 0.2 seconds is noticed.
  InvokeDelayed([this] { StartGameUnlessPlaying(); }, kStartDelay);
}

void MiniGameLevelController::StartGameUnlessPlaying() {
  auto* game = Tesk::GetService<GameSystem::GameService>();
  // The home menu may have started the level already; a second start would send a second
  // start event for one level.
  if (!game || game->IsGamePlaying()) return;
  game->StartGame();
}

void MiniGameLevelController::OnLevelCompleted(std::int32_t, bool failed) {
  // Read before the game ends, so nothing that FailGame or WinGame sets off can change the
  // decision. Missing configuration counts as no ad.
  const bool adWanted = _configs && _configs->Data() && _configs->Data()->hasAdOnLevelComplete;
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) {
    if (failed) {
      game->FailGame();
    } else {
      game->WinGame();
    }
  }
  if (!adWanted || !_frameworkGateway) return;
  if (auto ad = _frameworkGateway->Services().Ad()) {
    // Not awaited: the menus of the new state take over whatever the ad does.
    ad->ShowInterstitial(kLevelCompletedPlacement, true, std::nullopt).Forget();
  }
}

void MiniGameLevelController::SkipLevel() {
  // Skipping ends the game without going through OnLevelCompleted, so no interstitial is requested
  // here.
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) game->SkipGame();
}

void MiniGameLevelController::OnLevelSkipped(std::int32_t) { SkipLevel(); }

}  // namespace Corvane::LevelSystem
