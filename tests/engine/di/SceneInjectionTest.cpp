/*
 * Checks that a container injects scene objects as they are created, before they wake, and that
 * the link returned by InjectSceneObjects ends this when disposed. Probe components write their
 * injections and wakes to a Trace bound in the container, so the order of its texts shows the
 * order of events. Most tests instantiate the "Panel" prefab, whose child carries a component that
 * throws while being injected. Two tests destroy the container and the engine in opposite orders,
 * since either may outlive the other. The last one resolves components from new prefab copies,
 * which needs the link to be in place first.
 */
#include "engine/di/SceneInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"

namespace engine::di {
namespace {

using testing::Trace;

// Records its injection and its wake, and whether the service was there when it woke.
struct Probe : Behaviour, IInjectable {
  void Inject(Container& c) override {
    trace = c.Resolve<Trace>();
    trace->Add("inject " + name());
  }
  void Awake() override {
    // A null trace doubles as the sign that Inject has not run, so waking without injection is
    // recorded in a flag and not in the trace.
    if (trace) trace->Add("awake " + name());
    else wokeUninjected = true;
  }
  std::shared_ptr<Trace> trace;
  bool wokeUninjected = false;
};
struct PlainBehaviour : Behaviour {};
// BuildPanel does not add this one, so asking for it on a copy of the prefab must fail.
struct Absent : Behaviour {};
struct Throws : Behaviour, IInjectable {
  void Inject(Container&) override { throw std::runtime_error("inject failed"); }
};

// Throws stands before Probe on the child, so the child's "inject Child" entry proves that the
// walk went on past the exception.
void BuildPanel(GameObject& root) {
  root.AddComponent<Probe>();
  root.AddComponent<PlainBehaviour>();
  GameObject& child = GameObject::Create("Child", &root.transform());
  child.AddComponent<Throws>();
  child.AddComponent<Probe>();
}

// The engine is declared before the container, so it is built first and destroyed last. The
// constructor body runs after the members are built, so an engine exists when the prefab is
// registered.
struct SceneInjectionTest : ::testing::Test {
  SceneInjectionTest() {
    c.Bind<Trace>().FromInstance(trace);
    PrefabRegistry::Register("Panel", BuildPanel);
  }
  Engine engine;
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
  Container c;
};

TEST_F(SceneInjectionTest, NewObjectsAreInjectedOnceBeforeTheyWake) {
  testing::LogRecorder log(engine);
  // Linked before the scene loads, so that Root is injected too.
  auto link = InjectSceneObjects(c);
  SceneManager::AddScene("Scenes/Main", [](Scene) {
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Probe>();
  });
  SceneManager::LoadScene("Main");
  engine.Step();
  GameObject* panel = Object::Instantiate("Panel");
  ASSERT_NE(panel, nullptr);

  // Both objects of the panel are injected before either wakes, so an Awake on the root can
  // already use an injected child.
  EXPECT_EQ(trace->Texts(), (std::vector<std::string>{"inject Root", "awake Root", "inject Panel", "inject Child",
                                                     "awake Panel", "awake Child"}));
  // The throwing component is reported; its neighbour on the same object was still injected.
  ASSERT_EQ(engine.Console().UnhandledErrors().size(), 1u);
  EXPECT_TRUE(log.Contains("Unhandled exception in Inject of engine::di::(anonymous namespace)::Throws on 'Child': "
                           "std::exception: inject failed"));

  // Once the link is disposed, new objects wake without injection, though the container is still
  // alive.
  link.Dispose();
  GameObject* later = Object::Instantiate("Panel");
  EXPECT_TRUE(later->GetComponent<Probe>()->wokeUninjected);
}

TEST_F(SceneInjectionTest, InjectGameObjectWalksChildrenAndErrorsReachTheCaller) {
  GameObject& root = GameObject::Create("Root");
  root.AddComponent<Probe>();
  GameObject& child = GameObject::Create("Child", &root.transform());
  child.AddComponent<Probe>();
  GameObject::Create("Grandchild", &child.transform()).AddComponent<Probe>();
  // Drops whatever creating the objects may have recorded, leaving just what the explicit call
  // below adds.
  trace->Clear();
  c.InjectGameObject(root);
  EXPECT_EQ(trace->Texts(), (std::vector<std::string>{"inject Root", "inject Child", "inject Grandchild"}));

  child.AddComponent<Throws>();
  // Called directly, the walk lets the exception out to its caller. Injection through the link
  // logs it and carries on instead.
  EXPECT_THROW(c.InjectGameObject(root), std::runtime_error);
}

TEST_F(SceneInjectionTest, ContainerMayGoBeforeTheWorld) {
  Disposable outliving;
  {
    Container shortLived;
    outliving = InjectSceneObjects(shortLived);
  }
  // Neither the world's injector nor the link's release may reach the dead container.
  GameObject* panel = Object::Instantiate("Panel");
  EXPECT_TRUE(panel->GetComponent<Probe>()->wokeUninjected);
  outliving.Dispose();
}

// Uses no fixture, because here the container and the link must outlive the engine, which the
// fixture's member order rules out.
TEST(SceneInjection, WorldMayGoBeforeTheContainer) {
  Container c;
  // Copies for the container need it to inject the current world's objects.
  c.Bind<PlainBehaviour>().FromMethod(FromComponentInNewPrefab<PlainBehaviour>("Panel")).AsTransient();
  // Declared outside the block so that it is disposed of after its engine has gone and another has
  // taken its place.
  Disposable link;
  {
    Engine engine;
    PrefabRegistry::Register("Panel", BuildPanel);
    link = InjectSceneObjects(c);
    EXPECT_NE(c.Resolve<PlainBehaviour>(), nullptr);
  }
  Engine next;
  // The prefab is registered again, so the throw below is not for want of a "Panel": the container
  // was linked to the first world and has no link to this one.
  PrefabRegistry::Register("Panel", BuildPanel);
  EXPECT_THROW(c.Resolve<PlainBehaviour>(), InvalidOperationException);
  link.Dispose();
}

TEST_F(SceneInjectionTest, ComponentInNewPrefabIsInjectedAndSurvivesSceneLoads) {
  c.Bind<Probe>().FromMethod(FromComponentInNewPrefab<Probe>("Panel")).AsSingle();
  c.Bind<PlainBehaviour>().FromMethod(FromComponentInNewPrefab<PlainBehaviour>("Panel")).AsTransient();
  c.Bind<Absent>().FromMethod(FromComponentInNewPrefab<Absent>("Panel"));
  EXPECT_THROW(c.Resolve<Probe>(), InvalidOperationException);  // not injecting scene objects yet

  auto link = InjectSceneObjects(c);
  SceneManager::AddScene("Scenes/A");
  SceneManager::AddScene("Scenes/B");
  SceneManager::LoadScene("A");
  engine.Step();

  auto probe = c.Resolve<Probe>();
  EXPECT_EQ(c.Resolve<Probe>(), probe);
  EXPECT_EQ(probe->trace, trace);
  EXPECT_FALSE(probe->wokeUninjected);
  // The shared_ptr would stay non-null whatever the scene load did to the component, so survival
  // is checked through a Ref.
  Ref<Probe> alive(probe.get());
  SceneManager::LoadScene("B");
  engine.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
  EXPECT_TRUE(alive);

  // Each transient resolve makes another copy of the prefab, hence two different components.
  EXPECT_NE(c.Resolve<PlainBehaviour>(), c.Resolve<PlainBehaviour>());
  try {
    c.Resolve<Absent>();
    ADD_FAILURE() << "no error";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "No 'engine::di::(anonymous namespace)::Absent' on the new copy of prefab 'Panel'");
  }
}

}  // namespace
}  // namespace engine::di
