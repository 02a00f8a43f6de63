/*
 * Checks how objects are created, found, copied, parented and destroyed, and how transforms
 * compute their poses. Most tests share a fixture that gives each its own Engine and an empty
 * Trace; probes write their callbacks to Trace and the test compares the full list, so both order
 * and absence count. Load requests and deferred destroys take effect during Step, whereas
 * DestroyImmediate, SetActive and AddComponent act inside the call. The transform tests compare
 * poses with values worked out by hand or recomputed from local poses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/World.h"  // the object injector, a hook of the engine's own modules
#include "engine/testing/LogRecorder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using scenetest::EarlyProbe;
using scenetest::MakeProbe;
using scenetest::Probe;
using scenetest::Trace;

// Unrelated to the engine's object classes, which lets the tests hold and search for a component
// through a plain interface.
class IPanel {
 public:
  virtual ~IPanel() = default;
  virtual int Id() const = 0;
};

class Panel : public Behaviour, public IPanel {
 public:
  int id = 0;
  Ref<Probe> icon;           // inside its own prefab
  Ref<GameObject> outside;   // elsewhere in the scene
  // References inside a container, which a copy has to redirect just like the single ones.
  std::vector<Ref<Transform>> marks;
  int Id() const override { return id; }
  // Makes the class copyable by Instantiate; a component without it, such as Uncopyable below,
  // makes the copy fail.
  ENGINE_CLONEABLE(Panel)
 protected:
  void Awake() override { Trace().Add("Panel.Awake:" + std::to_string(id)); }
};

class Uncopyable : public Behaviour {};

class ObjectsTest : public ::testing::Test {
 protected:
  // Trace is shared between tests, while the Engine member is new for each one.
  void SetUp() override { Trace().Clear(); }
  Engine e;
};

TEST_F(ObjectsTest, RefOfADestroyedObjectReadsAbsent) {
  const std::vector<std::string> life = {"Awake", "OnEnable", "OnDisable", "OnDestroy"};
  auto& parent = MakeProbe("Parent", nullptr, life);
  auto& child = MakeProbe("Child", &parent.transform(), life);
  auto& panel = parent.gameObject().AddComponent<Panel>();
  Ref<GameObject> go = &parent.gameObject();
  Ref<Probe> childProbe = &child;
  // Points at the IPanel base inside the Panel, so the handle has to follow the object's life
  // through a pointer of an unrelated type.
  Ref<IPanel> asInterface = static_cast<IPanel*>(&panel);
  Ref<Behaviour> widened = childProbe;
  ASSERT_TRUE(go && childProbe && asInterface && widened);
  EXPECT_EQ(asInterface->Id(), 0);

  Object::Destroy(go.Get());
  EXPECT_TRUE(go) << "a deferred destroy keeps the object until the Destroy stage";
  e.Step();
  EXPECT_FALSE(go);
  EXPECT_FALSE(childProbe) << "children go with their parent";
  EXPECT_FALSE(asInterface);
  EXPECT_FALSE(widened);
  EXPECT_EQ(go.Get(), nullptr);
  EXPECT_TRUE(go == nullptr);
  // Arrow access through an absent handle throws instead of reaching into the dead object.
  EXPECT_THROW((void)childProbe->label, ObjectDisposedException);

  // A slot reused by a new object does not revive the old handle.
  auto& fresh = GameObject::Create("Fresh");
  EXPECT_FALSE(go);
  EXPECT_NE(go.Get(), &fresh);

  auto& now = MakeProbe("Now", nullptr, life);
  Ref<Probe> nowRef = &now;
  // Runs OnDisable and OnDestroy before it returns, so the handle is absent without a Step.
  Object::DestroyImmediate(now.gameObject());
  EXPECT_FALSE(nowRef);
  // Destroying a tree first disables all of it and then destroys it, parent before child each
  // time. The panel wakes after Child because it was added last.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable",
                                               "Panel.Awake:0", "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                               "Child.OnDestroy", "Now.Awake", "Now.OnEnable", "Now.OnDisable",
                                               "Now.OnDestroy"}));
}

TEST_F(ObjectsTest, AddComponentWakesAtOnceOnlyOnActiveObjects) {
  auto& active = GameObject::Create("Active");
  auto& probe = active.AddComponent<Probe>();
  // The callbacks ran inside AddComponent, before a label could be set, so the probe still shows
  // its default "?".
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
  EXPECT_TRUE(probe.isActiveAndEnabled());
  // Matches no callback name, which keeps this probe silent for the rest of the test.
  probe.record = {"-"};

  Trace().Clear();
  auto& parent = GameObject::Create("Parent");
  parent.SetActive(false);
  // Nothing wakes under an inactive parent, so label and record can be set before the first
  // callback.
  auto& sleeper = GameObject::Create("Sleeper", &parent.transform()).AddComponent<Probe>();
  sleeper.label = "Sleeper";
  sleeper.record = {"Awake", "OnEnable", "Start", "Update", "OnDisable"};
  EXPECT_TRUE(Trace().Empty());
  EXPECT_FALSE(sleeper.gameObject().activeInHierarchy());
  // The object's own switch is still on; only its parent holds it inactive.
  EXPECT_TRUE(sleeper.gameObject().activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));

  // Re-activation enables again but never wakes or starts twice.
  e.Step();
  parent.SetActive(false);
  parent.SetActive(true);
  e.Step();
  // The second round adds OnDisable, OnEnable and Update, with no further Awake or Start.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable", "Sleeper.Start",
                                               "Sleeper.Update", "Sleeper.OnDisable", "Sleeper.OnEnable",
                                               "Sleeper.Update"}));
}

TEST_F(ObjectsTest, ExecutionOrderWakesEarlyClassesFirstInOneSceneBuild) {
  SceneManager::AddScene("Scenes/Order", [](Scene) {
    for (const char* name : {"First", "Early", "Last"}) {
      auto& go = GameObject::Create(name);
      Probe& p = std::string(name) == "Early" ? go.AddComponent<EarlyProbe>() : go.AddComponent<Probe>();
      // Set after AddComponent and yet present in "Early.Awake": while a scene is being built,
      // waking is held back until the builder returns, which also allows the sorting by class
      // order.
      p.label = name;
      p.record = {"Awake", "Update"};
    }
  });
  SceneManager::LoadScene("Order", LoadSceneMode::Additive);
  e.Step();
  // First and Last have the same order value and keep the order in which they were created.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Early.Awake", "First.Awake", "Last.Awake", "Early.Update",
                                               "First.Update", "Last.Update"}));
}

TEST_F(ObjectsTest, InstantiatingAPrefabInjectsAndWakesTheCopyInsideTheCall) {
  PrefabRegistry::Register("Prefabs/Coin", [](GameObject& root) {
    root.transform().SetLocalPosition({1, 2, 3});
    auto& p = root.AddComponent<Probe>();
    p.label = "Coin";
    p.record = {"Awake", "OnEnable"};
    auto& shine = GameObject::Create("Shine", &root.transform()).AddComponent<Probe>();
    shine.label = "Shine";
    shine.record = {"Awake"};
  });
  // The injector gets every object of the copy before the first Awake, so an Awake may rely on
  // what was injected, even into a child.
  e.Get<World>().SetObjectInjector([](GameObject& go) { Trace().Add("inject:" + go.name()); });
  auto& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({10, 0, 0});

  GameObject* coin = Object::Instantiate("Prefabs/Coin", &holder.transform());
  ASSERT_NE(coin, nullptr);
  // Waking goes component by component: Coin is enabled before Shine wakes.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"inject:Coin", "inject:Shine", "Coin.Awake", "Coin.OnEnable",
                                               "Shine.Awake"}));
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_EQ(coin->transform().parent(), &holder.transform());
  EXPECT_EQ(coin->transform().localPosition(), glm::vec3(1, 2, 3));
  // The holder is neither turned nor scaled, so the positions simply add up: (10, 0, 0) + (1, 2,
  // 3).
  EXPECT_EQ(coin->transform().position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(coin->scene(), SceneManager::GetActiveScene());

  testing::LogRecorder log(e);
  // An unknown path gives null and a log entry, not an exception.
  EXPECT_EQ(Object::Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Prefab 'Prefabs/Missing' is not registered."));
}

TEST_F(ObjectsTest, CopyOfAPrototypePointsInnerReferencesAtTheCopyAndWakesIt) {
  auto& elsewhere = GameObject::Create("Elsewhere");
  // The builder runs at the first Prototype call below, while elsewhere, held by reference, is
  // still alive.
  PrefabRegistry::Register("Prefabs/Panel", [&elsewhere](GameObject& root) {
    auto& panel = root.AddComponent<Panel>();
    panel.id = 7;
    auto& icon = GameObject::Create("Icon", &root.transform()).AddComponent<Probe>();
    icon.label = "Icon";
    icon.record = {"Awake"};
    panel.icon = &icon;
    // Lies outside the prefab, so copies must go on pointing at this same object.
    panel.outside = &elsewhere;
    panel.marks = {&root.transform(), &icon.transform()};
  });
  GameObject* proto = PrefabRegistry::Prototype("Prefabs/Panel");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(PrefabRegistry::Prototype("Prefabs/Panel"), proto) << "built once";
  // The prototype belongs to no scene from the build list, and even a search that includes
  // inactive objects passes it by.
  EXPECT_EQ(proto->scene().buildIndex(), -1);
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_TRUE(Trace().Empty()) << "a prototype never wakes";
  EXPECT_EQ(Object::FindFirstObjectByType<Panel>(FindObjectsInactive::Include), nullptr);

  auto& parent = GameObject::Create("Parent");
  GameObject* copy = Object::Instantiate(*proto, &parent.transform());
  ASSERT_NE(copy, nullptr);
  // The 7 shows that field values were copied before Awake ran.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Panel.Awake:7", "Icon.Awake"}));
  auto* panel = copy->GetComponent<Panel>();
  auto* protoPanel = proto->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->id, 7);
  EXPECT_EQ(panel->icon.Get(), copy->GetComponentInChildren<Probe>());
  // Guards against a copy that still refers to the prototype's icon.
  EXPECT_NE(panel->icon.Get(), protoPanel->icon.Get());
  EXPECT_EQ(panel->outside.Get(), &elsewhere);
  ASSERT_EQ(panel->marks.size(), 2u);
  EXPECT_EQ(panel->marks[0].Get(), &copy->transform());
  EXPECT_EQ(panel->marks[1].Get(), &copy->transform().GetChild(0));
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  // The search works by interface and finds the copy, not the prototype.
  EXPECT_EQ(Object::FindFirstObjectByType<IPanel>(), static_cast<IPanel*>(panel));

  // Copying through a component gives the copy's matching component.
  Panel* second = Object::Instantiate(*protoPanel);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, panel);
  EXPECT_EQ(second->transform().parent(), nullptr);
  EXPECT_EQ(second->icon->gameObject().transform().parent(), &second->transform());
}

TEST_F(ObjectsTest, CopyFailsCleanlyWhenAComponentCannotBeCopied) {
  testing::LogRecorder log(e);
  auto& original = GameObject::Create("Original");
  original.AddComponent<Uncopyable>();
  // Counted with the original in place, so a half-built copy left in the scene would show up as
  // one root more.
  const int roots = SceneManager::GetActiveScene().rootCount();
  EXPECT_EQ(Object::Instantiate(original), nullptr);
  // The log names both the class and the object, so the missing macro can be traced.
  EXPECT_TRUE(log.Contains("Uncopyable on 'Original' cannot be copied"));
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), roots);
}

TEST_F(ObjectsTest, SearchesGoDepthFirstInSiblingOrderAndSkipInactive) {
  auto& root = MakeProbe("Root", nullptr, {"-"});
  auto& a = MakeProbe("A", &root.transform(), {"-"});
  auto& a1 = MakeProbe("A1", &a.transform(), {"-"});
  auto& b = MakeProbe("B", &root.transform(), {"-"});
  b.gameObject().SetTag("Player");
  auto names = [](const std::vector<Probe*>& ps) {
    std::vector<std::string> out;
    for (auto* p : ps) out.push_back(p->label);
    return out;
  };
  // A1 comes before B: a child's whole subtree is visited before its next sibling.
  EXPECT_EQ(names(root.gameObject().GetComponentsInChildren<Probe>()), (std::vector<std::string>{"Root", "A", "A1", "B"}));
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(names(Object::FindObjectsByType<Probe>()), (std::vector<std::string>{"Root", "B", "A", "A1"}));
  // Takes A1 out of the results as well, since it is no longer active in the hierarchy.
  a.gameObject().SetActive(false);
  EXPECT_EQ(names(Object::FindObjectsByType<Probe>()), (std::vector<std::string>{"Root", "B"}));
  EXPECT_EQ(names(root.gameObject().GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"Root", "B", "A", "A1"}));
  // The search starts at A1 itself; A1 and A are both inactive, so Root is the nearest that
  // answers. Passing true lets A1 answer.
  EXPECT_EQ(a1.GetComponentInParent<Probe>(), &root) << "only active objects answer";
  EXPECT_EQ(a1.GetComponentInParent<Probe>(true), &a1);
  EXPECT_EQ(b.GetComponentInParent<Panel>(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), &b.gameObject());
  // The search by name skips inactive objects, while the path lookup on the next line still
  // reaches A1 through the inactive A.
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  EXPECT_EQ(root.transform().Find("A/A1"), &a1.transform());

  // Loaded scenes in load order.
  SceneManager::AddScene("Scenes/Second", [](Scene) { MakeProbe("Second", nullptr, {"-"}); });
  SceneManager::LoadScene("Second", LoadSceneMode::Additive);
  // The additive load is carried out here; until then the second scene has no objects to find.
  e.Step();
  EXPECT_EQ(names(Object::FindObjectsByType<Probe>()), (std::vector<std::string>{"Root", "B", "Second"}));
}

TEST_F(ObjectsTest, DestroyingAComponentAloneDisablesDestroysAndCancelsItsToken) {
  auto& probe = MakeProbe("P", nullptr, {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"});
  auto token = probe.GetCancellationTokenOnDestroy();
  // Starts as true so that the check below also fails if the callback never runs.
  bool cancelledInOnDestroy = true;
  probe.onDestroy = [&](Probe&) { cancelledInOnDestroy = token.IsCancellationRequested(); };
  Ref<Probe> ref = &probe;
  // Fetched while the probe is alive, because the object outlives its component and is examined
  // afterwards.
  GameObject& go = probe.gameObject();
  Object::Destroy(probe);
  e.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(go.IsAlive());
  EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_FALSE(cancelledInOnDestroy) << "the token is cancelled after OnDestroy";
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.OnDisable",
                                               "P.OnDestroy"}));

  testing::LogRecorder log(e);
  // An object cannot exist without its Transform, so the request is refused with a log entry and
  // the object stays alive.
  Object::DestroyImmediate(go.transform());
  EXPECT_TRUE(go.IsAlive());
  EXPECT_TRUE(log.Contains("Can't destroy the Transform of 'P'"));
}

TEST_F(ObjectsTest, DestroyingDuringUpdateSkipsTheVictimAndKeepsTheFrameGoing) {
  auto& killer = MakeProbe("Killer", nullptr, {"Update"});
  auto& victim = MakeProbe("Victim", nullptr, {"Update", "OnDestroy"});
  // "after" is no callback; it is listed so that the probe's record lets the manual Rec call below
  // through.
  auto& self = MakeProbe("Self", nullptr, {"Update", "OnDestroy", "after"});
  MakeProbe("Last", nullptr, {"Update"});
  Ref<Probe> victimRef = &victim;
  // Holds the handle by value and checks it on each run, so an Update after the victim's death
  // does nothing.
  killer.onUpdate = [victimRef](Probe&) {
    if (victimRef) Object::DestroyImmediate(victimRef->gameObject());
  };
  // Destroys its own object inside its own Update and still touches itself afterwards.
  self.onUpdate = [](Probe& p) {
    Object::DestroyImmediate(p.gameObject());
    // Relies on the component staying usable until its running callback returns, even though its
    // object is already destroyed.
    p.Rec("after");
  };
  e.Step();
  // Victim has no Update line, as it died before its turn, while Last still gets its own.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Killer.Update", "Victim.OnDestroy", "Self.Update", "Self.OnDestroy",
                                               "Self.after", "Last.Update"}));
  EXPECT_FALSE(victimRef);
  auto& dead = GameObject::Create("Dead");
  Object::DestroyImmediate(dead);
  // A plain reference is no handle and does not turn absent, so the call itself has to detect the
  // dead object.
  EXPECT_THROW(dead.AddComponent<Probe>(), ObjectDisposedException);
}

TEST_F(ObjectsTest, TimedDestroyCountsScaledTimeFromTheNextFrame) {
  // A power of two, so the summed time is exact: three frames give 0.09375, still below 0.1.
  constexpr double dt = 1.0 / 32.0;
  auto& probe = MakeProbe("P", nullptr, {"OnDestroy"});
  Ref<Probe> ref = &probe;
  // Run before the request, so the count begins with the frame after it.
  e.Step(dt);
  Object::Destroy(probe.gameObject(), 0.1f);  // 4 frames of 1/32 s reach 0.125 >= 0.1
  for (int frame = 1; frame <= 3; ++frame) {
    e.Step(dt);
    EXPECT_TRUE(ref) << "frame " << frame;
  }
  e.Step(dt);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"P.OnDestroy"}));

  // At time scale 0 it never comes.
  auto& frozen = MakeProbe("Frozen", nullptr, {"-"});
  Ref<Probe> frozenRef = &frozen;
  Object::Destroy(frozen.gameObject(), 0.1f);
  e.SetTimeScale(0);
  // Twenty frames make 0.625 s of unscaled time, far more than the delay, so only scaled time can
  // be what is counted.
  e.RunFrames(20, dt);
  EXPECT_TRUE(frozenRef);
}

TEST_F(ObjectsTest, SetParentKeepsWorldOrLocalPose) {
  auto& parent = GameObject::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("Child");
  // Four units along world +Z from the parent; the expected local position below follows from
  // this.
  child.transform().SetPosition({10, 0, 4});

  child.transform().SetParent(&parent.transform(), true);
  EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(10, 0, 4)), 0.0f, 1e-5f);
  // +Z in the world is -X in the parent's frame (turned 90 degrees about Y), halved by its scale.
  EXPECT_NEAR(glm::distance(child.transform().localPosition(), glm::vec3(-2, 0, 0)), 0.0f, 1e-5f);
  // The world scale is kept too: under a parent scaled by 2 the child's local scale has to become
  // 0.5.
  EXPECT_NEAR(glm::distance(child.transform().lossyScale(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f);

  auto& other = GameObject::Create("Other");
  other.transform().SetLocalPosition({1, 2, 3});
  // With false the local pose is kept and the object jumps in the world, here from (1, 2, 3) to
  // (16, 4, -2): scaled to (2, 4, 6), turned to (6, 4, -2), then moved by 10 along X.
  other.transform().SetParent(&parent.transform(), false);
  EXPECT_EQ(other.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(other.transform().GetSiblingIndex(), 1);
  EXPECT_NEAR(glm::distance(parent.transform().InverseTransformPoint(other.transform().position()),
                            glm::vec3(1, 2, 3)), 0.0f, 1e-5f);

  testing::LogRecorder log(e);
  // This would close a loop, as the child already hangs under the parent. The call is refused and
  // the parent stays a root.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("under itself or one of its children"));
}

// The world pose as the chain of local poses gives it, worked out afresh from the root down.
struct FreshPose {
  glm::mat4 matrix;
  glm::quat rotation;
  glm::vec3 scale;
};
// Recurses to the root and uses local values only, so no world pose kept by a Transform can leak
// into the expected result.
FreshPose Fresh(const Transform& t) {
  if (const Transform* p = t.parent()) {
    const FreshPose above = Fresh(*p);
    // The parent stands on the left in the matrix and rotation products. The test compares for
    // exact equality, so another order of multiplying, even if mathematically equal, could differ
    // in the last bits.
    return {above.matrix * t.localMatrix(), above.rotation * t.localRotation(), above.scale * t.localScale()};
  }
  return {t.localMatrix(), t.localRotation(), t.localScale()};
}

TEST_F(ObjectsTest, AWorldPoseReadOnceFollowsEveryLaterChangeAboveIt) {
  struct Case {
    const char* change;
    // Receives all four objects, though a case uses only those it needs.
    std::function<void(GameObject& top, GameObject& middle, GameObject& leaf, GameObject& other)> apply;
  };
  const std::vector<Case> cases = {
      {"top moved", [](GameObject& top, GameObject&, GameObject&, GameObject&) { top.transform().SetLocalPosition({4, 5, 6}); }},
      {"middle turned",
       [](GameObject&, GameObject& middle, GameObject&, GameObject&) { middle.transform().SetLocalEulerAngles({0, 0, 45}); }},
      {"top scaled", [](GameObject& top, GameObject&, GameObject&, GameObject&) { top.transform().SetLocalScale({3, 1, 2}); }},
      {"leaf itself moved",
       [](GameObject&, GameObject&, GameObject& leaf, GameObject&) { leaf.transform().SetLocalPosition({0, 9, 0}); }},
      {"middle moved under another parent",
       [](GameObject&, GameObject& middle, GameObject&, GameObject& other) {
         middle.transform().SetParent(&other.transform(), false);
       }},
      {"middle made a root", [](GameObject&, GameObject& middle, GameObject&, GameObject&) { middle.transform().SetParent(nullptr, false); }},
      {"middle's transform replaced, then moved",
       [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
         // Replaces the Transform of an object that already has a child, so the child must follow
         // the new one. transform() is called again on the next line because an earlier reference
         // would mean the old one.
         middle.AddComponent<RectTransform>();
         middle.transform().SetLocalPosition({-1, -1, -1});
       }},
  };
  for (const Case& c : cases) {
    auto& top = GameObject::Create("Top");
    top.transform().SetLocalPosition({1, 2, 3});
    top.transform().SetLocalScale({2, 2, 2});
    auto& middle = GameObject::Create("Middle", &top.transform());
    middle.transform().SetLocalEulerAngles({0, 90, 0});
    middle.transform().SetLocalPosition({0, 0, 1});
    auto& leaf = GameObject::Create("Leaf", &middle.transform());
    leaf.transform().SetLocalPosition({1, 0, 0});
    auto& other = GameObject::Create("Other");
    other.transform().SetLocalEulerAngles({90, 0, 0});
    other.transform().SetLocalPosition({7, 0, 0});
    // Read first, so a kept pose would be stale if a change failed to drop it.
    (void)leaf.transform().position();
    (void)other.transform().rotation();

    c.apply(top, middle, leaf, other);
    // Computed after the change, so it reflects the new parents and local values.
    const FreshPose fresh = Fresh(leaf.transform());
    EXPECT_EQ(leaf.transform().localToWorldMatrix(), fresh.matrix) << c.change;
    EXPECT_EQ(leaf.transform().rotation(), fresh.rotation) << c.change;
    EXPECT_EQ(leaf.transform().lossyScale(), fresh.scale) << c.change;
    // glm matrices are stored by column, and column 3 holds the translation.
    EXPECT_EQ(leaf.transform().position(), glm::vec3(fresh.matrix[3])) << c.change;

    // A copy made after the reads has its own pose, and moving the original leaves it be.
    GameObject* copy = Instantiate(middle);
    ASSERT_NE(copy, nullptr);
    // Leaf is the only child of middle, so its counterpart in the copy is child 0.
    Transform& copiedLeaf = copy->transform().GetChild(0);
    const glm::mat4 before = copiedLeaf.localToWorldMatrix();
    // Moves the original after both world poses have been read: the copy's must stay as it was,
    // while the leaf's must follow.
    middle.transform().SetLocalPosition({5, 5, 5});
    EXPECT_EQ(copiedLeaf.localToWorldMatrix(), before) << c.change;
    EXPECT_EQ(leaf.transform().localToWorldMatrix(), Fresh(leaf.transform()).matrix) << c.change;
  }
}

TEST(Transform, EulerAnglesSingleAxesAndOrder) {
  struct Case {
    glm::vec3 euler;
    // Example: 30 degrees about X tips forward downwards, to -sin 30 = -0.5 in Y and cos 30 =
    // 0.866 in Z.
    glm::vec3 forward;  // where +Z ends up
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 0, 90}, {0, 0, 1}},
      {{0, 180, 0}, {0, 0, -1}},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},
  };
  for (const auto& c : cases) {
    const glm::quat q = EulerToQuat(c.euler);
    EXPECT_NEAR(glm::distance(q * glm::vec3(0, 0, 1), c.forward), 0.0f, 1e-5f) << c.euler.x << "," << c.euler.y;
    // Converts back to degrees, hence the wider tolerance than for the unit vectors above.
    EXPECT_NEAR(glm::distance(QuatToEuler(q), c.euler), 0.0f, 1e-3f) << c.euler.x << "," << c.euler.y;
  }
  // Z, then X, then Y: rolling first leaves forward to the later turns.
  const glm::quat q = EulerToQuat({0, 90, 90});
  // The roll takes +X to +Y, which the turn about Y then leaves alone. In the reverse order +X
  // would end at -Z.
  EXPECT_NEAR(glm::distance(q * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  // Angles come back in the positive range, so -30 reads as 330.
  EXPECT_NEAR(glm::distance(QuatToEuler(EulerToQuat({-30, 0, 0})), glm::vec3(330, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
