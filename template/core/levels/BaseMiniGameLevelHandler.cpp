/*
 * Runs a level made of several mini-games, from the first Playing state to the reported result.
 * OnEnable finds the controller and listens for state changes. InitLevel stores the level and
 * turns its order into handlers, and it must come before Playing, because LevelStarted without a
 * level only logs. StartMiniGame and OnMiniGameCompleted then alternate until the order is used
 * up. Both the win and the loss pass through LevelCompleted, which tells the cameras and leaves
 * the report to a routine.
 */
#include "template/core/levels/BaseMiniGameLevelHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/MiniGameInterstitials.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::LevelSystem {

void MiniGameLevelHandlerBase::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void MiniGameLevelHandlerBase::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                                         std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void MiniGameLevelHandlerBase::OnEnable() {
  // Lets a handler that was disabled and enabled again start its level on the next Playing.
  started_ = false;
  auto* levels = Tesk::GetService<LevelService>();
  auto* controller = levels ? levels->GetController<MiniGameLevelController>() : nullptr;
  if (!controller) {
    engine::Debug::LogError("The level handler on '" + gameObject().name() +
                            "' finds no multi-mini-game level controller.");
  } else {
    RegisterWith(*controller);
  }
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) {
    gameState_ = engine::Connect(game->OnGameStateChanged,
                                 [this](GameSystem::GameState state) { OnGameStateChanged(state); });
  }
}

// A disabled handler hears no more state changes; the connections to the current mini-game are not
// touched here.
void MiniGameLevelHandlerBase::OnDisable() { gameState_.Reset(); }

void MiniGameLevelHandlerBase::InitLevel(std::shared_ptr<MiniGameLevel> level) {
  level_ = std::move(level);
  FetchMinigames();
  // Comes after the fetch, when Init has already switched off the own cameras of the mini-games in
  // the order.
  if (auto* cameras = Tesk::GetService<CameraService>()) cameras->LevelLoaded();
}

void MiniGameLevelHandlerBase::FetchMinigames() {
  miniGames.clear();
  currentMiniGame = nullptr;
  if (!level_) {
    miniGameCountInLevel = 0;
    return;
  }
  const std::vector<BaseMiniGameHandler*> found = gameObject().GetComponentsInChildren<BaseMiniGameHandler>();
  // The level's order decides, not the hierarchy: the order 3, 1 over handlers 1, 2, 3 plays 3 and
  // then 1, and handler 2 is never initialised. When two handlers share an id, the first one found
  // is taken.
  for (int id : level_->miniGameOrder) {
    BaseMiniGameHandler* match = nullptr;
    for (BaseMiniGameHandler* candidate : found) {
      if (candidate->miniGameId == id) {
        match = candidate;
        break;
      }
    }
    if (!match) {
      // Played without it rather than stopping at an empty slot.
      engine::Debug::LogError("The level '" + level_->ID() + "' orders the mini-game " + std::to_string(id) +
                              ", which is not in its scene; it is left out.");
      continue;
    }
    match->Init(this);
    miniGames.emplace_back(match);
  }
  // Counts the handlers found, not the ids ordered, so the index runs without gaps when an id was
  // left out.
  miniGameCountInLevel = static_cast<int>(miniGames.size());
}

void MiniGameLevelHandlerBase::OnGameStateChanged(GameSystem::GameState state) {
  // Playing also comes back after a pause, so Ready, Playing, Paused, Playing starts the level
  // once.
  if (state != GameSystem::GameState::Playing || started_) return;
  // Set before the event, so a listener that raises Playing again does not start the level a
  // second time.
  started_ = true;
  onLevelStart_.Invoke(CurrentLevelNumber());
  LevelStarted();
}

void MiniGameLevelHandlerBase::LevelStarted() {
  if (!level_) {
    // A level of another class: nothing to play, and no result to report for it.
    engine::Debug::LogError("The level handler on '" + gameObject().name() + "' has no level of its class to play.");
    return;
  }
  miniGameIndex = 0;
  StartMiniGame();
}

