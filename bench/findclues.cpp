// One frame of the search level being played, its bodies awake and asleep:
// - BM_FindCluesFrame_Awake: every body woken before the frame, so physics does its whole work.
// - BM_FindCluesFrame_Asleep: the same level with every body asleep.
// The "physics_share" counter is the part of the frame spent in the fixed stage (fixed updates and
// the physics step), timed from the end of the start stage to the end of the fixed stage.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/LevelBench.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kStartSeconds = 20.0;
// Past the opening (camera delay, blend, hint) so the room is settled.
constexpr double kSettleSeconds = 5.0;

using Clock = std::chrono::steady_clock;

// The game with the search level as its only level, played from a fresh save.
struct SearchLevel {
  engine::Engine engine;
  std::vector<engine::Rigidbody*> bodies;
  Clock::time_point fixedStart;
  Clock::duration fixedTime{};
  bool ready = false;

  SearchLevel() {
    bench::PlayOnlyTheLevel(Corvane::MiniGames::FindClues::LevelAsset);
    Corvane::Content::RegisterContent(engine);
    engine::SceneManager::Boot();
    ready = engine.RunUntil(
        [] {
          using Corvane::GameSystem::GameService;
          return engine::Object::FindFirstObjectByType<Corvane::MiniGames::FindClues::FindCluesMiniGameHandler>() &&
                 Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
        },
        kStartSeconds, kDt);
    engine.RunFor(kSettleSeconds, kDt);
    bodies = engine::Object::FindObjectsByType<engine::Rigidbody>();
    engine.AddStageHandler(engine::FrameStage::Start, [this] { fixedStart = Clock::now(); });
    engine.AddStageHandler(engine::FrameStage::Fixed, [this] { fixedTime += Clock::now() - fixedStart; });
  }
};

void Report(benchmark::State& state, const SearchLevel& level, Clock::duration total) {
  state.counters["bodies"] = static_cast<double>(level.bodies.size());
  if (total.count() > 0)
    state.counters["physics_share"] = static_cast<double>(level.fixedTime.count()) / static_cast<double>(total.count());
}

void BM_FindCluesFrame_Awake(benchmark::State& state) {
  SearchLevel level;
  if (!level.ready || level.bodies.empty()) {
    state.SkipWithError("the search level did not start with its bodies");
    return;
  }
  Clock::duration total{};
  for (auto _ : state) {
    for (auto* body : level.bodies) body->WakeUp();
    const auto start = Clock::now();
    level.engine.Step(kDt);
    total += Clock::now() - start;
  }
  Report(state, level, total);
}
BENCHMARK(BM_FindCluesFrame_Awake);

void BM_FindCluesFrame_Asleep(benchmark::State& state) {
  SearchLevel level;
  if (!level.ready || level.bodies.empty()) {
    state.SkipWithError("the search level did not start with its bodies");
    return;
  }
  for (auto* body : level.bodies) body->Sleep();
  level.engine.Step(kDt);
  level.fixedTime = {};
  Clock::duration total{};
  for (auto _ : state) {
    const auto start = Clock::now();
    level.engine.Step(kDt);
    total += Clock::now() - start;
  }
  Report(state, level, total);
}
BENCHMARK(BM_FindCluesFrame_Asleep);

}  // namespace

BENCHMARK_MAIN();
