/*
 * Turns g_layout into a playable level. Register adds the level scene, swaps the game scene's
 * builder and registers the assets; the builders create their objects later, when the scenes load.
 * The game scene supplies the services and cameras, and its level service reads the setup asset
 * that leads to the one level. The level scene holds the mini-games, their steps and the handler,
 * and the steps report to g_trace as they are run.
 */
#include "tests/content/MiniGameLevelFixture.h"

#include "content/Content.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/application/ApplicationService.h"
#include "template/core/camera/CameraService.h"
#include "template/core/data/DataService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/BaseLevel.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/MiniGameLevelController.h"

namespace Corvane::Content::MultiTest {
namespace {

// Drops the text when g_trace is null. The pointer is read at each call, so a test may attach or
// detach its trace at any point.
void Say(const std::string& text) {
  if (g_trace) g_trace->Add(text);
}

engine::VirtualCamera& AddCamera(const std::string& name, engine::Transform& parent) {
  return engine::GameObject::Create(name, &parent).AddComponent<engine::VirtualCamera>();
}

void BuildLevelScene() {
  auto& root = engine::GameObject::Create("MultiLevel");
  for (const MiniGameLayout& game : g_layout.miniGames) {
    auto& gameObject = engine::GameObject::Create("MiniGame" + std::to_string(game.id), &root.transform());
    auto& miniGame = gameObject.AddComponent<FixtureMiniGame>();
    miniGame.miniGameId = game.id;
    // Placed under the root and handed over by field, so it isn't among the descendants of the
    // mini-game or its steps, where a step looks for a camera of its own.
    if (game.ownCamera) miniGame.virtualCamera = AddCamera("Camera" + std::to_string(game.id), root.transform());
    for (std::size_t i = 0; i < game.steps.size(); ++i) {
      // The second step of mini-game 3 has index 1, so its label is 3.1 and its object is named
      // Step3.1.
      const std::string label = StepLabel(game.id, static_cast<int>(i));
      auto& stepObject = engine::GameObject::Create("Step" + label, &gameObject.transform());
      stepObject.AddComponent<FixtureStep>().label = label;
      // Found by the step among its descendants.
      if (game.steps[i].ownCamera) AddCamera("Camera" + label, stepObject.transform());
    }
  }
  // Last, so the mini-games are in place when it registers as it is enabled.
  if (g_layout.otherClassHandler) {
    // This handler is typed for OtherLevel while Register makes an asset of MiniGameLevel's class,
    // so handler and level don't match.
    root.AddComponent<OtherClassHandler>();
  } else {
    root.AddComponent<FixtureLevelHandler>();
  }
}

void BuildGameScene() {
  auto& services = engine::GameObject::Create("Services");
  engine::GameObject::Create("DataService", &services.transform()).AddComponent<DataService>();
  engine::GameObject::Create("ApplicationService", &services.transform()).AddComponent<ApplicationService>();
  engine::GameObject::Create("GameService", &services.transform()).AddComponent<GameSystem::GameService>();
  auto& levels = engine::GameObject::Create("LevelService", &services.transform());
  // Loaded as the scene is built, not in Register, so the setup asset must be registered before
  // the game scene loads.
  levels.AddComponent<LevelSystem::LevelService>().dynamicLevelSetup =
      LevelSystem::DynamicLevelSetup::Load(DynamicLevelSetupAsset);
  engine::GameObject::Create("MiniGameLevelController", &levels.transform())
      .AddComponent<LevelSystem::MiniGameLevelController>();
  auto& rig = engine::GameObject::Create("CameraRig", &services.transform());
  auto& cameras = rig.AddComponent<CameraService>();
  cameras.setUICameraAsOverlay = false;
  cameras.gameReadyVirtualCamera = AddCamera("Ready", rig.transform());
  cameras.gamePlayingVirtualCamera = AddCamera("Playing", rig.transform());
  cameras.gameWonVirtualCamera = AddCamera("Won", rig.transform());
  cameras.gameFailedVirtualCamera = AddCamera("Failed", rig.transform());
}

}  // namespace

std::string StepLabel(int miniGameId, int stepIndex) {
  return std::to_string(miniGameId) + "." + std::to_string(stepIndex);
}

// These hooks only write to the trace and never end the step; it stays open until a test calls
// Finish.
void FixtureStep::Init() { Say("init " + label); }
void FixtureStep::StepStarted() { Say("started " + label); }
// With label 3.1 the trace gets "failed 3.1" when failed is true and "done 3.1" otherwise.
void FixtureStep::StepCompleted(bool failed) { Say(std::string(failed ? "failed " : "done ") + label); }

void Register() {
  engine::SceneManager::AddScene(kLevelScenePath, [](engine::Scene) { BuildLevelScene(); });
  // The game scene is already known after RegisterContent, so its builder is replaced, while the
  // level scene above is new and is added.
  engine::SceneManager::SetSceneBuilder(GameScenePath, [](engine::Scene) { BuildGameScene(); });
  LevelSystem::LevelAssets::RegisterClass<LevelSystem::MiniGameLevel>();

  const std::string name = std::string("MultiTest/Levels/") + kLevelId;
  // The order is copied into the asset here, so later changes to g_layout.order don't reach it.
  // The mini-games and the choice of handler are read only when the level scene is built, so
  // g_layout must keep them until then.
  engine::Resources::RegisterAsset(name, {{"$class", LevelSystem::MiniGameLevel::ClassName},
                                          {"id", kLevelId},
                                          {"canRepeat", true},
                                          {"miniGameScene", kLevelScenePath},
                                          {"miniGameOrder", g_layout.order}});
  // A list of one name, used both by the level set and by the pool below.
  const engine::ordered_json levels = engine::ordered_json::array({name});
  engine::Resources::RegisterAsset("MultiTest/LevelSet", {{"id", "multi_test"}, {"levels", levels}});
  // Hides the authored setup, so the level service plays only this level.
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", "MultiTest/LevelSet"},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

}  // namespace Corvane::Content::MultiTest
