#pragma once
// The game's scenes: the permanent scenes, kept for the whole run, and a stack of additively
// loaded scenes addressed by an order index (0 the game or initial scene, 1 the level or meta
// scene). Loading at index k first unloads the stack from the top down to k, so the game scene
// and the level scene go together. Lives in a scene that the game-scene reloads never touch.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/locator/BaseService.h"
#include "template/core/scenes/ILoadingPanel.h"

namespace Corvane {

class SceneService : public BaseService<SceneService>, public engine::di::IInjectable {
 public:
  static constexpr int kExecutionOrder = -99;
  /// The interstitial shown before a game-scene reload where the configuration asks for it.
  static constexpr const char* kReloadPlacement = "gamescenereloaded";
  /// Seconds of scaled time the loading panel stays after a load.
  static constexpr float kLoadingPanelLinger = 0.3f;
  /// Loads with the loading panel wait until the frame count is above this.
  static constexpr std::int64_t kFirstLoadingFrame = 3;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  void Initialize() override;
  void DeInitialize() override;

  /// Loads `sceneName` (a build path or a bare name) at order index `sceneOrderIndex`, with or
  /// without the loading panel. A scene already loading is logged and dropped.
  void LoadScene(const std::string& sceneName, int sceneOrderIndex, bool showLoading);
  /// Not awaited by its callers: the "gamescenereloaded" interstitial first when `showAds` and
  /// the configuration ask for it (its outcome ignored), then CleanAndReload.
  engine::Task<> LoadGameScene(bool showAds);
  /// Returns every pooled object, then loads the game scene at index 0 with the loading panel.
  void CleanAndReload();
  void LoadMetaScene(bool withGameScene);

  bool IsSceneLoading(const std::string& name) const;
  /// A loaded scene has this name or path.
  static bool IsSceneOpen(const std::string& text);
  /// A build-list scene has this path, or this file name without folder and extension.
  static bool IsSceneValid(const std::string& text);

  /// The stack: position i holds the scene loaded at order index i.
  const std::vector<std::string>& ActiveScenes() const { return activeScenes_; }
  const std::vector<std::string>& LoadingScenes() const { return loadingScenes_; }

  // From the template settings, read at every use; empty without settings.
  std::vector<std::string> PermanentScenes();
  std::string MainScene();
  std::string InitialScene();
  std::string GameScene();
  std::string MetaScene();

  /// When set, the level service opens the meta scene instead of a level for a returning player.
  bool ShouldLoadMetaScene = false;

  engine::Event<engine::Scene> OnSceneLoaded;
  engine::Event<engine::Scene> OnSceneUnLoaded;
  /// For the game scene only, each raised before its general event.
  engine::Event<engine::Scene> OnGameSceneLoaded;
  engine::Event<engine::Scene> OnGameSceneUnLoaded;

  /// How every scene service reaches the loading panel; set by the panel system, cleared when
  /// the engine goes. Without one, loads run without a panel.
  static void SetLoadingPanelFinder(LoadingPanelFinder finder);

 private:
  engine::Routine LoadWithLoadingPanel(std::string sceneName, int sceneOrderIndex);
  engine::Routine LoadPlain(std::string sceneName, int sceneOrderIndex);
  static ILoadingPanel* FindLoadingPanel();
  void HandleSceneLoaded(engine::Scene scene);
  void HandleSceneUnloaded(engine::Scene scene);

  std::vector<std::string> activeScenes_;
  std::vector<std::string> loadingScenes_;
  std::vector<engine::AsyncOperationPtr> loadingOperations_;
  std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway_;
  std::shared_ptr<StandardSetupConfigs> configs_;
  engine::ScopedConnection sceneLoaded_;
  engine::ScopedConnection sceneUnloaded_;
};

}  // namespace Corvane
