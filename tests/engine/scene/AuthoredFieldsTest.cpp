/*
 * Checks what a copied component takes from its original: members named in ENGINE_AUTHORED are
 * carried over, the others start from their initialisers. Both tests build the same two-object
 * tree with BuildSpawner, copy it, once from a live object and once from a prefab prototype, and
 * pass the result to ExpectAuthoredCopy. References into the copied tree must lead to the matching
 * object in the copy, while references to outside objects keep their target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace authored_fields_test {

// Designer-set settings in one struct; everything else is run-time state, which a copy
// must not carry over. The connection member alone rules out a copy constructor.
class Spawner : public Behaviour {
 public:
  struct Settings {
    int count = 0;
    std::string label;
    Ref<Transform> muzzle;          // inside the copied hierarchy
    Ref<GameObject> target;         // elsewhere in the scene
    std::vector<Ref<Transform>> marks;
  };
  Settings settings;
  // Naming the struct covers all its fields, and references nested in it, even inside the vector,
  // are redirected as well.
  ENGINE_AUTHORED(Spawner, settings)

  Event<>* tick = nullptr;  // not authored: each copy is wired by its owner
  std::vector<int> spawned;
  int ticks = 0;
  ScopedConnection connection;

 protected:
  // Runs on a copy once its settings are filled in, which is why spawned receives 3 there. The
  // null check matters because a copy has no tick.
  void Awake() override {
    spawned.push_back(settings.count);
    if (tick) connection = Connect(*tick, [this] { ++ticks; });
  }
};

// Authored members named one by one.
class Marker : public Behaviour {
 public:
  int id = 0;
  float weight = 0;
  int lookups = 0;  // run-time
  ENGINE_AUTHORED(Marker, id, weight)
};

// Creates the muzzle first, since the settings point at it. The settings are assigned in the init
// callback so that they are in place when Awake reads them.
GameObject& BuildSpawner(GameObject& root, GameObject& target, Event<>* tick) {
  auto& muzzle = GameObject::Create("Muzzle", &root.transform());
  root.AddComponent<Spawner>([&](Spawner& s) {
    // The marks mix a reference inside the tree with one outside it, so one vector covers both
    // outcomes.
    s.settings = {3, "left", &muzzle.transform(), &target, {&root.transform(), &target.transform()}};
    s.tick = tick;
  });
  muzzle.AddComponent<Marker>([](Marker& m) {
    m.id = 9;
    m.weight = 0.5f;
  });
  return root;
}

void ExpectAuthoredCopy(GameObject& copy, GameObject& target) {
  auto* spawner = copy.GetComponent<Spawner>();
  ASSERT_NE(spawner, nullptr);
  const auto& s = spawner->settings;
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.label, "left");
  EXPECT_EQ(s.muzzle.Get(), &copy.transform().GetChild(0)) << "pointed at the copy's own child";
  EXPECT_EQ(s.target.Get(), &target);
  ASSERT_EQ(s.marks.size(), 2u);
  EXPECT_EQ(s.marks[0].Get(), &copy.transform());
  EXPECT_EQ(s.marks[1].Get(), &target.transform());
  auto* marker = copy.transform().GetChild(0).gameObject().GetComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->id, 9);
  EXPECT_EQ(marker->weight, 0.5f);
  EXPECT_EQ(marker->lookups, 0);
}

TEST(AuthoredFields, ACopyOfALiveObjectGetsTheSettingsAndFreshRunTimeState) {
  Engine e;
  Event<> tick;
  auto& target = GameObject::Create("Target");
  auto& original = BuildSpawner(GameObject::Create("Spawner"), target, &tick);
  auto& spawner = *original.GetComponent<Spawner>();
  // The original now holds {3, 4}, so a copy that took over run-time state would differ from {3}.
  spawner.spawned.push_back(4);
  original.transform().GetChild(0).gameObject().GetComponent<Marker>()->lookups = 5;
  tick.Invoke();
  ASSERT_EQ(spawner.ticks, 1);

  GameObject* copy = Object::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  ExpectAuthoredCopy(*copy, target);
  auto& copied = *copy->GetComponent<Spawner>();
  EXPECT_EQ(copied.spawned, (std::vector<int>{3})) << "only what its own Awake added";
  EXPECT_EQ(copied.tick, nullptr);
  EXPECT_EQ(copied.ticks, 0);
  EXPECT_FALSE(copied.connection.Connected());
  // A second raise moves the original from 1 to 2; the copy never connected and stays at 0.
  tick.Invoke();
  EXPECT_EQ(spawner.ticks, 2);
  EXPECT_EQ(copied.ticks, 0);
}

TEST(AuthoredFields, ACopyOfAPrototypeGetsTheSettingsAndKeepsTheEnabledFlag) {
  Engine e;
  auto& target = GameObject::Create("Target");
  PrefabRegistry::Register("Prefabs/Spawner", [&target](GameObject& root) {
    BuildSpawner(root, target, nullptr);
    // The enabled flag is not part of the settings, so this checks that it is carried over
    // separately.
    root.GetComponent<Spawner>()->SetEnabled(false);
  });
  GameObject* proto = PrefabRegistry::Prototype("Prefabs/Spawner");
  ASSERT_NE(proto, nullptr);

  GameObject* copy = Object::Instantiate(*proto);
  ASSERT_NE(copy, nullptr);
  ExpectAuthoredCopy(*copy, target);
  auto& copied = *copy->GetComponent<Spawner>();
  EXPECT_FALSE(copied.enabled());
  EXPECT_EQ(copied.spawned, (std::vector<int>{3})) << "woken, though disabled";
  // The prototype's muzzle is its own child, so an equal pointer would mean the copy still refers
  // into the prototype.
  EXPECT_NE(copied.settings.muzzle.Get(), proto->GetComponent<Spawner>()->settings.muzzle.Get());
}

}  // namespace authored_fields_test
}  // namespace engine
