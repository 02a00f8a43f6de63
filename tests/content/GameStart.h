#pragma once
// Starts the authored game and runs it until the loading screen has gone and the scene service
// holds its stack of scenes, as content tests need before they look at a scene.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::Content {

/// Seconds of game time a start may take in the tests.
inline constexpr double kTestStartSeconds = 10.0;

/// True when the scene stack is up: the main scene loaded, nothing still loading, a scene active.
inline bool SceneStackIsUp() {
  auto* scenes = Tesk::HasService<SceneService>() ? Tesk::GetService<SceneService>() : nullptr;
  return MainSceneIsUp() && scenes && scenes->LoadingScenes().empty() && !scenes->ActiveScenes().empty();
}

/// Registers the content, boots and runs until SceneStackIsUp; false when time ran out.
inline bool StartTheGameScenes(engine::Engine& engine) {
  RegisterContent(engine);
  engine::SceneManager::Boot();
  return engine.RunUntil(SceneStackIsUp, kTestStartSeconds);
}

/// A content check's problems, one a line, for a failure message.
inline std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

/// A shipped touch script by its file name.
inline std::string ScriptPath(const char* name) {
  return std::string(DUNMERE_SOURCE_DIR) + "/content/scripts/" + name;
}

/// Makes the game play only this level asset, from a fresh save.
inline void PlayOnlyTheLevel(const char* levelAsset, const std::string& testId) {
  const engine::ordered_json levels = engine::ordered_json::array({levelAsset});
  const std::string setName = testId + "/LevelSet";
  engine::Resources::RegisterAsset(setName, {{"id", testId}, {"levels", levels}});
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", setName},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

/// The running level's handler when it is a `Handler`, else null.
template <class Handler>
Handler* CurrentLevelHandler() {
  if (!Tesk::HasService<LevelSystem::LevelService>()) return nullptr;
  auto* controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<LevelSystem::SceneLevelController>();
  return controller ? controller->GetLevelHandler<Handler>() : nullptr;
}

}  // namespace Corvane::Content
