// Update dispatch of the scene layer against a bare loop of virtual calls over the same
// components. Both loops call one virtual function per component that bumps a counter.
// BM_FrameWithIdleComponents: a whole frame with N objects whose components have no per-frame
// code (a canvas group and a behaviour with lifecycle code only), against the frame of an
// empty scene (N = 0); the program checks the ratio after the run (bench/Bounds.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

// Outside an anonymous namespace, so the compiler cannot prove Tick has no other override and
// the bare loop stays a virtual call.
namespace scenebench {
class Counter : public engine::Behaviour {
 public:
  long count = 0;
  // Same body as Update, reached through the same vtable.
  virtual void Tick() { ++count; }

 protected:
  void Update() override { ++count; }
};

class Awakened : public engine::Behaviour {
 public:
  bool awake = false;

 protected:
  void Awake() override { awake = true; }
};
}  // namespace scenebench

namespace {

using scenebench::Counter;
constexpr int kComponents = 10000;

struct Scene {
  engine::Engine engine;
  std::vector<Counter*> ticks;
  std::chrono::steady_clock::time_point updateBegan;
  double updateSeconds = 0;

  Scene() {
    // The world's Update handler runs before any added here, so time from the end of the
    // Tasks stage (just before Update) to the end of Update.
    engine.AddStageHandler(engine::FrameStage::Tasks, [this] { updateBegan = std::chrono::steady_clock::now(); });
    engine.AddStageHandler(engine::FrameStage::Update, [this] {
      updateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - updateBegan).count();
    });
    engine.fixedDeltaTime = 0;  // no fixed steps
    for (int i = 0; i < kComponents; ++i) {
      ticks.push_back(&engine::GameObject::Create("Counter").AddComponent<Counter>());
    }
    engine.Step();  // Start runs; from here on every frame updates all of them
  }
};

void BM_UpdateStage(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.engine.Step();
    state.SetIterationTime(scene.updateSeconds);
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateStage)->UseManualTime();

void BM_BareVirtualLoop(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    for (Counter* t : scene.ticks) t->Tick();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareVirtualLoop)->UseManualTime();

// The whole frame with only Update work, for scale.
void BM_WholeStep(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.Step();
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_WholeStep);

void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    auto& go = engine::GameObject::Create("Idle");
    go.AddComponent<engine::CanvasGroup>();
    go.AddComponent<scenebench::Awakened>();
  }
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(argc, argv,
                              {{"frame with 10,000 objects without per-frame code / empty frame",
                                "BM_FrameWithIdleComponents/10000", "BM_FrameWithIdleComponents/0", 1.5}});
}
