/*
 * Loads, unloads and boots scenes through the static scene manager and compares the trace with the
 * expected order of events. The fixture registers three scenes that each create one probe named
 * after the scene, and its event handlers write to the same trace as the probes, so callbacks and
 * events can be compared in one list. LoadScene and LoadSceneAsync take effect in a later step, so
 * tests step the engine before they look at the result, while Boot opens the first scene within
 * the call.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

using scenetest::MakeProbe;
using scenetest::Probe;
using scenetest::Trace;

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace().Clear();
    // The order here gives the build indices that the tests use: Loading 0, Game 1, Level1 2. Boot
    // opens Loading, the first.
    for (const char* path : {"Scenes/Loading", "Scenes/Game", "Scenes/Levels/Level1"}) {
      SceneManager::AddScene(path, [](Scene s) {
        // The scene's name is the last part of its path. The record list keeps the probe's other
        // callbacks, such as Update, out of the trace.
        MakeProbe(s.name(), nullptr, {"Awake", "OnDisable", "OnDestroy"});
      });
    }
    SceneManager::sceneLoaded() += [](Scene s, LoadSceneMode) { Trace().Add("loaded:" + s.name()); };
    SceneManager::sceneUnloaded() += [](Scene s) { Trace().Add("unloaded:" + s.name()); };
    SceneManager::activeSceneChanged() += [](Scene from, Scene to) {
      Trace().Add("active:" + from.name() + "->" + to.name());
    };
  }
  Engine e;
};

TEST_F(ScenesTest, AsyncAdditiveLoadTakesItsFramesAndReportsProgress) {
  ASSERT_TRUE(SceneManager::SetLoadFrames("Level1", 3));
  auto op = SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  int completed = 0;
  op->completed += [&] { ++completed; };
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  // With three load frames each step adds a third. The scene cannot be found by name until the
  // last step has finished the load.
  const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f};
  for (float p : expected) {
    e.Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), p);
    EXPECT_FALSE(SceneManager::GetSceneByName("Level1").IsValid());
  }
  e.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Level1.Awake", "loaded:Level1"}));
  Scene level = SceneManager::GetSceneByName("Scenes/Levels/Level1");
  EXPECT_TRUE(level.isLoaded());
  EXPECT_EQ(level.buildIndex(), 2);
  EXPECT_EQ(level.path(), "Scenes/Levels/Level1");
  EXPECT_EQ(SceneManager::sceneCount(), 2);  // with the untitled start scene
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "an additive load leaves the active scene";

  // Default: one frame, also when asked in the middle of a frame.
  AsyncOperationPtr inFrame;
  // No callback is called "-", so this probe records nothing; an empty list would record them all.
  auto& asker = MakeProbe("Asker", nullptr, {"-"});
  asker.onUpdate = [&](Probe&) {
    // Update runs in each frame, so the null check keeps it to a single request.
    if (!inFrame) inFrame = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
  };
  e.Step();
  ASSERT_NE(inFrame, nullptr);
  // The frame in which the load was asked for does not count towards it; the next step completes
  // it.
  EXPECT_FALSE(inFrame->isDone());
  e.Step();
  EXPECT_TRUE(inFrame->isDone());
  EXPECT_TRUE(SceneManager::GetSceneByName("Game").isLoaded());
}

TEST_F(ScenesTest, UnknownSceneGivesNoOperationAndALoggedError) {
  testing::LogRecorder log(e);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  SceneManager::LoadScene("Nowhere");
  e.Step();
  // One error for each refused request: two asynchronous loads and one plain load.
  EXPECT_EQ(log.CountErrors(), 3u);
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it is not in the build list."));
  EXPECT_TRUE(log.Contains("Scene with build index 7 couldn't be loaded"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(ScenesTest, SingleLoadUnloadsEveryOpenSceneButTheSurvivor) {
  SceneManager::Boot();
  SceneManager::LoadScene("Level1", LoadSceneMode::Additive);
  e.Step();
  auto& keeper = MakeProbe("Keeper", nullptr, {"OnDisable", "OnDestroy"});
  // Moves the keeper to a scene of its own, which sceneCount leaves out: the two counted below are
  // Loading and Level1.
  Object::DontDestroyOnLoad(keeper.gameObject());
  Ref<Probe> keeperRef = &keeper;
  EXPECT_EQ(keeper.gameObject().scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  Trace().Clear();

  SceneManager::LoadScene(1);  // Single
  EXPECT_TRUE(Trace().Empty()) << "deferred to the next frame";
  e.Step();
  // The open scenes go in load order, each one's objects before its unloaded event. The active
  // scene then changes before the new scene's objects wake, and loaded comes last. The keeper's
  // OnDisable and OnDestroy would be recorded too, so their absence shows that it was left alone.
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Loading.OnDisable", "Loading.OnDestroy", "unloaded:Loading",
                                               "Level1.OnDisable", "Level1.OnDestroy", "unloaded:Level1",
                                               "active:Loading->Game", "Game.Awake", "loaded:Game"}));
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  // The surviving scene is searched in its place in load order: it opened before Game.
  auto found = Object::FindObjectsByType<Probe>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->label, "Keeper");
  EXPECT_EQ(found[1]->label, "Game");
  EXPECT_FALSE(SceneManager::GetSceneByName("Loading").IsValid());
}

TEST_F(ScenesTest, UnloadRemovesAnAdditiveSceneButNeverTheLastOne) {
  SceneManager::Boot();
  SceneManager::LoadScene("Game", LoadSceneMode::Additive);
  e.Step();
  Scene game = SceneManager::GetSceneByName("Game");
  // Game is made active so that its unload has to hand that role on to Loading, which is reported
  // before the unloaded event.
  ASSERT_TRUE(SceneManager::SetActiveScene(game));
  Trace().Clear();
  auto op = SceneManager::UnloadSceneAsync(game);
  ASSERT_NE(op, nullptr);
  e.Step();
  EXPECT_TRUE(op->isDone());
  // The Scene value can still be asked after the unload, and then answers that it is not loaded.
  EXPECT_FALSE(game.isLoaded());
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"Game.OnDisable", "Game.OnDestroy", "active:Game->Loading",
                                               "unloaded:Game"}));

  testing::LogRecorder log(e);
  // Both requests are refused with a null operation and one error each: Loading is the last scene
  // open, and Game is already unloaded.
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Loading"), nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync(game), nullptr);
  EXPECT_EQ(log.CountErrors(), 2u);
  EXPECT_TRUE(log.Contains("Unloading the last loaded scene 'Loading' is not supported."));
}

TEST_F(ScenesTest, BootRunsTheHooksAroundTheFirstScene) {
  Ref<GameObject> tracker;
  // Registered first but run last: the phase decides the order, not the registration.
  SceneManager::AddStartupHook(StartupPhase::AfterSceneLoad, [] { Trace().Add("hook:after"); });
  SceneManager::AddStartupHook(StartupPhase::BeforeSceneLoad, [&] {
    Trace().Add("hook:beforeScene");
    tracker = &GameObject::Create("Tracker");
    Object::DontDestroyOnLoad(*tracker);
  });
  SceneManager::AddStartupHook(StartupPhase::BeforeSplash, [] { Trace().Add("hook:splash"); });
  // The exception does not leave Boot or stop the later phases; it ends up as the one unhandled
  // error in the console.
  SceneManager::AddStartupHook(StartupPhase::BeforeSplash, [] { throw std::runtime_error("bad hook"); });
  SceneManager::Boot();
  EXPECT_EQ(Trace().Texts(), (std::vector<std::string>{"hook:splash", "hook:beforeScene", "active:Untitled->Loading",
                                               "Loading.Awake", "loaded:Loading", "hook:after"}));
  EXPECT_TRUE(tracker);
  EXPECT_EQ(e.Console().UnhandledErrors().size(), 1u);
  testing::LogRecorder log(e);
  SceneManager::Boot();
  EXPECT_TRUE(log.Contains("Boot has run already"));
}

}  // namespace
}  // namespace engine
