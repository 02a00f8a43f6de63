// One decal stamp on a small and on a large paintable with a change counter attached, the stamp
// covering the same texels on both (BM_DecalStamp/<texels a side>), and the two set against each
// other in one run (BM_DecalStampLargeOverSmall, counter "large_over_small"): a stamp costs its
// own area, so the ratio stays near 1 however large the texture.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/painting/Painting.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kQuadSize = 2.0f;
// The stamp's radius in texels, whatever the texture's size.
constexpr float kStampTexels = 12.0f;
constexpr int kSmall = 256;
constexpr int kLarge = 2048;
constexpr int kRatioStamps = 20000;

struct Floor {
  engine::PaintableTexture* paintable = nullptr;
  engine::ChangeCounter* counter = nullptr;
  float radius = 0.0f;
};

Floor MakeFloor(int texels) {
  auto& object = engine::GameObject::Create("Floor");
  Floor floor;
  floor.paintable = &object.AddComponent<engine::PaintableTexture>([texels](engine::PaintableTexture& p) {
    p.surface = engine::PaintSurface::Quad({kQuadSize, kQuadSize});
    p.width = p.height = texels;
  });
  floor.counter = &object.AddComponent<engine::ChangeCounter>();
  floor.counter->texture = engine::Ref<engine::PaintableTexture>(*floor.paintable);
  floor.counter->Ratio();
  floor.radius = kStampTexels * kQuadSize / static_cast<float>(texels);
  return floor;
}

// Each stamp flips its texels between black and white, so every one of them reaches the counter.
void Stamp(Floor& floor, long long n) {
  floor.paintable->color = (n & 1) ? engine::Color::White() : engine::Color::Black();
  benchmark::DoNotOptimize(floor.paintable->PaintAt({0.1f, 0.0f, -0.2f}, floor.radius));
  benchmark::DoNotOptimize(floor.counter->Ratio());
}

void BM_DecalStamp(benchmark::State& state) {
  engine::Engine engine;
  Floor floor = MakeFloor(static_cast<int>(state.range(0)));
  long long n = 0;
  for (auto _ : state) Stamp(floor, n++);
}
BENCHMARK(BM_DecalStamp)->Arg(kSmall)->Arg(kLarge);

double SecondsPerStamp(Floor& floor) {
  using Clock = std::chrono::steady_clock;
  for (long long n = 0; n < kRatioStamps / 10; ++n) Stamp(floor, n);
  const auto start = Clock::now();
  for (long long n = 0; n < kRatioStamps; ++n) Stamp(floor, n);
  return std::chrono::duration<double>(Clock::now() - start).count() / kRatioStamps;
}

void BM_DecalStampLargeOverSmall(benchmark::State& state) {
  engine::Engine engine;
  Floor small = MakeFloor(kSmall);
  Floor large = MakeFloor(kLarge);
  double ratio = 0.0;
  for (auto _ : state) ratio = SecondsPerStamp(large) / SecondsPerStamp(small);
  state.counters["large_over_small"] = ratio;
}
BENCHMARK(BM_DecalStampLargeOverSmall)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
