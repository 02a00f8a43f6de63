#pragma once
// Starts the authored game and runs it until the loading screen has gone and the scene service
// holds its stack of scenes, as content tests need before they look at a scene.
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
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

}  // namespace Corvane::Content