void MiniGameLevelHandlerBase::StartMiniGame() {
  // Cuts off the previous mini-game, so its late events cannot drive the level while another one
  // plays.
  for (auto& connection : miniGameEvents_) connection.Reset();
  if (miniGameIndex >= miniGameCountInLevel) {
    // An order that names no mini-game of the scene: the level has nothing to play and is won
    // at once rather than left running for ever.
    LevelCompleted(false);
    return;
  }
  BaseMiniGameHandler* miniGame = miniGames[static_cast<std::size_t>(miniGameIndex)].Get();
  if (!miniGame) return;
  currentMiniGame = miniGame;
  onMiniGameStart_.Invoke(miniGame->miniGameId, miniGameIndex);
  // All three connections must exist before Activate, which starts the first step within the call.
  // A mini-game without steps even completes inside it.
  miniGameEvents_[0] = engine::Connect(miniGame->OnMiniGameComplete,
                                       [this](int id, bool failed) { OnMiniGameCompleted(id, failed); });
  miniGameEvents_[1] =
      engine::Connect(miniGame->OnStepComplete, [this](int index, bool failed) { OnStepCompleted(index, failed); });
  miniGameEvents_[2] = engine::Connect(miniGame->OnStepStart, [this](int index) { OnStepStarted(index); });
  miniGame->Activate();
}

void MiniGameLevelHandlerBase::OnStepStarted(int stepIndex) {
  BaseMiniGameHandler* miniGame = currentMiniGame.Get();
  // The mini-game sets its current step before raising OnStepStart, so this already finds the new
  // step's own camera if it has one. Null is passed on when there is no camera.
  engine::VirtualCamera* camera = miniGame ? miniGame->GetVirtualCamera() : nullptr;
  if (auto* cameras = Tesk::GetService<CameraService>()) cameras->StepStarted(camera);
  onStepStart_.Invoke(stepIndex);
}

void MiniGameLevelHandlerBase::OnStepCompleted(int stepIndex, bool failed) {
  // A failed step loses the whole level here, because its mini-game raises no completion after it.
  // Without a WaitUntil the report waits a frame, so listeners hear of the step before the level's
  // result.
  if (failed) LevelCompleted(true);
  onStepComplete_.Invoke(stepIndex, failed);
}

void MiniGameLevelHandlerBase::OnMiniGameCompleted(int miniGameId, bool failed) {
  // Keeps a second completion of the same mini-game from moving the index again. The step
  // connections stay until the next StartMiniGame.
  miniGameEvents_[0].Reset();
  const bool wantsAd =
      WantsMiniGameInterstitial(_configs, &StandardSetupConfigs::StandardSetupConfigData::hasAdOnMiniGameComplete);
  onMiniGameComplete_.Invoke(miniGameId, miniGameIndex, failed);
  // Moved on after the event, so listeners get the index of the mini-game that ended. With two
  // mini-games, the end of 0 starts 1, and the end of 1 makes the index 2 and ends the level.
  ++miniGameIndex;
  // A failed mini-game does not stop the level.
  if (miniGameIndex < miniGameCountInLevel) {
    StartMiniGame();
  } else {
    LevelCompleted(false);
  }
  // By now the next mini-game has been started or the level's end is under way.
  if (wantsAd) RequestMiniGameInterstitial(_frameworkGateway, kMiniGameCompletedPlacement);
}

void MiniGameLevelHandlerBase::LevelCompleted(bool failed) {
  if (auto* cameras = Tesk::GetService<CameraService>()) {
    if (failed) {
      cameras->LevelFailed();
    } else {
      cameras->LevelWon();
    }
  }
  StartRoutine(ReportLevelCompleted(failed));
}

engine::Routine MiniGameLevelHandlerBase::ReportLevelCompleted(bool failed) {
  // A WaitUntil that is set replaces the one-frame wait instead of adding to it.
  if (WaitUntil) {
    auto wait = WaitUntil();
    co_await wait;
  } else {
    co_await engine::routine::NextFrame();
  }
  // The level number is read after the wait, so it is the one in force when the report goes out.
  onLevelComplete_.Invoke(CurrentLevelNumber(), failed);
}

std::int32_t MiniGameLevelHandlerBase::CurrentLevelNumber() {
  auto* levels = Tesk::GetService<LevelService>();
  // Without a level service the events carry level number 0.
  return levels ? levels->CurrentLevelNumber() : 0;
}

}  // namespace Corvane::LevelSystem
