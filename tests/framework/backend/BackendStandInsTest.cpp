/*
 * Exercises the backend services with no server behind them, calling each one directly or
 * resolving it from a container the installer has filled. GoogleTest builds a new fixture for each
 * test, so the engine, log capture and container are not carried over from one to the next.
 * Services report through two channels, return values and log lines, and the configuration test
 * reads both. State such as the server clock hangs on the live engine, so the engine must exist
 * before a service is used.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/storage/Preferences.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/ServerRequestHandler.h"
#include "framework/backend/Session.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "framework/backend/installer/TeskPylonInstaller.h"
#include "framework/privacy/PrivacyProvider.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace backend_stand_ins_test {

using Json = engine::ordered_json;

struct Entry {
  int value = 0;
  static constexpr auto JsonMembers() { return std::tuple{engine::JsonMember("value", &Entry::value)}; }
};

// The injected logger, straight to TeskLog.
class TestDebugAdapter : public IDebugAdapter {
 public:
  void Log(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::Log(tag, message); }
  void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogWarning(tag, message); }
  void LogError(const TeskLogValue& tag, const TeskLogValue& message) override { TeskLog::LogError(tag, message); }
};

class BackendStandInsTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the log capture and container and destroyed after
  // them.
  engine::Engine engine;
  testing::TeskLogCapture log;
  engine::di::Container container;
  std::shared_ptr<IDebugAdapter> debug = std::make_shared<TestDebugAdapter>();
};

TEST_F(BackendStandInsTest, TheInstallerBindsEachServiceOnceUnderItsInterfaces) {
  // PylonHandler takes an IDebugAdapter in its constructor, so the logger is bound before anything
  // is resolved.
  container.Bind<IDebugAdapter>().FromInstance(debug);
  container.Install<TeskPylonInstaller>();

  auto session = container.Resolve<ISessionProvider>();
  // dynamic_cast to void* gives the address of the most derived object. Two interface pointers
  // into one object can differ as raw addresses, so this is what proves both interfaces share a
  // single instance.
  EXPECT_EQ(dynamic_cast<void*>(container.Resolve<ISessionInitializer>().get()), dynamic_cast<void*>(session.get()));
  EXPECT_TRUE(container.HasBinding<SessionAdapterFactory>());
  EXPECT_FALSE(container.HasBinding<PylonSessionService>());
  EXPECT_EQ(dynamic_cast<void*>(container.Resolve<IAppConfigurationInitializer>().get()),
            dynamic_cast<void*>(container.Resolve<IAppConfigurationProvider>().get()));

  // The step and disposal order the start-up relies on.
  std::vector<std::string> disposables;
  for (const auto& d : container.ResolveAll<ITeskFrameworkDisposable>()) {
    // The reference cast throws std::bad_cast if a disposable is not also an initializable, which
    // fails the test. The comparison that follows pins order as well as membership.
    disposables.push_back(dynamic_cast<ITeskFrameworkInitializable&>(*d).GetClassName());
  }
  EXPECT_EQ(disposables, (std::vector<std::string>{"PrivacyProvider", "PylonHandler", "PylonAnalyticsService",
                                                   "PylonLiveOpsCalendar"}));
  auto addons = container.ResolveAll<ITeskFrameworkAddonInitializable>();
  ASSERT_EQ(addons.size(), 1u);
  EXPECT_EQ(addons[0]->GetClassName(), "PylonLiveOpsCalendar");
  EXPECT_TRUE(container.HasBinding<IPylonHandlerProvider>());
  EXPECT_TRUE(container.HasBinding<IAssetsServiceInitializer>());
  EXPECT_TRUE(container.HasBinding<IStorageServiceInitializer>());
  EXPECT_TRUE(container.HasBinding<IStorageProvider>());
  EXPECT_TRUE(container.HasBinding<ILiveOpsCalendarProvider>());
}

TEST_F(BackendStandInsTest, StepsBecomeReadyInTheirPhase) {
  PylonHandler handler(container, debug);
  PylonAppConfiguration configuration;
  PylonLiveOpsCalendar calendar;  // its remote switch unset: off
  const std::vector<std::pair<ITeskFrameworkInitializable*, InitializationPhase>> steps = {
      {&handler, InitializationPhase::PreLoad}, {&configuration, InitializationPhase::PreLoad},
      {&calendar, InitializationPhase::PostLoad},
  };
  for (const auto& [step, phase] : steps) {
    EXPECT_FALSE(step->IsReady()) << step->GetClassName();
    // Calls just the phase method named in the row. No frames are run in this test, so each step
    // has to finish inside that call.
    auto run = phase == InitializationPhase::PreLoad ? step->PreLoadInitAsync()
               : phase == InitializationPhase::Load  ? step->LoadInitAsync()
                                                     : step->PostLoadInitAsync();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(step->IsReady()) << step->GetClassName();
  }
  // Disposing twice is allowed: the handler counts both calls and stays not ready.
  handler.Dispose();
  handler.Dispose();
  calendar.Dispose();
  EXPECT_FALSE(handler.IsReady());
  EXPECT_FALSE(calendar.IsReady());
  EXPECT_EQ(handler.DisposeCount(), 2);
}

TEST_F(BackendStandInsTest, GetConfigLogsWhyItHasNothing) {
  PylonAppConfiguration configuration;
  EXPECT_EQ(configuration.GetConfig<Entry>("A"), nullptr);
  // Covers the shapes an entry can have: A is an object, B is text holding JSON, C is null and D
  // is a bare number that cannot fill an Entry.
  configuration.SetConfiguration(Json{{"A", {{"value", 3}}}, {"B", "{\"value\": 4}"}, {"C", nullptr}, {"D", 7}},
                                 AppConfigStatus::Cached);
  EXPECT_EQ(configuration.GetConfig<Entry>("A")->value, 3);
  EXPECT_EQ(configuration.GetConfig<Entry>("B")->value, 4);
  EXPECT_EQ(configuration.GetConfig<Entry>("C"), nullptr);
  EXPECT_EQ(configuration.GetConfig<Entry>("D"), nullptr);
  EXPECT_EQ(configuration.GetConfig<Entry>("E"), nullptr);
  const auto lines = log.MessagesTagged("PylonAppConfiguration");
  // Four reads returned null but only three lines are expected: A before any configuration was
  // set, D and E. The null entry C gives nullptr without a log line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Config dictionary is null when trying to get config 'A'");
  EXPECT_EQ(lines[1].rfind("Error deserializing object for config 'D': ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Config 'E' not found in dictionary");
}

TEST_F(BackendStandInsTest, TheAccountIdComesFromTheLiveSessionElseTheStore) {
  PylonSessionService session;
  EXPECT_EQ(session.GetPylonAccountId(), std::nullopt);
  // The same service object answered nullopt just before, so an earlier miss is not remembered and
  // the stored id is picked up on the next call.
  engine::Preferences::SetString(PylonSessionService::AccountIdKey, "stored");
  EXPECT_EQ(session.GetPylonAccountId(), "stored");
}

TEST_F(BackendStandInsTest, TheHandlerRelaysPausesAndRestartRequests) {
  PylonHandler handler(container, debug);
  handler.RestartFromSplashScreen();  // nobody listens: nothing happens
  int restarts = 0;
  handler.RestartFromSplashScreenAction() += [&] { ++restarts; };
  handler.RestartFromSplashScreen();
  handler.OnApplicationPaused(true);
  handler.OnApplicationPaused(false);
  // Two requests were made after construction, but the first had no listener and is not replayed
  // to a later one, so the count is 1.
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(handler.PauseChanges(), (std::vector<bool>{true, false}));

  ServerRequestHandler runner;
  runner.IsLoggedIn = true;
  runner.Logout();
  EXPECT_FALSE(runner.IsLoggedIn);
}

TEST_F(BackendStandInsTest, TheServerClockIsInWholeSecondsAndBelongsToTheEngine) {
  EXPECT_EQ(Pylon::Session::GetTime(), 0);
  // 1767225600999 ms is 1767225600.999 s. The expected 1767225600 shows the fraction is cut off;
  // rounding would give 1767225601.
  Pylon::Session::SetServerTimeMilliseconds(1767225600999);
  EXPECT_EQ(Pylon::Session::GetTime(), 1767225600);
  {
    // The inner engine takes over as the current one and starts with its own clock at 0. When the
    // scope ends, the outer engine's time is visible again, unchanged.
    engine::Engine other;
    EXPECT_EQ(Pylon::Session::GetTime(), 0);
  }
  EXPECT_EQ(Pylon::Session::GetTime(), 1767225600);
}

TEST_F(BackendStandInsTest, AssetCallbacksCanBeSetAndAddedTo) {
  PylonAssets assets;
  std::vector<std::string> heard;
  assets.OnMetadataLoaded().Set(
      [&](const AssetMetadataMap& map) { heard.push_back("set:" + std::to_string(map.size())); });
  auto id = assets.OnMetadataLoaded().Add([&](const AssetMetadataMap&) { heard.push_back("added"); });
  AssetMetadataMap map{{"a", Pylon::Assets::Info{"a", "h", "u", 10, 0}}};
  assets.OnMetadataLoaded().Invoke(map);
  // Removing by id drops only the added callback; the one given to Set stays. The first Invoke
  // therefore records "set:1" and "added", the second just "set:1".
  assets.OnMetadataLoaded().Remove(id);
  assets.OnMetadataLoaded().Invoke(map);
  EXPECT_EQ(heard, (std::vector<std::string>{"set:1", "added", "set:1"}));
}

}  // namespace backend_stand_ins_test
}  // namespace Corvane::Framework::TeskPylon
