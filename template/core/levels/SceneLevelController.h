#pragma once
// Plays a SceneLevel: loads its scene over the game scene, takes the registration of the
// mini-game's handler, starts the game shortly after and turns the handler's result into a won
// or failed game.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "engine/scene/Ref.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/levels/BaseLevelController.h"
#include "template/core/levels/LevelSceneLoading.h"
#include "template/core/levels/ISceneLevelHandler.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::LevelSystem {

class SceneLevelController : public BaseLevelController<SceneLevel>, public engine::di::IInjectable {
 public:
  /// Seconds of scaled time from a handler's registration to the game's start.
  static constexpr float kStartDelay = 0.2f;
  static constexpr const char* kLevelCompletePlacement = "levelcomplete";

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  /// Loads the level's scene at order index 1 behind the loading panel; the level service
  /// hears of it once that scene is loaded.
  void LoadLevel() override;
  /// Reloads the game scene; the level service hears of it once the level's scene is gone.
  void UnloadLevel() override;

  /// Initialises the handler with the level, listens to its start and result, and starts the
  /// game kStartDelay later unless it is already being played.
  void RegisterLevelHandler(ISceneLevelHandler* handler);
  /// The registered handler as T; null, with a warning when none is registered.
  template <class T>
  T* GetLevelHandler() const {
    ISceneLevelHandler* handler = levelHandler.Get();
    if (!handler) {
      engine::Debug::LogWarning("Level handler is not registered yet!");
      return nullptr;
    }
    return dynamic_cast<T*>(handler);
  }

  void OnLevelStarted(std::int32_t levelNumber);
  /// Wins or fails the game, then asks for the "levelcomplete" interstitial where configured.
  void OnLevelCompleted(std::int32_t levelNumber, bool isFail);
  void SkipLevel();

  const std::string& CurrentLevelRef() const { return scene_.ScenePath(); }

 private:
  void StartGameUnlessPlaying();

  std::shared_ptr<StandardSetupConfigs> _configs;
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  engine::Ref<ISceneLevelHandler> levelHandler;
  LevelSceneLoading scene_;
  engine::ScopedConnection handlerStarted_;
  engine::ScopedConnection handlerCompleted_;
};

}  // namespace Corvane::LevelSystem
