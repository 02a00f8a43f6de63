// One fixed step of a verlet cable (its integration and distance pass, BM_CableStep/<particles>)
// for 16, 64 and 256 particles, the ends bound and the rest free. The step visits each particle
// and each pair once, so its cost grows linearly: the bounds hold each four-fold cable to at most
// 4.8 times the one before, measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/physics/VerletCable.h"
#include "engine/scene/GameObject.h"

namespace {

void BM_CableStep(benchmark::State& state) {
  engine::Engine engine;
  const int particles = static_cast<int>(state.range(0));
  auto& start = engine::GameObject::Create("Start");
  auto& end = engine::GameObject::Create("End");
  end.transform().SetPosition({2.0f, 0.0f, 0.0f});
  auto& cable = start.AddComponent<engine::VerletCable>();
  cable.endPoint = engine::Ref<engine::Transform>(end.transform());
  cable.cableLength = 2.5f;
  cable.totalSegments = particles - 1;
  cable.Init();
  if (static_cast<int>(cable.points().size()) != particles) state.SkipWithError("the cable has another size");
  for (auto _ : state) {
    cable.VerletIntegrate();
    cable.SolveConstraints();
    benchmark::DoNotOptimize(cable.points().data());
  }
}
BENCHMARK(BM_CableStep)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(argc, argv,
                              {{"cable step, 64 particles over 16", "BM_CableStep/64", "BM_CableStep/16", 4.8},
                               {"cable step, 256 particles over 64", "BM_CableStep/256", "BM_CableStep/64", 4.8}});
}
