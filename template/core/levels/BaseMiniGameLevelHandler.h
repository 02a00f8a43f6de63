#pragma once
// The level handler of a multi-mini-game level: the scene component with the mini-games among
// its descendants. It registers with the level's controller when enabled, and once the game is
// being played runs the mini-games in the level's order. A failed step fails the level; the end
// of the last mini-game wins it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/game/GameState.h"
#include "template/core/levels/BaseMiniGameHandler.h"
#include "template/core/levels/IMiniGameLevelHandler.h"
#include "template/core/levels/MiniGameLevel.h"

namespace Corvane::LevelSystem {

class MiniGameLevelController;

/// What every level handler shares, whatever its level class.
class MiniGameLevelHandlerBase : public engine::Behaviour, public engine::di::IInjectable {
 public:
  static constexpr const char* kMiniGameCompletedPlacement = "minigamecompleted";

  /// Optional, set by game code: waited for between the level's end and its report; one frame
  /// when unset.
  std::function<engine::Routine()> WaitUntil;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  const std::vector<engine::Ref<BaseMiniGameHandler>>& MiniGames() const { return miniGames; }
  BaseMiniGameHandler* CurrentMiniGame() const { return currentMiniGame.Get(); }
  int MiniGameIndex() const { return miniGameIndex; }
  int MiniGameCountInLevel() const { return miniGameCountInLevel; }
  const std::shared_ptr<MiniGameLevel>& Level() const { return level_; }

 protected:
  MiniGameLevelHandlerBase() = default;

  void OnEnable() override;
  void OnDisable() override;

  /// Keeps the level, fetches its mini-games and shows the ready camera.
  void InitLevel(std::shared_ptr<MiniGameLevel> level);
  /// Plays from the first mini-game.
  virtual void LevelStarted();
  /// The won or failed camera, then OnLevelComplete after WaitUntil.
  virtual void LevelCompleted(bool failed);

  engine::Event<std::int32_t> onLevelStart_;
  engine::Event<int, int> onMiniGameStart_;
  engine::Event<int> onStepStart_;
  engine::Event<int, bool> onStepComplete_;
  engine::Event<int, int, bool> onMiniGameComplete_;
  engine::Event<std::int32_t, bool> onLevelComplete_;

 private:
  /// How the typed handler registers itself with the controller.
  virtual void RegisterWith(MiniGameLevelController& controller) = 0;
  void FetchMinigames();
  void StartMiniGame();
  void OnGameStateChanged(GameSystem::GameState state);
  void OnStepStarted(int stepIndex);
  void OnStepCompleted(int stepIndex, bool failed);
  void OnMiniGameCompleted(int miniGameId, bool failed);
  engine::Routine ReportLevelCompleted(bool failed);
  static std::int32_t CurrentLevelNumber();

  std::shared_ptr<MiniGameLevel> level_;
  std::vector<engine::Ref<BaseMiniGameHandler>> miniGames;
  engine::Ref<BaseMiniGameHandler> currentMiniGame;
  int miniGameIndex = 0;
  int miniGameCountInLevel = 0;
  std::shared_ptr<StandardSetupConfigs> _configs;
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  engine::ScopedConnection gameState_;
  engine::ScopedConnection miniGameEvents_[3];
  // The level starts once per registration, however often Playing is raised.
  bool started_ = false;
};

/// A level handler for levels of class T (a MiniGameLevel class).
template <class T>
class BaseMiniGameLevelHandler : public MiniGameLevelHandlerBase, public IMiniGameLevelHandler<T> {
 public:
  engine::Event<std::int32_t>& OnLevelStart() override { return onLevelStart_; }
  engine::Event<int, int>& OnMiniGameStart() override { return onMiniGameStart_; }
  engine::Event<int>& OnStepStart() override { return onStepStart_; }
  engine::Event<int, bool>& OnStepComplete() override { return onStepComplete_; }
  engine::Event<int, int, bool>& OnMiniGameComplete() override { return onMiniGameComplete_; }
  engine::Event<std::int32_t, bool>& OnLevelComplete() override { return onLevelComplete_; }

  /// Overrides call the base first.
  void Init(std::shared_ptr<T> level) override { InitLevel(std::move(level)); }
  std::shared_ptr<T> CurrentLevel() const { return std::static_pointer_cast<T>(Level()); }
  std::shared_ptr<T> GetCurrentLevel() const { return CurrentLevel(); }

 private:
  void RegisterWith(MiniGameLevelController& controller) override;
};

}  // namespace Corvane::LevelSystem

#include "template/core/levels/MiniGameLevelController.h"

namespace Corvane::LevelSystem {

template <class T>
void BaseMiniGameLevelHandler<T>::RegisterWith(MiniGameLevelController& controller) {
  controller.RegisterLevelHandler<T>(this);
}

}  // namespace Corvane::LevelSystem
