// Which components the per-frame stages visit: only those whose class has code for the stage,
// in execution order, then creation order, as every stage runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/detail/World.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace {

testing::Trace& Calls() {
  static testing::Trace trace;
  return trace;
}

/// Lifecycle code, but nothing per frame.
class Idle : public Behaviour {
 public:
  int pauses = 0;
  ENGINE_CLONEABLE(Idle)

 protected:
  void Awake() override {}
  void OnEnable() override {}
  void OnApplicationPause(bool) override { ++pauses; }
};

class Labelled : public Behaviour {
 public:
  std::string label;
  ENGINE_AUTHORED(Labelled, label)
};

template <int Order = 0>
class Updater : public Labelled {
 public:
  static constexpr int kExecutionOrder = Order;
  ENGINE_AUTHORED(Updater, label)

 protected:
  void Update() override { Calls().Add(label + ".Update"); }
};

class LateUpdater : public Labelled {
 protected:
  void LateUpdate() override { Calls().Add(label + ".LateUpdate"); }
};

class FixedUpdater : public Labelled {
 protected:
  void FixedUpdate() override { Calls().Add(label + ".FixedUpdate"); }
};

class EveryStage : public Labelled {
 protected:
  void FixedUpdate() override { Calls().Add(label + ".FixedUpdate"); }
  void Update() override { Calls().Add(label + ".Update"); }
  void LateUpdate() override { Calls().Add(label + ".LateUpdate"); }
};

/// Inherits its base's Update.
class DerivedUpdater : public Updater<> {};

/// Declares its Update where no other class can name it.
class PrivateUpdater : public Labelled {
  void Update() override { Calls().Add(label + ".Update"); }
};

template <class T>
T& Make(const std::string& label) {
  auto& c = GameObject::Create(label).AddComponent<T>();
  if constexpr (std::is_base_of_v<Labelled, T>) c.label = label;
  return c;
}

World::DispatchVisits operator-(const World::DispatchVisits& a, const World::DispatchVisits& b) {
  return {a.fixedUpdate - b.fixedUpdate, a.update - b.update, a.lateUpdate - b.lateUpdate};
}

TEST(FrameDispatch, ComponentsWithoutPerFrameCodeAreNeverVisited) {
  constexpr int kIdle = 500;
  constexpr int kFrames = 10;
  Engine e;
  Calls().Clear();
  std::vector<Idle*> idle;
  for (int i = 0; i < kIdle; ++i) idle.push_back(&Make<Idle>("idle"));
  Make<Updater<>>("update");
  Make<DerivedUpdater>("derived");
  Make<PrivateUpdater>("private");
  Make<LateUpdater>("late");
  Make<FixedUpdater>("fixed");
  Make<EveryStage>("every");
  // Copies keep what their original has code for.
  ASSERT_NE(Instantiate(idle.front()->gameObject()), nullptr);
  ASSERT_NE(Instantiate(*GameObject::Find("update")), nullptr);
  e.Step();  // Start

  const auto& world = e.Get<World>();
  const auto before = world.dispatchVisits();
  e.RunFrames(kFrames);
  const auto visits = world.dispatchVisits() - before;
  const auto fixedSteps = static_cast<std::uint64_t>(Calls().Count("fixed.FixedUpdate"));
  ASSERT_GT(fixedSteps, 0u);
  EXPECT_EQ(visits.update, kFrames * 5u);  // update, its copy, derived, private, every
  EXPECT_EQ(visits.lateUpdate, kFrames * 2u);
  EXPECT_EQ(visits.fixedUpdate, fixedSteps * 2u);
  EXPECT_EQ(Calls().Count("private.Update"), static_cast<std::size_t>(kFrames + 1));
  EXPECT_EQ(Calls().Count("derived.Update"), static_cast<std::size_t>(kFrames + 1));

  // Still in the world for everything else a component hears.
  e.SetPaused(true);
  EXPECT_EQ(idle.front()->pauses, 1);
  EXPECT_EQ(idle.back()->pauses, 1);
}

TEST(FrameDispatch, TheComponentsThatRunKeepExecutionThenCreationOrder) {
  Engine e;
  Calls().Clear();
  Make<Updater<>>("a");
  Make<Idle>("idle");
  Make<EveryStage>("b");
  Make<LateUpdater>("c");
  auto& gone = Make<Updater<>>("gone");
  Make<PrivateUpdater>("d");
  Make<Updater<5>>("late-order");
  e.Step();
  DestroyImmediate(&gone.gameObject());
  // Added after the others run, by classes ordered before and among them.
  Make<Updater<-5>>("early");
  Make<Updater<>>("e");
  Make<Idle>("idle2");
  e.Step();  // the newcomers start
  Calls().Clear();
  e.fixedDeltaTime = 0;
  e.Step();
  EXPECT_EQ(Calls().Texts(), (std::vector<std::string>{"early.Update", "a.Update", "b.Update", "d.Update", "e.Update",
                                                       "late-order.Update", "b.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
}  // namespace engine
