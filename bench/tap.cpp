// A UI tap (down and up in one frame: the Input stage's hit tests and events, timed from the end
// of the stage before it) on a canvas of nested panels, ten to a panel: 1,000 images against
// 10,000 (BM_TapOnCanvas/<images>), and on the 1,000-image canvas with 10,000 unrelated objects in
// the scene against none (BM_TapBesideObjects/<objects>). Each tap presses a different image,
// cycling over the canvas. The rest of the frame is left out: it updates every component, which
// is the frame's cost, not the tap's. The ratios are read in the same run
// (BM_TapRatios); the goal for both is at most 2, and the program exits 1 when one is above it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"

namespace {

constexpr double kMaxRatio = 2.0;
constexpr int kFanOut = 10;
constexpr int kSmallCanvas = 1000;
constexpr int kLargeCanvas = 10000;
constexpr int kUnrelatedObjects = 10000;

using Clock = std::chrono::steady_clock;

// Mean seconds per tap of each row, by (kind, argument).
std::map<std::pair<int, long>, double>& Means() {
  static std::map<std::pair<int, long>, double> means;
  return means;
}
bool g_ratioTooHigh = false;

struct Tiles {
  std::vector<glm::vec2> centres;  // screen points of the images, in build order
};

// Splits `parent` (of `size` canvas units) into a row of kFanOut panels down to `levels` deep; the
// last level's panels are images.
void Split(engine::Transform& parent, glm::vec2 size, glm::vec2 centre, int levels, Tiles& tiles) {
  const bool columns = levels % 2 == 0;
  const glm::vec2 step = columns ? glm::vec2(size.x / kFanOut, 0) : glm::vec2(0, size.y / kFanOut);
  const glm::vec2 part = columns ? glm::vec2(step.x, size.y) : glm::vec2(size.x, step.y);
  for (int i = 0; i < kFanOut; ++i) {
    const glm::vec2 at = -size / 2.0f + part / 2.0f + step * static_cast<float>(i);
    engine::UiObject panel("Panel", &parent);
    panel.At(at).Size(part);
    if (levels == 1) {
      panel.AddImage();
      tiles.centres.push_back(centre + at);
    } else {
      Split(panel.transform(), part, centre + at, levels - 1, tiles);
    }
  }
}

struct TapScene {
  engine::Engine engine;
  Tiles tiles;
  Clock::time_point inputBegan;
  Clock::duration inputTook{};

  TapScene(int images, int unrelated) {
    // Added handlers run after the engine's own in their stage.
    engine.AddStageHandler(engine::FrameStage::SceneChanges, [this] { inputBegan = Clock::now(); });
    engine.AddStageHandler(engine::FrameStage::Input, [this] { inputTook = Clock::now() - inputBegan; });
    int levels = 0;
    for (int n = 1; n < images; n *= kFanOut) ++levels;
    auto& canvas = engine::UiObject::MakeCanvas("Canvas");
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    Split(canvas.transform(), screen, screen / 2.0f, levels, tiles);
    for (int i = 0; i < unrelated; ++i) engine::GameObject::Create("Unrelated");
    engine.Step();
  }
};

void Tap(benchmark::State& state, int kind, int images, int unrelated) {
  TapScene scene(images, unrelated);
  std::size_t next = 0;
  Clock::duration total{};
  std::int64_t taps = 0;
  for (auto _ : state) {
    // Spread over the canvas: a stride prime to the image count.
    next = (next + 7919) % scene.tiles.centres.size();
    engine::Input::PressAt(scene.tiles.centres[next]);
    scene.engine.Step();
    total += scene.inputTook;
    state.SetIterationTime(std::chrono::duration<double>(scene.inputTook).count());
    ++taps;
  }
  if (taps > 0) Means()[{kind, state.range(0)}] = std::chrono::duration<double>(total).count() / static_cast<double>(taps);
}

void BM_TapOnCanvas(benchmark::State& state) { Tap(state, 0, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_TapOnCanvas)->Arg(kSmallCanvas)->Arg(kLargeCanvas)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TapBesideObjects(benchmark::State& state) { Tap(state, 1, kSmallCanvas, static_cast<int>(state.range(0))); }
BENCHMARK(BM_TapBesideObjects)->Arg(0)->Arg(kUnrelatedObjects)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TapRatios(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Means().size());
  auto& m = Means();
  for (const auto& row : {std::pair<int, long>{0, kSmallCanvas}, {0, kLargeCanvas}, {1, 0}, {1, kUnrelatedObjects}}) {
    if (!m.count(row)) {
      state.SkipWithError("the ratios need every tap row in the run");
      return;
    }
  }
  const double canvas = m[{0, kLargeCanvas}] / m[{0, kSmallCanvas}];
  const double objects = m[{1, kUnrelatedObjects}] / m[{1, 0}];
  state.counters["canvas_10k_vs_1k"] = canvas;
  state.counters["objects_10k_vs_0"] = objects;
  state.counters["bound"] = kMaxRatio;
  g_ratioTooHigh = !(canvas <= kMaxRatio) || !(objects <= kMaxRatio);
}
BENCHMARK(BM_TapRatios)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_ratioTooHigh) {
    std::fprintf(stderr, "bench_tap: a tap's ratio is above %.0fx\n", kMaxRatio);
    return 1;
  }
  return 0;
}
