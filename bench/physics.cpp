// One frame (one fixed step) of a scene of 40 bodies resting on a floor, awake and asleep.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Both benchmarks build the same Room, whose constructor has already run five frames, then time
// engine.Step at kStep. The awake one wakes the bodies before each step; the asleep one puts them
// to sleep once and checks at the end that the first still is.
constexpr int kBodies = 40;
constexpr double kStep = 0.02;

struct Room {
  engine::Engine engine;
  std::vector<engine::Rigidbody*> bodies;

  Room() {
    auto& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    for (int i = 0; i < kBodies; ++i) {
      auto& o = engine::GameObject::Create("Crate");
      // Eight crates to a row, 1.5 apart: i = 10 gives x = 2 * 1.5 - 6 = -3 and z = 1 * 1.5 - 4 =
      // -2.5.
      o.transform().SetPosition({static_cast<float>(i % 8) * 1.5f - 6.0f, 0.5f, static_cast<float>(i / 8) * 1.5f - 4.0f});
      if (i % 2) {
        o.AddComponent<engine::BoxCollider>();
      } else {
        o.AddComponent<engine::SphereCollider>();
      }
      bodies.push_back(&o.AddComponent<engine::Rigidbody>());
    }
    engine.RunFrames(5, kStep);  // shapes built, contacts made
  }
};

void BM_PhysicsFrame40Awake(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    for (auto* b : room.bodies) b->WakeUp();
    room.engine.Step(kStep);
  }
}
BENCHMARK(BM_PhysicsFrame40Awake);

void BM_PhysicsFrame40Asleep(benchmark::State& state) {
  Room room;
  for (auto* b : room.bodies) b->Sleep();
  // Untimed, so the first step after Sleep stays out of the figures.
  room.engine.Step(kStep);
  for (auto _ : state) room.engine.Step(kStep);
  if (!room.bodies.front()->IsSleeping()) state.SkipWithError("the bodies woke up");
}
BENCHMARK(BM_PhysicsFrame40Asleep);

}  // namespace

BENCHMARK_MAIN();
