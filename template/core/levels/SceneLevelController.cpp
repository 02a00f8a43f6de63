/*
 * Runs a single mini-game scene as a level. LoadLevel and UnloadLevel delegate to scene_, while
 * the game itself waits for RegisterLevelHandler, which connects the handler and schedules the
 * start. From then on the handler's completion event drives the outcome: the game is failed or won
 * first, and an interstitial may follow.
 */
#include "template/core/levels/SceneLevelController.h"

#include <optional>

#include "framework/ads/IAdProvider.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::LevelSystem {

void SceneLevelController::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void SceneLevelController::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                                     std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void SceneLevelController::LoadLevel() {
  const auto& level = CurrentLevel();
  // The level is looked up again inside the callback, so the pointer captured is the controller
  // and not today's level.
  scene_.Load(level.get(), level ? level->Scene() : std::string(),
              [this] { return std::shared_ptr<ILevel>(CurrentLevel()); });
}

void SceneLevelController::UnloadLevel() {
  scene_.Unload([this] { return std::shared_ptr<ILevel>(CurrentLevel()); });
}

void SceneLevelController::RegisterLevelHandler(ISceneLevelHandler* handler) {
  // A null handler is stored as well, after which GetLevelHandler warns and returns null; no start
  // is scheduled for it.
  levelHandler = handler;
  if (!handler) return;
  // Init comes before the connections, so the handler has its level before this controller can
  // react to its events, and an event raised inside Init is not heard here.
  handler->Init(CurrentLevel());
  handlerStarted_ = engine::Connect(handler->OnLevelStart(), [this](std::int32_t number) { OnLevelStarted(number); });
  handlerCompleted_ = engine::Connect(handler->OnLevelComplete(),
                                      [this](std::int32_t number, bool isFail) { OnLevelCompleted(number, isFail); });
  InvokeDelayed([this] { StartGameUnlessPlaying(); }, kStartDelay);
}

void SceneLevelController::StartGameUnlessPlaying() {
  auto* game = Tesk::GetService<GameSystem::GameService>();
  // The home menu may have started the level already; a second start would send a second
  // start event for one level.
  if (!game || game->IsGamePlaying()) return;
  game->StartGame();
}

void SceneLevelController::OnLevelStarted(std::int32_t) {}

void SceneLevelController::OnLevelCompleted(std::int32_t, bool isFail) {
  // Taken before the game changes state, so the choice rests on the configuration as it was when
  // the level completed.
  const bool adWanted = _configs && _configs->Data() && _configs->Data()->hasAdOnLevelComplete;
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) {
    if (isFail) {
      game->FailGame();
    } else {
      game->WinGame();
    }
  }
  // Reached after the result is recorded: a missing gateway or ad service costs the ad, not the
  // win or fail.
  if (!adWanted || !_frameworkGateway) return;
  if (auto ad = _frameworkGateway->Services().Ad()) {
    // Not awaited: the menus of the new state take over whatever the ad does.
    ad->ShowInterstitial(kLevelCompletePlacement, true, std::nullopt).Forget();
  }
}

void SceneLevelController::SkipLevel() {
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) game->SkipGame();
}

}  // namespace Corvane::LevelSystem
