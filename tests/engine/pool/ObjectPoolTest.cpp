/*
 * Tests the object pool through a probe component that writes each lifecycle and pool callback to
 * a trace. The fixture builds an engine with two scenes and a two-object "Coin" prefab, and the
 * tests then spawn and despawn copies and compare the trace, the counts and the object pointers.
 * Pointer equality is what proves reuse, and the order of the trace texts is what proves when
 * callbacks run. Probes reach the trace through a global pointer that the fixture sets and clears.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace {

// Global because the pool makes the copies itself, leaving no moment to hand each probe a trace
// before its first OnEnable. Null means probes stay quiet.
testing::Trace* g_trace = nullptr;

// Hears the pool and the lifecycle, saying whether its object was active when it heard.
class PoolProbe : public Behaviour, public IPoolable {
 public:
  ENGINE_AUTHORED(PoolProbe, label)
  std::string label;

  void OnSpawn() override { Say("spawn"); }
  void OnDespawn() override { Say("despawn"); }

 protected:
  void OnEnable() override { Say("enable"); }
  void OnDisable() override { Say("disable"); }

 private:
  void Say(const std::string& what) {
    // The suffix is worked out at the moment of the call, so "coin.disable (inactive)" says the
    // hierarchy was already off when OnDisable ran.
    if (g_trace) g_trace->Add(label + "." + what + (gameObject().activeInHierarchy() ? "" : " (inactive)"));
  }
};

// A component without a copy: its object cannot be instantiated.
class Uncopyable : public Behaviour {};

// Member order matters: trace is declared before engine, so the engine is destroyed first while
// the trace still exists. The destructor body runs before either, so a probe that speaks during
// engine teardown finds a null pointer.
class ObjectPoolTest : public ::testing::Test {
 protected:
  // The trace pointer is set before any probe can exist, and the scenes are added before Boot.
  // Both scenes hold a "Parent", so Parent() still finds one after the tests switch scenes.
  ObjectPoolTest() {
    g_trace = &trace;
    SceneManager::AddScene("Scenes/First", [](Scene) { GameObject::Create("Parent"); });
    SceneManager::AddScene("Scenes/Second", [](Scene) { GameObject::Create("Parent"); });
    SceneManager::Boot();
    PrefabRegistry::Register("Coin", [](GameObject& root) {
      root.AddComponent<PoolProbe>([](PoolProbe& p) { p.label = "coin"; });
      auto& shine = GameObject::Create("Shine", &root.transform());
      shine.AddComponent<PoolProbe>([](PoolProbe& p) { p.label = "shine"; });
      root.transform().SetLocalPosition({5, 6, 0});
      root.transform().SetLocalScale({2, 2, 2});
    });
  }
  ~ObjectPoolTest() override { g_trace = nullptr; }

  // Looked up afresh on each call, because a scene load replaces the object; a reference kept
  // across the load would dangle.
  static Transform& Parent() { return GameObject::Find("Parent")->transform(); }
  ObjectPool& pool() { return ObjectPool::Current(); }

  testing::Trace trace;
  Engine engine;
};

TEST_F(ObjectPoolTest, SpawnCopiesTheTemplateUnderTheParentAndTellsItAfterItIsActive) {
  GameObject* coin = pool().Spawn("Coin", &Parent());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform().parent(), &Parent());
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->transform().localPosition(), glm::vec3(5, 6, 0));
  // The whole hierarchy is enabled first, root before child, and only then does any probe hear
  // OnSpawn. A spawn handler may therefore count on its children being enabled.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"coin.enable", "shine.enable", "coin.spawn", "shine.spawn"}));
  EXPECT_TRUE(pool().IsSpawned(*coin));
  EXPECT_EQ(pool().SpawnedCount(), 1);
}

TEST_F(ObjectPoolTest, DespawnTellsTheObjectWhileActiveThenKeepsItInactive) {
  GameObject* coin = pool().Spawn("Coin", &Parent());
  trace.Clear();
  EXPECT_TRUE(pool().Despawn(*coin));
  // The order mirrors spawning: every probe hears OnDespawn while still active, then the object is
  // switched off and OnDisable follows.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"coin.despawn", "shine.despawn", "coin.disable (inactive)", "shine.disable (inactive)"}));
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_NE(coin->transform().parent(), &Parent());
  EXPECT_FALSE(pool().IsSpawned(*coin));
  EXPECT_EQ(pool().DespawnedCount(), 1);
}

TEST_F(ObjectPoolTest, DespawnIsIdempotentAndLeavesForeignObjectsAlone) {
  testing::LogRecorder log(engine);
  GameObject* coin = pool().Spawn("Coin", &Parent());
  ASSERT_TRUE(pool().Despawn(*coin));
  trace.Clear();
  EXPECT_FALSE(pool().Despawn(*coin));
  EXPECT_TRUE(trace.Empty()) << trace.Dump();
  // A second despawn of a pooled copy is a silent no-op returning false, whereas the foreign
  // object below also returns false but leaves a log message.
  EXPECT_EQ(log.CountErrors(), 0u);

  GameObject& stranger = GameObject::Create("Stranger", &Parent());
  EXPECT_FALSE(pool().Despawn(stranger));
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), &Parent());
  EXPECT_TRUE(log.Contains("ObjectPool: 'Stranger' was not spawned by the pool; left as it is."));
}

TEST_F(ObjectPoolTest, SpawnReusesTheLastReturnedCopyWithTheTemplatePlacement) {
  GameObject* first = pool().Spawn("Coin", &Parent());
  GameObject* second = pool().Spawn("Coin", &Parent());
  ASSERT_NE(first, second);
  // Spoils the placement so that the later checks can tell a reset to the template's (5,6,0) and
  // scale 2 from values merely left over.
  first->transform().SetLocalPosition({40, 40, 0});
  first->transform().SetLocalScale({0, 0, 0});
  // second goes back before first, so first is the last returned and comes out first on the next
  // spawn; second follows at the end of the test.
  pool().Despawn(*second);
  pool().Despawn(*first);

  GameObject& other = GameObject::Create("Other");
  trace.Clear();
  GameObject* again = pool().Spawn("Coin", &other.transform());
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform().parent(), &other.transform());
  EXPECT_EQ(again->transform().localPosition(), glm::vec3(5, 6, 0));
  EXPECT_EQ(again->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"coin.enable", "shine.enable", "coin.spawn", "shine.spawn"}));
  EXPECT_EQ(pool().Spawn("Coin", &Parent()), second);
  EXPECT_EQ(pool().DespawnedCount(), 0);
}

TEST_F(ObjectPoolTest, DespawnAllReturnsEveryObjectOutInSpawnOrderAndTheyOutliveASceneLoad) {
  std::vector<Ref<GameObject>> coins;
  for (const char* label : {"a", "b", "c"}) {
    GameObject* coin = pool().Spawn("Coin", &Parent());
    // Only the root's probe is renamed. The child keeps the label "shine", which the filter below
    // drops so that one entry per coin remains.
    coin->GetComponent<PoolProbe>()->label = label;
    coins.emplace_back(coin);
  }
  pool().Despawn(*coins[1]);
  // Taken before coins[1] is assigned again, so the check after the scene load covers the three
  // objects first spawned.
  const std::vector<Ref<GameObject>> kept = coins;
  coins[1] = pool().Spawn("Coin", &Parent());  // b again, now spawned last
  trace.Clear();
  // Spawn order is now a, c, b, since b went back and came out again. Returning them in that order
  // leaves b as the last returned, which is why the spawn at the end of this test yields coins[1].
  EXPECT_EQ(pool().DespawnAll(), 3);
  std::vector<std::string> order;
  for (const auto& t : trace.Texts()) {
    if (t.ends_with(".despawn") && !t.starts_with("shine")) order.push_back(t);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a.despawn", "c.despawn", "b.despawn"}));
  EXPECT_EQ(pool().DespawnAll(), 0);

  SceneManager::LoadScene("Scenes/Second");
  engine.Step();
  for (const auto& coin : kept) EXPECT_TRUE(coin) << "a pooled copy went with the old scene";
  EXPECT_EQ(pool().Spawn("Coin", &Parent()), coins[1].Get());
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhileOutAreForgotten) {
  // The coin is still out and sits under the first scene's Parent, so it is destroyed with that
  // scene; the Ref then tests false, where a raw pointer would dangle.
  Ref<GameObject> coin(pool().Spawn("Coin", &Parent()));
  ASSERT_TRUE(coin);
  SceneManager::LoadScene("Scenes/Second");
  engine.Step();
  EXPECT_FALSE(coin);
  EXPECT_EQ(pool().SpawnedCount(), 0);
  EXPECT_EQ(pool().DespawnAll(), 0);
  GameObject* fresh = pool().Spawn("Coin", &Parent());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(ObjectPoolTest, WithoutAParentTheCopyGoesToTheActiveSceneAlsoWhenReused) {
  GameObject* coin = pool().Spawn("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform().parent(), nullptr);
  EXPECT_EQ(coin->scene(), SceneManager::GetActiveScene());
  pool().Despawn(*coin);
  // Reuse without a parent must also lift the copy out of wherever the pool kept it, back to the
  // root of the active scene.
  EXPECT_EQ(pool().Spawn("Coin"), coin);
  EXPECT_EQ(coin->transform().parent(), nullptr);
  EXPECT_EQ(coin->scene(), SceneManager::GetActiveScene());
}

TEST_F(ObjectPoolTest, SpawnOfAComponentGivesTheCopysComponent) {
  // The template here is a live scene object, not a registered prefab. Passing its component
  // copies the whole object and returns the matching component of the copy.
  GameObject& live = GameObject::Create("LiveTemplate");
  auto& probe = live.AddComponent<PoolProbe>([](PoolProbe& p) { p.label = "live"; });
  PoolProbe* copy = pool().Spawn(probe, &Parent());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &probe);
  EXPECT_EQ(copy->label, "live");
  EXPECT_EQ(copy->transform().parent(), &Parent());
}

TEST_F(ObjectPoolTest, MayYieldNone) {
  testing::LogRecorder log(engine);
  EXPECT_EQ(pool().Spawn("NoSuchPrefab", &Parent()), nullptr);
  GameObject& odd = GameObject::Create("Odd");
  odd.AddComponent<Uncopyable>();
  EXPECT_EQ(pool().Spawn(odd, &Parent()), nullptr);
  EXPECT_EQ(pool().SpawnedCount(), 0);
  // One error for the unknown prefab name and one for the object that cannot be copied. Neither
  // failure counts as a spawn.
  EXPECT_EQ(log.CountErrors(), 2u);
}

}  // namespace
}  // namespace engine
