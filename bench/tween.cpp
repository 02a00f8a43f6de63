// The tween stage's price: 1,000 live tweens advanced once, against computing the same
// 1,000 eased values and writing them straight into the same components. The ratio
// benchmark times both in the same run and reports tween / direct as "ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::CanvasGroup;
using engine::Ease;
using engine::Engine;
using engine::GameObject;

constexpr int kTweens = 1000;
constexpr float kDurationSeconds = 1000.0f;  // long enough to stay live while measured
constexpr std::int64_t kDurationUs = 1'000'000'000;

std::vector<CanvasGroup*> MakeGroups() {
  std::vector<CanvasGroup*> groups;
  groups.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) groups.push_back(&GameObject::Create("G").AddComponent<CanvasGroup>());
  return groups;
}

/// Fades that stay live for the whole measurement.
void StartFades(const std::vector<CanvasGroup*>& groups) {
  for (auto* g : groups) {
    engine::Tweens::Fade(*g, 0.0f, kDurationSeconds).SetEase(Ease::OutQuad);
  }
}

/// The same values computed by hand: each value keeps its own clock, duration and ends
/// (as any hand-written animation of independent objects must), eases its progress with
/// the same curve and stores the blend straight into its component.
struct Direct {
  std::vector<CanvasGroup*> groups;
  std::vector<std::int64_t> elapsedUs;
  std::vector<std::int64_t> durationUs;
  std::vector<float> from, to;

  explicit Direct(std::vector<CanvasGroup*> g)
      : groups(std::move(g)),
        elapsedUs(groups.size(), 0),
        durationUs(groups.size(), kDurationUs),
        from(groups.size(), 1.0f),
        to(groups.size(), 0.0f) {}

  void Advance(std::int64_t dtUs) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      elapsedUs[i] += dtUs;
      const float t = static_cast<float>(elapsedUs[i]) / static_cast<float>(durationUs[i]);
      const float e = engine::Evaluate(Ease::OutQuad, t);
      groups[i]->alpha = from[i] * (1.0f - e) + to[i] * e;
    }
  }
};

void BM_TweenStage(benchmark::State& state) {
  Engine engine;
  auto groups = MakeGroups();
  StartFades(groups);
  engine.Step();
  auto& runner = engine.Get<engine::TweenRunner>();
  for (auto _ : state) {
    runner.Advance();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStage);

void BM_DirectEasedWrites(benchmark::State& state) {
  Engine engine;
  Direct direct(MakeGroups());
  for (auto _ : state) {
    direct.Advance(16667);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_DirectEasedWrites);

// Both in one loop, alternating, so machine noise hits them alike.
void BM_TweenStageOverDirect(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Engine engine;
  auto tweened = MakeGroups();
  StartFades(tweened);
  Direct direct(MakeGroups());
  engine.Step();
  auto& runner = engine.Get<engine::TweenRunner>();
  Clock::duration tweenTime{}, directTime{};
  for (auto _ : state) {
    auto a = Clock::now();
    runner.Advance();
    benchmark::ClobberMemory();
    auto b = Clock::now();
    direct.Advance(16667);
    benchmark::ClobberMemory();
    auto c = Clock::now();
    tweenTime += b - a;
    directTime += c - b;
  }
  state.counters["ratio"] = static_cast<double>(tweenTime.count()) / static_cast<double>(directTime.count());
  state.counters["budget"] = 3.0;
}
BENCHMARK(BM_TweenStageOverDirect);

}  // namespace

BENCHMARK_MAIN();
