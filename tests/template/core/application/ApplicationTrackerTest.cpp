/*
 * Checks when the tracker raises its static pause and quit events. Engine actions such as pausing,
 * quitting, stepping or destroying the tracker go in, and a trace records what the listeners heard
 * and in which frame. Quit can be noticed by three routes, namely the engine's quit, a frame that
 * is no longer playing, and the tracker's destruction, yet a listener hears it once. The last test
 * covers the tracker made at boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Trace.h"
#include "template/core/TemplateStartup.h"
#include "template/core/application/ApplicationTracker.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace {

class ApplicationTrackerTest : public ::testing::Test {
 protected:
  // Subscribes before the tracker exists, which works because the events are static. The engine
  // and trace members are already built when this body runs.
  ApplicationTrackerTest() {
    ApplicationTracker::OnPause() += [this] { trace.Add("pause"); };
    ApplicationTracker::OnQuit() += [this] { trace.Add("quit"); };
  }
  engine::Engine engine;
  engine::testing::Trace trace;
};

TEST_F(ApplicationTrackerTest, EveryPauseRaisesOnPauseAndResumingNothing) {
  ASSERT_NE(Tesk::AppTracker(), nullptr);
  for (int i = 0; i < 3; ++i) {
    engine.SetPaused(true);
    engine.SetPaused(false);
  }
  // Three pauses and three resumes leave three entries, so resuming adds none.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>(3, "pause")));
}

TEST_F(ApplicationTrackerTest, QuitRaisesOnQuitOnceThoughDestructionFollows) {
  ApplicationTracker* tracker = Tesk::AppTracker();
  engine.Quit();
  EXPECT_TRUE(ApplicationTracker::IsQuitting());
  // Destruction is a second occasion to raise quit; the single entry below shows the first
  // listener is not called again.
  engine::Object::DestroyImmediate(tracker->gameObject());
  engine.Step();
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"quit@0 between frames"}));
}

TEST_F(ApplicationTrackerTest, ListenerAddedAfterTheRaiseWaitsForALaterRaiseNotTheFrameCheck) {
  ApplicationTracker* tracker = Tesk::AppTracker();
  engine.Quit();
  ApplicationTracker::OnQuit() += [this] { trace.Add("late quit"); };
  // Would raise quit in the next frame had quitting not already begun.
  engine::Application::SetPlaying(false);
  engine.RunFrames(2);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"quit"})) << "the frame check runs only before quitting";

  // Destruction raises quit again, and this time only the listener added late is still waiting for
  // it.
  engine::Object::DestroyImmediate(tracker->gameObject());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"quit", "late quit"}));
}

TEST_F(ApplicationTrackerTest, AFrameNoLongerPlayingRaisesOnQuit) {
  // The result is dropped: the call is there so that a tracker exists to watch the frames.
  Tesk::AppTracker();
  engine.Step();
  engine::Application::SetPlaying(false);
  // The first of the two frames raises quit in its Update, as frame 2 after the step above; the
  // second adds nothing.
  engine.RunFrames(2);
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"quit@2 Update"}));
  EXPECT_TRUE(ApplicationTracker::IsQuitting());
}

TEST_F(ApplicationTrackerTest, PauseIsRaisedAfterQuittingBegan) {
  Tesk::AppTracker();
  engine.Quit();
  engine.SetPaused(true);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"quit", "pause"}));
}

TEST(TemplateStartup, BootMakesOneTrackerThatSurvivesSceneLoads) {
  engine::Engine engine;
  engine::SceneManager::AddScene("Scenes/First");
  engine::SceneManager::AddScene("Scenes/Second");
  // The hooks have to be registered before Boot, which is what runs them.
  RegisterTemplateStartupHooks();
  engine::SceneManager::Boot();

  ApplicationTracker* tracker = Tesk::AppTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->name(), "ApplicationTracker (Singleton)");
  // One tracker in all, so asking for it did not add a second beside the one from boot.
  EXPECT_EQ(engine::Object::FindObjectsByType<ApplicationTracker>().size(), 1u);
  engine::SceneManager::LoadScene("Scenes/Second");
  engine.Step();
  EXPECT_EQ(Tesk::AppTracker(), tracker);
  EXPECT_EQ(engine::Object::FindObjectsByType<ApplicationTracker>().size(), 1u);
}

}  // namespace
}  // namespace Corvane
