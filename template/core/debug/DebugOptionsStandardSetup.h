#pragma once
// Tester switches and buttons of the game shell: game flow, level, currency, score, save data
// and quality. A plain object, one per engine; every member looks its template service up at
// each use, and reads a default when the service is missing. No console UI lists it here: tests
// and the app's debug command call the members.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "template/core/game/GameState.h"

namespace Corvane {

class DebugOptionsStandardSetup {
 public:
  /// Highest level number a tester can set.
  static constexpr std::int32_t kMaxLevel = 9999999;

  /// The one instance of this engine, made on first use.
  static DebugOptionsStandardSetup& Instance();

  /// Raised with the container and the changed property's name.
  engine::Event<DebugOptionsStandardSetup&, const std::string&> PropertyChanged;
  void OnPropertyChanged(const std::string& propertyName);

  // --- "Game" ---------------------------------------------------------------------------------
  /// Failed when there is no game service.
  GameSystem::GameState GetGameState() const;
  /// Raises the state change.
  void SetGameState(GameSystem::GameState state);
  /// 0 without a level service.
  std::int32_t Level() const;
  /// Clamped to 0 ... kMaxLevel, then the level is chosen again and "Level" and "LevelID" change.
  void SetLevel(std::int32_t level);
  /// The current level's id, or "".
  std::string LevelID() const;
  void LoadGameScene();
  void LoadMetaScene();
  void StartGame();
  void WinGame();
  void FailGame();
  void SkipGame();

  // --- "Currency" -----------------------------------------------------------------------------
  /// The amount of currency 0; 0 without the service or the currency.
  double Currency() const;
  void SetCurrency(double amount);

  // --- "Score" --------------------------------------------------------------------------------
  double CurrentScore() const;
  void SetCurrentScore(double score);
  double BestScore() const;
  void SetBestScore(double score);

  // --- "Misc" ---------------------------------------------------------------------------------
  /// Saved in the template save file under "DebugOptions.ForceLevelPool".
  bool ForceLevelPool() const;
  void SetForceLevelPool(bool value);
  /// The engine's time scale: 1 normal speed, 0 paused.
  float TimeScale() const;
  void SetTimeScale(float scale);

  // --- "Save" ---------------------------------------------------------------------------------
  /// Deletes every preference and saves the store.
  void ClearPreferences();
  /// Deletes the template save file (logged).
  void DeleteSave();

  // --- "Quality" ------------------------------------------------------------------------------
  /// Through the optimisation service; nothing when there is none.
  void DecreaseQualityLevel();
  void IncreaseQualityLevel();

  // --- "z-----z" ------------------------------------------------------------------------------
  /// Does nothing.
  void TEMP() {}

 private:
  DebugOptionsStandardSetup() = default;
  friend struct DebugOptionsAccess;
};

}  // namespace Corvane
