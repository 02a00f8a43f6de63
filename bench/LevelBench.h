#pragma once
// What the level benches share: a game whose only level is the one measured, and the timed loop
// of level frames set against an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace bench {

/// The game plays only this level asset, from a fresh save (before the content is registered).
inline void PlayOnlyTheLevel(const char* levelAsset) {
  const engine::ordered_json levels = engine::ordered_json::array({levelAsset});
  engine::Resources::RegisterAsset("Bench/LevelSet", {{"id", "bench"}, {"levels", levels}});
  engine::Resources::RegisterAsset(Corvane::Content::DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                                             {"fallbackList", "Bench/LevelSet"},
                                                                             {"levelPool", levels},
                                                                             {"readOnly", true}});
}

/// One engine step per iteration, only the steps timed; "vs_empty" is their mean over
/// `emptyFrameSeconds`. Returns the mean step in seconds (0 without steps).
inline double TimeFrames(benchmark::State& state, engine::Engine& engine, double dt, double emptyFrameSeconds) {
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step(dt);
    total += Clock::now() - start;
    ++frames;
  }
  const double mean = frames > 0 ? std::chrono::duration<double>(total).count() / static_cast<double>(frames) : 0.0;
  if (frames > 0 && emptyFrameSeconds > 0.0) state.counters["vs_empty"] = mean / emptyFrameSeconds;
  return mean;
}

}  // namespace bench
