/*
 * Moves the level from state to state and reports its start and end through the framework gateway.
 * The starting and ending calls build an event from the level service's current level, send it,
 * and only then store and announce the new state. A missing level, gateway or analytics service
 * costs the event and logs an error, but the state change still goes ahead. The gateway is fetched
 * from the wrapper's statics for each send, so none is held here.
 */
#include "template/core/game/GameService.h"

#include "engine/core/Log.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "template/core/data/DataService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::GameSystem {

using Framework::Analytics::GameEvent;
using LevelSystem::LevelService;

std::shared_ptr<Framework::ITeskFrameworkGateway> GameService::FrameworkGateway() {
  return TeskFrameworkWrapper::FrameworkGateway();
}

void GameService::Initialize() {
  BaseService::Initialize();
  SetCurrentGameState(GameState::Ready);
}

void GameService::SetCurrentGameState(GameState state) {
  // Stored before the event is raised, so a listener that asks for CurrentGameState already gets
  // the new state.
  currentGameState = state;
  OnGameStateChanged.Invoke(state);
}

void GameService::InitGame() { SetCurrentGameState(GameState::Ready); }

void GameService::StartGame() {
  SendStartEvent();
  // Cleared after the start event, so code that reads the flag while the event is being sent still
  // sees its old value.
  if (auto* data = Tesk::GetService<DataService>()) data->SetIsNewUser(false);
  SetCurrentGameState(GameState::Playing);
}

void GameService::PauseGame() { SetCurrentGameState(GameState::Paused); }

void GameService::ResumeGame() { SetCurrentGameState(GameState::Playing); }

void GameService::WinGame() {
  // Has to come before AdvanceLevelNumber, because the event reads the current number: winning
  // level 7 reports "level_index_7" and then sets 8.
  SendEndEvent(Framework::Common::EndType::Success);
  AdvanceLevelNumber();
  SetCurrentGameState(GameState::Won);
}

void GameService::FailGame() {
  SendEndEvent(Framework::Common::EndType::Fail);
  SetCurrentGameState(GameState::Failed);
}

void GameService::SkipGame() {
  // A level skipped from outside play (the fail menu's no-thanks) gets a start of its own.
  if (currentGameState != GameState::Playing) SendStartEvent();
  // From Failed on level 7 this sends a start and a skip, both for level 7, before the number
  // becomes 8.
  SendEndEvent(Framework::Common::EndType::Skip);
  AdvanceLevelNumber();
  SetCurrentGameState(GameState::Skipped);
}

std::shared_ptr<GameEvent> GameService::MakeLevelEvent(std::string_view progressionType) const {
  auto* levels = Tesk::GetService<LevelService>();
  auto level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) {
    engine::Debug::LogError("No level is chosen; the level event \"" + std::string(progressionType) +
                            "\" is not sent.");
    return nullptr;
  }
  const std::int32_t levelIndex = levels->CurrentLevelNumber();
  const std::string levelId = level->ID();
  auto event = std::make_shared<GameEvent>(levelIndex, levelId);
  // Number 12 with the id "bridge" gives "level_index_12" and "level_id_bridge".
  event->Progression01 = "level_index_" + std::to_string(levelIndex);
  event->Progression02 = "level_id_" + levelId;
  event->ProgressionType = std::string(progressionType);
  return event;
}

void GameService::SendStartEvent() {
  // Each start is sent as StartType::First; retries are not told apart here.
  auto event = MakeLevelEvent(Framework::Common::ToString(Framework::Common::StartType::First));
  if (!event) return;
  auto gateway = FrameworkGateway();
  if (!gateway) {
    engine::Debug::LogError("No framework gateway is published; the level start is not sent.");
    return;
  }
  auto analytics = gateway->Services().TeskAnalytics();
  if (!analytics) {
    engine::Debug::LogError("The framework gateway has no analytics service; the level start is not sent.");
    return;
  }
  analytics->OnGameStarted(event);
}

void GameService::SendEndEvent(Framework::Common::EndType endType) {
  auto event = MakeLevelEvent(Framework::Common::ToString(endType));
  if (!event) return;
  auto gateway = FrameworkGateway();
  if (!gateway) {
    engine::Debug::LogError("No framework gateway is published; the level end is not sent.");
    return;
  }
  // The end goes to the gateway itself, not to its analytics service as the start does, so only
  // the gateway is checked.
  gateway->OnGamePlayed(event, true);
}

void GameService::AdvanceLevelNumber() {
  if (auto* levels = Tesk::GetService<LevelService>()) levels->SetCurrentLevelNumber(levels->CurrentLevelNumber() + 1);
}

}  // namespace Corvane::GameSystem
