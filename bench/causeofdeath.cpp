// One frame of the morgue level mid-play, the UV lamp held over the body (its ray cast every
// frame, its vibration loop running), against one frame of an empty scene in the same run:
// - BM_EmptySceneFrame: an engine with nothing loaded.
// - BM_CauseOfDeathFrame_LampHeld: the level; its "vs_empty" counter is its mean frame over the
//   mean empty frame, both timed in this benchmark.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/LevelBench.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace {

using Corvane::MiniGames::CauseOfDeath::CauseOfDeathMiniGameHandler;
using Clock = std::chrono::steady_clock;

constexpr double kDt = 1.0 / 60.0;
constexpr double kStartSeconds = 20.0;
constexpr int kEmptyFrames = 2000;
// The finger goes down here and moves the lamp from x 0.9 to 0.25, between two marks.
constexpr glm::vec2 kFinger{1000.0f, 1000.0f};
constexpr float kToBetweenMarks = -650.0f;

double EmptyFrameSeconds() {
  engine::Engine empty;
  empty.Step(kDt);
  const auto start = Clock::now();
  for (int i = 0; i < kEmptyFrames; ++i) empty.Step(kDt);
  return std::chrono::duration<double>(Clock::now() - start).count() / kEmptyFrames;
}

// The game with the morgue level as its only level, from a fresh save, the lamp held.
struct MorgueLevel {
  engine::Engine engine;
  CauseOfDeathMiniGameHandler* handler = nullptr;

  MorgueLevel() {
    bench::PlayOnlyTheLevel(Corvane::MiniGames::CauseOfDeath::CauseOfDeathLevelAsset);
    Corvane::Content::RegisterContent(engine);
    engine::SceneManager::Boot();
    engine.RunUntil(
        [] {
          using Corvane::GameSystem::GameService;
          return engine::Object::FindFirstObjectByType<CauseOfDeathMiniGameHandler>() &&
                 Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
        },
        kStartSeconds, kDt);
    engine.RunFor(1.0, kDt);
    handler = engine::Object::FindFirstObjectByType<CauseOfDeathMiniGameHandler>();
    engine::EventSystem::Current().TouchDown(0, kFinger);
    engine.Step(kDt);
    engine::EventSystem::Current().TouchMove(0, kFinger + glm::vec2(kToBetweenMarks, 0.0f));
    engine.Step(kDt);
  }
  bool Held() const { return handler && handler->lightSource && handler->lightSource->IsHeld() && !handler->lightSource->LastHint(); }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_CauseOfDeathFrame_LampHeld(benchmark::State& state) {
  const double empty = EmptyFrameSeconds();
  MorgueLevel level;
  if (!level.Held()) {
    state.SkipWithError("the morgue level did not start with its lamp held over the body");
    return;
  }
  bench::TimeFrames(state, level.engine, kDt, empty);
  if (!level.Held()) state.SkipWithError("the lamp was let go during the run");
}
BENCHMARK(BM_CauseOfDeathFrame_LampHeld);

}  // namespace

BENCHMARK_MAIN();
