#pragma once
// The state of the level being played, and the one place where a level starts and ends: every
// move raises OnGameStateChanged, the level's start and end go to the framework's analytics,
// and a won or skipped level advances the saved level number. No move is checked against the
// current state. Events are sent before the level number and then the state change, so
// listeners of the new state see the new number.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/analytics/GameEvent.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/game/GameState.h"
#include "template/core/locator/BaseService.h"

namespace Corvane::GameSystem {

class GameService : public BaseService<GameService> {
 public:
  static constexpr int kExecutionOrder = -99;

  std::string SaveKeyPrefix() const override { return "Tesk.GameService"; }
  static std::shared_ptr<Framework::ITeskFrameworkGateway> FrameworkGateway();

  /// Base first, then Ready.
  void Initialize() override;

  GameState CurrentGameState() const { return currentGameState; }
  /// Raises OnGameStateChanged, also when the state is unchanged.
  void SetCurrentGameState(GameState state);

  void InitGame();
  /// Start event, not a new player any more, Playing.
  void StartGame();
  void PauseGame();
  void ResumeGame();
  /// End event "Success", level number + 1, Won.
  void WinGame();
  /// End event "Fail", Failed; the level number stays.
  void FailGame();
  /// A start event first unless Playing, end event "Skip", level number + 1, Skipped.
  void SkipGame();

  bool IsGamePlaying() const { return currentGameState == GameState::Playing; }
  bool IsGamePaused() const { return currentGameState == GameState::Paused; }
  bool IsGameWon() const { return currentGameState == GameState::Won; }
  bool IsGameFailed() const { return currentGameState == GameState::Failed; }
  bool IsGameSkipped() const { return currentGameState == GameState::Skipped; }

  engine::Event<GameState> OnGameStateChanged;

 private:
  /// The event of the current level with `progressionType`; null (logged) when there is no
  /// level service or no current level.
  std::shared_ptr<Framework::Analytics::GameEvent> MakeLevelEvent(std::string_view progressionType) const;
  void SendStartEvent();
  void SendEndEvent(Framework::Common::EndType endType);
  void AdvanceLevelNumber();

  GameState currentGameState = GameState::Ready;
};

}  // namespace Corvane::GameSystem
