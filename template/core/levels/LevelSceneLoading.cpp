/*
 * Ties a level's scene to the level service: each request connects a one-shot handler to the scene
 * service, then starts the loading. The handler waits for the scene with the remembered path,
 * drops its own connection and passes the current level on.
 */
#include "template/core/levels/LevelSceneLoading.h"

#include <utility>

#include "engine/core/Log.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::LevelSystem {

void LevelSceneLoading::Load(const ILevel* level, std::string scenePath, CurrentLevel current) {
  if (!level) {
    engine::Debug::LogWarning("Current level is null. Can not load level!");
    return;
  }
  auto* scenes = Tesk::GetService<SceneService>();
  if (!scenes) {
    engine::Debug::LogError("There is no scene service to load the level '" + level->ID() + "'.");
    return;
  }
  scenePath_ = std::move(scenePath);
  // Connected before LoadScene is called, so a report raised during that call is not missed.
  loaded_ = engine::Connect(scenes->OnSceneLoaded, [this, current = std::move(current)](engine::Scene scene) {
    // Other scenes raise this event too; the handler stays connected until the level's own scene
    // arrives.
    if (scene.path() != scenePath_) return;
    // Read before the reset, which ends this handler with its captures.
    std::shared_ptr<ILevel> level = current();
    loaded_.Reset();
    if (auto* service = Tesk::GetService<LevelService>()) service->LevelLoaded(std::move(level), scene);
  });
  scenes->LoadScene(scenePath_, 1, true);
}

void LevelSceneLoading::Unload(CurrentLevel current) {
  auto* scenes = Tesk::GetService<SceneService>();
  if (!scenes) return;
  unloaded_ = engine::Connect(scenes->OnSceneUnLoaded, [this, current = std::move(current)](engine::Scene scene) {
    // The path still stands from the last Load, which is how the level's scene is recognised here.
    if (scene.path() != scenePath_) return;
    std::shared_ptr<ILevel> level = current();
    unloaded_.Reset();
    if (auto* service = Tesk::GetService<LevelService>()) service->LevelUnLoaded(std::move(level));
  });
  scenes->LoadGameScene(true).Forget();
}

}  // namespace Corvane::LevelSystem
