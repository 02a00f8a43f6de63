// Drawing one frame offscreen at the window's default size (540 × 960), against the engine's
// own frame in the same run, so drawing is seen not to be what limits 60 frames a second:
// - BM_DrawHomeMenuFrame: the home menu (a full-screen button, the money panel, a label).
//   The home menu shows for a moment only, so its frame time is the mean of the frames it
//   showed before the loop, and the loop draws the same state again and again.
// - BM_DrawFindCluesFrame: the search level being played; each iteration steps one frame and
//   draws it, each timed apart.
// Counters: "draw_us" and "engine_us" per frame, and "budget_share", their sum over the 16.7 ms
// of a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Content.h"
#include "desktop/FramePainter.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TouchScript.h"
#include "engine/ui/Canvas.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kBudgetUs = 1e6 / 60.0;
constexpr double kStartSeconds = 20.0;
constexpr double kSettleSeconds = 5.0;
// Frames of the home menu timed before the drawing loop (it shows for about 13).
constexpr int kHomeFrames = 8;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

desktop::Framebuffer DefaultPicture() {
  const glm::ivec2 size = desktop::FramePainter::PictureSize(1.0f);
  return desktop::Framebuffer(size.x, size.y);
}

void Report(benchmark::State& state, double drawUs, double engineUs) {
  state.counters["draw_us"] = drawUs;
  state.counters["engine_us"] = engineUs;
  state.counters["budget_share"] = (drawUs + engineUs) / kBudgetUs;
}

bool HomeMenuShows() {
  const auto* home = engine::testing::FindObjectByPath("MenuCanvas/HomeMenu");
  const auto* canvas = home ? home->GetComponent<engine::Canvas>() : nullptr;
  return canvas && canvas->enabled();
}

void BM_DrawHomeMenuFrame(benchmark::State& state) {
  engine::Engine engine;
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  if (!engine.RunUntil(HomeMenuShows, kStartSeconds, kDt)) {
    state.SkipWithError("the home menu did not show");
    return;
  }
  const auto stepStart = Clock::now();
  engine.RunFrames(kHomeFrames, kDt);
  const double engineUs = Microseconds(Clock::now() - stepStart) / kHomeFrames;
  if (!HomeMenuShows()) {
    state.SkipWithError("the home menu went before its frames were timed");
    return;
  }
  desktop::FramePainter painter(desktop::Font::Load(desktop::Font::kDefaultFile));
  desktop::Framebuffer picture = DefaultPicture();
  Clock::duration drawing{};
  for (auto _ : state) {
    const auto start = Clock::now();
    painter.Paint(picture);
    drawing += Clock::now() - start;
    benchmark::DoNotOptimize(picture.bytes().data());
  }
  Report(state, Microseconds(drawing) / static_cast<double>(state.iterations()), engineUs);
}
BENCHMARK(BM_DrawHomeMenuFrame);

void BM_DrawFindCluesFrame(benchmark::State& state) {
  engine::Engine engine;
  const engine::ordered_json levels = engine::ordered_json::array({Corvane::MiniGames::FindClues::LevelAsset});
  engine::Resources::RegisterAsset("Bench/LevelSet", {{"id", "bench"}, {"levels", levels}});
  engine::Resources::RegisterAsset(Corvane::Content::DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                                             {"fallbackList", "Bench/LevelSet"},
                                                                             {"levelPool", levels},
                                                                             {"readOnly", true}});
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  const bool playing = engine.RunUntil(
      [] {
        using Corvane::GameSystem::GameService;
        return engine::Object::FindFirstObjectByType<Corvane::MiniGames::FindClues::FindCluesMiniGameHandler>() &&
               Corvane::Tesk::HasService<GameService>() && Corvane::Tesk::GetService<GameService>()->IsGamePlaying();
      },
      kStartSeconds, kDt);
  if (!playing) {
    state.SkipWithError("the search level did not start");
    return;
  }
  engine.RunFor(kSettleSeconds, kDt);
  desktop::FramePainter painter(desktop::Font::Load(desktop::Font::kDefaultFile));
  desktop::Framebuffer picture = DefaultPicture();
  Clock::duration stepping{}, drawing{};
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step(kDt);
    const auto stepped = Clock::now();
    painter.Paint(picture);
    drawing += Clock::now() - stepped;
    stepping += stepped - start;
    benchmark::DoNotOptimize(picture.bytes().data());
  }
  const auto n = static_cast<double>(state.iterations());
  Report(state, Microseconds(drawing) / n, Microseconds(stepping) / n);
}
BENCHMARK(BM_DrawFindCluesFrame);

}  // namespace

BENCHMARK_MAIN();
