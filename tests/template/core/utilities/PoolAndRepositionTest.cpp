/*
 * Checks three scene helpers by what they leave behind: pooled objects that hear their spawn and
 * despawn, a search that repositions active objects, and a handler that switches its object off on
 * the wrong platform. The first two write to a shared Trace, so the order of calls is tested along
 * with the calls themselves. Spawned crates and markers hold only a pointer to that trace, which
 * must outlive their use of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/Trace.h"
#include "template/core/utilities/BasePool.h"
#include "template/core/utilities/FastlaneRepositioner.h"
#include "template/core/utilities/IRepositionable.h"
#include "template/core/utilities/PlatformDependentHandler.h"

namespace Corvane {
namespace pool_and_reposition_test {

using engine::GameObject;
using engine::testing::Trace;

class Crate : public BasePool {
 public:
  Trace* trace = nullptr;
  ENGINE_AUTHORED(Crate, OnSpawnEvent, OnDespawnEvent, trace)

 protected:
  void OnSpawned() override { Note("OnSpawned"); }
  void OnDespawned() override { Note("OnDespawned"); }

 private:
  void Note(const std::string& what) {
    // The active state is read at the moment of the call, so the trace shows whether a hook ran
    // before or after the object was switched on or off.
    if (trace) trace->Add(what + (gameObject().activeInHierarchy() ? " (active)" : " (inactive)"));
  }
};

TEST(BasePool, HearsThePoolAroundItsEventsBothWays) {
  engine::Engine engine;
  Trace trace;
  engine::PrefabRegistry::Register("Crate", [&trace](GameObject& root) {
    auto& crate = root.AddComponent<Crate>();
    crate.trace = &trace;
    crate.OnSpawnEvent += [&trace] { trace.Add("OnSpawnEvent"); };
    crate.OnDespawnEvent += [&trace] { trace.Add("OnDespawnEvent"); };
  });
  // A second crate with no listeners still hears the pool.
  engine::PrefabRegistry::Register("Quiet crate", [&trace](GameObject& root) { root.AddComponent<Crate>().trace = &trace; });

  auto& pool = engine::ObjectPool::Current();
  for (int round = 0; round < 2; ++round) {  // the second round reuses the pooled copy
    // Each round is compared on its own. A reused copy that had gathered its listeners twice would
    // show doubled event entries in the second round.
    trace.Clear();
    GameObject* crate = pool.Spawn("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(pool.Despawn(*crate));
    // The order is mirrored: the hook comes before the event on spawn and after it on despawn.
    // Both hooks find the object active, so it is switched off only after OnDespawned.
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"OnSpawned (active)", "OnSpawnEvent", "OnDespawnEvent",
                                                       "OnDespawned (active)"}))
        << trace.Dump();
  }
  trace.Clear();
  GameObject* quiet = pool.Spawn("Quiet crate");
  ASSERT_NE(quiet, nullptr);
  pool.Despawn(*quiet);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"OnSpawned (active)", "OnDespawned (active)"}));
}

class Marker : public engine::Behaviour, public Utilities::IRepositionable {
 public:
  Trace* trace = nullptr;
  // There is no null check here, so the trace must be set before a search can reach the marker.
  void Reposition() override { trace->Add(gameObject().name()); }
};

TEST(FastlaneRepositioner, RepositionsEveryActiveOneInSearchOrder) {
  engine::Engine engine;
  Trace trace;
  auto add = [&trace](GameObject& object) { object.AddComponent<Marker>().trace = &trace; };
  auto& first = GameObject::Create("First");
  add(first);
  auto& child = GameObject::Create("Child", &first.transform());
  add(child);
  auto& off = GameObject::Create("Off");
  add(off);
  // Switched off after its marker was added, so the component exists and is left out purely for
  // being inactive.
  off.SetActive(false);
  auto& last = GameObject::Create("Last");
  add(last);
  add(last);  // two on one object: both, in component order

  // Child is made after First and under it, and is expected right after it, ahead of Last.
  Utilities::FastlaneRepositioner::RepositionForSS();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"First", "Child", "Last", "Last"})) << trace.Dump();
}

// This is the Android build: the object stays only where the Android flag is set.
TEST(PlatformDependentHandler, KeepsItsObjectOnlyOnAChosenPlatform) {
  engine::Engine engine;
  const struct {
    bool isIOS, isAndroid, active;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    auto& object = GameObject::Create("Badge");
    // The flags are set before the handler wakes, so the object's state can be read as soon as
    // AddComponent returns.
    object.AddComponent<PlatformDependentHandler>([&c](PlatformDependentHandler& h) {
      h.isIOS = c.isIOS;
      h.isAndroid = c.isAndroid;
    });
    EXPECT_EQ(object.activeSelf(), c.active) << "iOS " << c.isIOS << ", Android " << c.isAndroid;
  }
}

}  // namespace pool_and_reposition_test
}  // namespace Corvane
