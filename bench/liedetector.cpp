// One frame of the interrogation level mid-play, its first answer typing out, against one frame
// of an empty scene measured in the same run:
// - BM_EmptySceneFrame: an engine with a scene of one object.
// - BM_LieDetectorFrame_Typing: the game with the interrogation as its only level, the answer's
//   typing slowed so that every measured frame types (the graph's and bubbles' tweens, the
//   conversation's routines, the game scene's menus and shop strip all live).
// The "vs_empty" counter is the level frame's time over the empty frame's, both timed here.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/LevelBench.h"
#include "content/Content.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kStartSeconds = 20.0;
// Characters per second: the first answer takes minutes to type, far longer than any run.
constexpr float kSlowTyping = 0.05f;
constexpr int kBaselineFrames = 2000;

using Clock = std::chrono::steady_clock;
using Corvane::MiniGames::LieDetector::LieDetectorMiniGameHandler;

struct EmptyScene {
  engine::Engine engine;
  EmptyScene() {
    engine::SceneManager::AddScene("Scenes/Empty", [](engine::Scene) { engine::GameObject::Create("Root"); });
    engine::SceneManager::Boot();
    engine.RunFrames(10, kDt);
  }
};

/// Seconds of one empty-scene frame, averaged over kBaselineFrames.
double EmptyFrameSeconds() {
  EmptyScene empty;
  const auto start = Clock::now();
  empty.engine.RunFrames(kBaselineFrames, kDt);
  return std::chrono::duration<double>(Clock::now() - start).count() / kBaselineFrames;
}

struct InterrogationLevel {
  engine::Engine engine;
  bool ready = false;

  InterrogationLevel() {
    using namespace Corvane::Content;
    using namespace Corvane::MiniGames::LieDetector;
    auto tuning = *engine::Resources::LoadJson(LieDetectorConversationAsset);
    tuning["dynamicTextSpeed"] = kSlowTyping;
    engine::Resources::RegisterAsset(LieDetectorConversationAsset, tuning);
    bench::PlayOnlyTheLevel(LieDetectorLevelAsset);
    RegisterContent(engine);
    engine::SceneManager::Boot();
    // Until the first answer has begun to type.
    ready = engine.RunUntil(
        [] {
          auto* handler = engine::Object::FindFirstObjectByType<LieDetectorMiniGameHandler>();
          auto* ui = handler ? handler->UIHandler() : nullptr;
          return ui && ui->answer && ui->answer->answerIndex == 0;
        },
        kStartSeconds, kDt);
    engine.RunFrames(2, kDt);
  }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  EmptyScene empty;
  for (auto _ : state) empty.engine.Step(kDt);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_LieDetectorFrame_Typing(benchmark::State& state) {
  const double emptyFrame = EmptyFrameSeconds();
  InterrogationLevel level;
  if (!level.ready) {
    state.SkipWithError("the interrogation level did not reach its first answer");
    return;
  }
  bench::TimeFrames(state, level.engine, kDt, emptyFrame);
}
BENCHMARK(BM_LieDetectorFrame_Typing);

}  // namespace

BENCHMARK_MAIN();
