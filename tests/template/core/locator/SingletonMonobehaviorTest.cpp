/*
 * Checks how a SingletonMonobehavior subclass is found or created, initialised once and retired on
 * destroy or quit. Overlay writes its Init and DeInit calls to a trace shared by these tests, and
 * the tests compare the whole trace, so an extra call fails them. The last test runs two engines
 * in turn to show that the shutdown flag ends with the engine that set it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/TypeName.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/Trace.h"
#include "template/core/locator/SingletonMonobehavior.h"

namespace Corvane {
namespace singleton_monobehavior_test {

engine::testing::Trace& Log() {
  // A function static outlives each test's engine, so entries stay until Clear is called.
  static engine::testing::Trace trace;
  return trace;
}

class Overlay : public SingletonMonobehavior<Overlay> {
 protected:
  void Init() override {
    // The base runs first, so an entry appears only after the base's own Init has returned.
    SingletonMonobehavior::Init();
    Log().Add("Init:" + name());
  }
  void DeInit() override {
    SingletonMonobehavior::DeInit();
    Log().Add("DeInit:" + name());
  }
};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() { Log().Clear(); }
  engine::Engine engine;
  // Declared after `engine` because it is built from it; members are constructed in the order of
  // declaration.
  engine::testing::LogRecorder log{engine};
};

TEST_F(SingletonTest, InstanceCreatesOneNamedObjectAndInitialisesOnce) {
  Overlay* first = Overlay::Instance();
  Overlay* second = Overlay::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->name(), "Overlay (Singleton)");
  EXPECT_EQ(engine::Object::FindObjectsByType<Overlay>().size(), 1u);
  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"Init:Overlay (Singleton)"}));
  EXPECT_TRUE(Overlay::HasInstance());
  EXPECT_TRUE(Overlay::IsInitialized());
}

TEST_F(SingletonTest, InstanceFindsAnUnwokenComponentInTheScenes) {
  engine::testing::SceneBuilder scene;
  auto& authored = scene.Object("Authored").Add<Overlay>();
  // Asked before Wake, so the lookup has to reach a component that is still asleep. Getting
  // `authored` back shows that no "Overlay (Singleton)" object was made in its place.
  EXPECT_EQ(Overlay::Instance(), &authored);
  scene.Wake();
  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"Init:Authored"})) << "its own wake does not init again";
}

TEST_F(SingletonTest, ASecondComponentDestroysItselfAndTheFirstStays) {
  engine::testing::SceneBuilder scene;
  auto& first = scene.Object("First").Add<Overlay>();
  auto& second = scene.Object("Second").Add<Overlay>();
  // The Ref tests false once its object is destroyed, which the plain reference `second` could not
  // tell.
  engine::Ref<Overlay> secondRef(second);
  scene.Wake();

  EXPECT_FALSE(secondRef) << "destroyed at once";
  EXPECT_EQ(Overlay::Instance(), &first);
  EXPECT_TRUE(log.Contains("Another instance of " + engine::di::TypeName<Overlay>() +
                           " already exists! Destroying self..."));
  EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Warning);
  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"Init:First"}));
}

TEST_F(SingletonTest, OnceDestroyedInstanceIsNullForTheRestOfTheRun) {
  Overlay* instance = Overlay::Instance();
  engine::Object::DestroyImmediate(instance->gameObject());

  EXPECT_EQ(Log().Texts(), (std::vector<std::string>{"Init:Overlay (Singleton)", "DeInit:Overlay (Singleton)"}));
  EXPECT_TRUE(Overlay::IsShuttingDown());
  EXPECT_FALSE(Overlay::IsInitialized());
  EXPECT_FALSE(Overlay::HasInstance());
  // Null here, not a fresh object: this is where a late caller differs from the first call above,
  // which created the instance.
  EXPECT_EQ(Overlay::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Instance '" + engine::di::TypeName<Overlay>() +
                           "' already destroyed. Returning null."));
  EXPECT_EQ(engine::Object::FindObjectsByType<Overlay>().size(), 0u) << "no new one is made";
}

TEST_F(SingletonTest, QuitMarksItShuttingDown) {
  Overlay::Instance();
  // Nothing is destroyed by hand here, so the flag has to come from the quit itself.
  engine.Quit();
  EXPECT_TRUE(Overlay::IsShuttingDown());
  EXPECT_FALSE(Overlay::IsInitialized());
  EXPECT_EQ(Overlay::Instance(), nullptr);
}

TEST_F(SingletonTest, InstantiateKeepsTheObjectAcrossSceneLoads) {
  engine::SceneManager::AddScene("Scenes/A");
  engine::SceneManager::AddScene("Scenes/B");
  engine::SceneManager::LoadScene("Scenes/A");
  engine.Step();
  // Created while A is the loaded scene, so loading B would take the object away if it belonged to
  // A like an ordinary one.
  Overlay* kept = Overlay::Instantiate(true);
  engine::SceneManager::LoadScene("Scenes/B");
  engine.Step();
  EXPECT_EQ(Overlay::Instance(), kept);
  EXPECT_TRUE(kept->IsAlive());
}

// Uses plain TEST because the first engine must be gone before the second starts; the fixture
// would keep one alive for the whole test.
TEST(SingletonStatics, FlagsAreClearedWhenTheEngineGoes) {
  {
    engine::Engine first;
    // Raises the shutdown flag first; without it the check under the second engine would pass
    // without proving anything.
    engine::Object::DestroyImmediate(Overlay::Instance()->gameObject());
    ASSERT_TRUE(Overlay::IsShuttingDown());
  }
  engine::Engine second;
  EXPECT_FALSE(Overlay::IsShuttingDown());
  EXPECT_NE(Overlay::Instance(), nullptr);
}

}  // namespace singleton_monobehavior_test
}  // namespace Corvane
