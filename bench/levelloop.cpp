// The level loop's frame price against an empty scene's, in one run:
// - BM_EmptySceneFrame: one frame of a scene holding one empty object: the floor.
// - BM_GameSceneFrame_LevelPlaying: one frame of the started game (main scene, game scene and a
//   placeholder level's scene over it, the level being played). Ratio to the floor: what the
//   template's services, canvases and the level loop add to every frame.
// - BM_GameSceneFrame_HomeMenu: the same game back in its ready state with the home menu shown
//   (the level controller starts a level on its own, so the bench returns the game to ready after it).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/MenuService.h"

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

void BM_GameSceneFrame_HomeMenu(benchmark::State& state) {
  using Corvane::GameSystem::GameService;
  using Corvane::MenuSystem::HomeMenu;
  using Corvane::MenuSystem::MenuService;
  engine::Engine engine;
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  const auto playing = [] {
    return Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
  };
  if (!engine.RunUntil(playing, kStartSeconds, kDt)) {
    state.SkipWithError("the placeholder level never started");
    return;
  }
  Corvane::Tesk::GetService<GameService>()->InitGame();
  const auto home = [] {
    return Corvane::Tesk::HasService<MenuService>() && Corvane::Tesk::GetService<MenuService>()->IsVisible<HomeMenu>();
  };
  if (!engine.RunUntil(home, kStartSeconds, kDt)) {
    state.SkipWithError("the home menu never showed");
    return;
  }
  engine.RunFor(1.0, kDt);  // its appear animation done
  for (auto _ : state) engine.Step(kDt);
  if (!home()) state.SkipWithError("the home menu went away while measured");
}
BENCHMARK(BM_GameSceneFrame_HomeMenu);

}  // namespace

BENCHMARK_MAIN();
