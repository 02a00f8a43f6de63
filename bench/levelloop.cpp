// The level loop's frame price against an empty scene's, in one run:
// - BM_EmptySceneFrame: one frame of a scene holding one empty object: the floor.
// - BM_GameSceneFrame_LevelPlaying: one frame of the started game (main scene, game scene and a
//   placeholder level's scene over it, the level being played). Ratio to the floor: what the
//   template's services, canvases and the level loop add to every frame.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kStartSeconds = 10.0;

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneManager::AddScene("Scenes/Empty", [](engine::Scene) { engine::GameObject::Create("Root"); });
  engine::SceneManager::Boot();
  engine.Step(kDt);
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_GameSceneFrame_LevelPlaying(benchmark::State& state) {
  engine::Engine engine;
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  const bool playing = engine.RunUntil(
      [] {
        using Corvane::GameSystem::GameService;
        return Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
      },
      kStartSeconds, kDt);
  if (!playing) {
    state.SkipWithError("the placeholder level never started");
    return;
  }
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_GameSceneFrame_LevelPlaying);

}  // namespace

BENCHMARK_MAIN();
