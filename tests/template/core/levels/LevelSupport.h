/*
 * Builds levels, setups and a woken level service in code, so that tests need no authored assets.
 * Level and ConfigsWith make the single parts, MakeSetup joins levels into a pool and a fallback
 * set, and MakeLevelService places setup and record in a scene and wakes it. The recording
 * controllers below the service then count the load and unload calls that reach them.
 */
#pragma once
// Test support: level assets, setups and a game scene's level service built in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/SceneBuilder.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/BaseLevelController.h"
#include "template/core/levels/LevelService.h"

namespace Corvane::LevelSystem::testing {

inline std::shared_ptr<BaseLevel> Level(std::string id, bool canRepeat = false) {
  auto level = std::make_shared<BaseLevel>();
  level->id = std::move(id);
  level->canRepeat = canRepeat;
  return level;
}

inline std::shared_ptr<DynamicLevelSetup> MakeSetup(std::vector<std::shared_ptr<BaseLevel>> pool,
                                                std::vector<std::shared_ptr<BaseLevel>> fallback,
                                                std::string fallbackId = "fallback") {
  auto setup = std::make_shared<DynamicLevelSetup>();
  setup->levelPool = std::move(pool);
  auto set = std::make_shared<LevelSet>();
  set->data.SetID(std::move(fallbackId));
  for (auto& level : fallback) set->AddLevel(level);
  // An empty `fallback` still gives a set that carries its ID, so the setup's fallback list is not
  // null.
  setup->fallbackList = set;
  return setup;
}

inline std::shared_ptr<StandardSetupConfigs> ConfigsWith(std::string activeGameSetup) {
  StandardSetupConfigs::StandardSetupConfigData data;
  data.activeGameSetup = std::move(activeGameSetup);
  return std::make_shared<StandardSetupConfigs>(data);
}

/// Counts what the level service asks of it.
class RecordingController : public BaseLevelController<BaseLevel> {
 public:
  void LoadLevel() override { ++loads; }
  void UnloadLevel() override { ++unloads; }
  int loads = 0;
  int unloads = 0;
};

/// Publishes the record, then builds a level service over `setup` with `controllers` recording
/// controllers as children, woken together.
inline LevelService& MakeLevelService(std::shared_ptr<const DynamicLevelSetup> setup,
                                      std::shared_ptr<StandardSetupConfigs> configs, int controllers = 1) {
  engine::testing::SceneBuilder scene;
  scene.Object("TeskFrameworkWrapper").Add<GameSystem::TeskFrameworkWrapper>([&](GameSystem::TeskFrameworkWrapper& w) {
    w.Construct(nullptr, configs);
  });
  auto service = scene.Object("LevelService");
  // The setup is assigned in the callback passed to Add, ahead of Wake, so it is in place when the
  // service wakes.
  auto& levels = service.Add<LevelService>([&](LevelService& s) { s.dynamicLevelSetup = setup; });
  // The default of 1 makes a single child, "Controller0"; 0 leaves the service without
  // controllers.
  for (int i = 0; i < controllers; ++i) scene.Object("Controller" + std::to_string(i), service).Add<RecordingController>();
  scene.Wake();
  return levels;
}

// Keeps the set's order and any repeated IDs, so a test can compare the result with a plain list.
inline std::vector<std::string> Ids(const LevelSetData& set) {
  std::vector<std::string> ids;
  for (const auto& level : set.Levels()) ids.push_back(level->ID());
  return ids;
}

}  // namespace Corvane::LevelSystem::testing
