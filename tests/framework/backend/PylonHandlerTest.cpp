/*
 * Drives a handler through start-up, login flags, clean-up, reload and the restart request. The
 * handler reaches the services through a dependency container, and the tests bind a different set
 * of them each time to see what a clean-up or reload touches. Start-up, clean-up and reload are
 * checked right after the call, without running frames; the engine is stepped only to show that
 * posted work waits for the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/pylon/Application.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// Passes every level straight on to the log, which is how the handler's own messages reach the
// capture and can be read by tag.
class LoggingDebugAdapter : public IDebugAdapter {
 public:
  void Log(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::Log(tag, message); }
  void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogWarning(tag, message); }
  void LogError(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogError(tag, message); }
};

class PylonHandlerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  testing::TeskLogCapture log;
  // Declared before the handler, which is constructed from it and uses it for clean-up and reload.
  engine::di::Container container;
  PylonHandler handler{container, std::make_shared<LoggingDebugAdapter>()};
};

TEST_F(PylonHandlerTest, TheStepInitialisesTheSdkOnceAcrossRestarts) {
  EXPECT_FALSE(Pylon::Application::IsInitialized());
  (void)handler.PreLoadInitAsync();
  EXPECT_TRUE(handler.IsReady());
  EXPECT_TRUE(Pylon::Application::IsInitialized());
  EXPECT_TRUE(std::filesystem::is_directory(engine.PersistentDataPath() / "Pylon"));
  engine::GameObject* helper = engine::GameObject::Find("PylonHelper");
  ASSERT_NE(helper, nullptr);
  // Renaming the first helper frees the original name, so a later search for that name can succeed
  // only if a second helper was made.
  helper->SetName("FirstPylonHelper");
  handler.Dispose();
  EXPECT_FALSE(handler.IsReady());
  auto again = handler.PreLoadInitAsync();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_TRUE(handler.IsReady());
  // The second step found the SDK initialised and made no second helper.
  EXPECT_EQ(engine::GameObject::Find("PylonHelper"), nullptr);
  // The helper runs the SDK's queue every frame.
  int ran = 0;
  // Posting only queues the work, so the counter stays 0 until the engine steps. The helper keeps
  // serving the queue although the handler was disposed and started again.
  Pylon::MainThreadQueue::Post([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  engine.Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(PylonHandlerTest, LoggedInMeansTheFlagIsSetAndNoLoginRuns) {
  handler.SetIsLoggedIn(true);
  EXPECT_TRUE(handler.IsLoggedIn());
  handler.SetIsLoginInProgress(true);
  // The session flag itself stays set. A running login only hides it from the combined answer,
  // which needs the flag set and no login in progress.
  EXPECT_FALSE(handler.IsLoggedIn());
  EXPECT_TRUE(handler.IsSessionLoggedIn());
  EXPECT_TRUE(handler.IsLoginInProgress());
}

TEST_F(PylonHandlerTest, CleanUpClearsTheFlagsAndDisposesTheBoundServicesOnly) {
  container.BindInterfacesTo<PylonSessionService>().AsSingle();
  container.BindInterfacesTo<PylonStorageService>().AsSingle();
  container.BindInterfacesTo<PylonLiveOpsCalendar>().AsSingle();
  auto session = std::dynamic_pointer_cast<PylonSessionService>(container.Resolve<ISessionProvider>());
  auto storage = std::dynamic_pointer_cast<PylonStorageService>(container.Resolve<IStorageProvider>());
  auto calendar = std::dynamic_pointer_cast<PylonLiveOpsCalendar>(container.Resolve<ILiveOpsCalendarProvider>());
  (void)session->PreLoadInitAsync();
  (void)storage->LoadInitAsync();
  (void)calendar->PostLoadInitAsync();  // its switch unset: ready at once
  // Checked beforehand so that the calendar's later "not ready" can be put down to the clean-up.
  ASSERT_TRUE(calendar->IsReady());
  handler.SetIsLoggedIn(true);
  handler.SetIsLoginInProgress(true);

  handler.CleanUp();  // no asset or configuration service is bound
  EXPECT_FALSE(handler.IsSessionLoggedIn());
  EXPECT_FALSE(handler.IsLoginInProgress());
  EXPECT_FALSE(session->IsReady());
  EXPECT_FALSE(storage->IsReady());
  EXPECT_FALSE(calendar->IsReady());
  EXPECT_EQ(log.MessagesTagged("PylonHandler"), (std::vector<std::string>{"Pylon handle clean up."}));
}

TEST_F(PylonHandlerTest, ReloadCleansUpThenRestartsTheSessionStepFirst) {
  container.Bind<SessionAdapterFactory>().AsSingle();
  container.BindInterfacesTo<PylonSessionService>().AsSingle();
  container.BindInterfacesTo<PylonAssets>().AsSingle();
  auto session = std::dynamic_pointer_cast<PylonSessionService>(container.Resolve<ISessionProvider>());
  auto assets = container.Resolve<IAssetsServiceInitializer>();
  handler.Reload();
  // The order of the two lines shows that the reload announces itself first and then goes through
  // the ordinary clean-up.
  EXPECT_EQ(log.MessagesTagged("PylonHandler"),
            (std::vector<std::string>{"Pylon handle reload.", "Pylon handle clean up."}));
  // No transport here: the session step ran again offline (a new session, no login).
  EXPECT_NO_THROW(session->Get());
  EXPECT_FALSE(session->IsReady());
  // Ready without a login: the asset step counts as finished even when no catalogue could be
  // fetched.
  EXPECT_TRUE(assets->IsReady());
}

TEST_F(PylonHandlerTest, TheRestartRequestReachesOnlySubscribers) {
  // With nobody subscribed the request has no effect, and it is not kept for a later subscriber:
  // the count ends at 1, not 2.
  handler.RestartFromSplashScreen();
  int restarts = 0;
  handler.RestartFromSplashScreenAction() += [&] { ++restarts; };
  handler.RestartFromSplashScreen();
  EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace Corvane::Framework::TeskPylon
