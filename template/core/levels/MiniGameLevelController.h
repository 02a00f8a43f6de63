#pragma once
// Plays a MiniGameLevel: loads its scene over the game scene, takes the registration of the
// scene's level handler, starts the game shortly after and turns the level's end into a won or
// failed game.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "engine/scene/Ref.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/levels/BaseLevelController.h"
#include "template/core/levels/LevelSceneLoading.h"
#include "template/core/levels/IMiniGameLevelHandler.h"
#include "template/core/levels/MiniGameLevel.h"

namespace Corvane::LevelSystem {

class MiniGameLevelController : public BaseLevelController<MiniGameLevel>, public engine::di::IInjectable {
 public:
  ENGINE_AUTHORED(MiniGameLevelController, OnInitializationComplete)
  /// Seconds of scaled time from a handler's registration to the game's start.
  static constexpr float kStartDelay = 0.2f;
  static constexpr const char* kLevelCompletedPlacement = "levelcompleted";

  /// Authored, optional: raised once a handler is registered and initialised.
  engine::Event<> OnInitializationComplete;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  /// Loads the level's scene at order index 1 behind the loading panel; the level service
  /// hears of it once that scene is loaded.
  void LoadLevel() override;
  /// Reloads the game scene; the level service hears of it once the level's scene is gone.
  void UnloadLevel() override;

  /// Keeps the handler, initialises it with the level (none when the level is no T), listens to
  /// it, and starts the game kStartDelay later unless it is already being played.
  template <class T>
  void RegisterLevelHandler(IMiniGameLevelHandler<T>* handler) {
    levelHandler = handler;
    if (!handler) return;
    handler->Init(std::dynamic_pointer_cast<T>(CurrentLevel()));
    Listen(*handler);
    OnInitializationComplete.Invoke();
    ScheduleStart();
  }
  /// The registered handler as T; null, with a warning when none is registered.
  template <class T>
  T* GetLevelHandler() const {
    IMiniGameLevelEvents* handler = levelHandler.Get();
    if (!handler) {
      engine::Debug::LogWarning("Level handler is not registered yet!");
      return nullptr;
    }
    return dynamic_cast<T*>(handler);
  }

  void OnLevelStarted(std::int32_t levelNumber) { (void)levelNumber; }
  void OnMiniGameStarted(int miniGameId, int miniGameIndex) { (void)miniGameId, (void)miniGameIndex; }
  void OnStepStarted(int stepIndex) { (void)stepIndex; }
  void OnStepCompleted(int stepIndex, bool failed) { (void)stepIndex, (void)failed; }
  void OnMiniGameCompleted(int miniGameId, int miniGameIndex, bool failed) {
    (void)miniGameId, (void)miniGameIndex, (void)failed;
  }
  /// Wins or fails the game, then asks for the "levelcompleted" interstitial where configured.
  void OnLevelCompleted(std::int32_t levelNumber, bool failed);
  void SkipLevel();
  void OnLevelSkipped(std::int32_t levelNumber);

 private:
  void Listen(IMiniGameLevelEvents& handler);
  void ScheduleStart();
  void StartGameUnlessPlaying();

  std::shared_ptr<StandardSetupConfigs> _configs;
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  engine::Ref<IMiniGameLevelEvents> levelHandler;
  LevelSceneLoading scene_;
  engine::ScopedConnection handlerEvents_[6];
};

}  // namespace Corvane::LevelSystem
