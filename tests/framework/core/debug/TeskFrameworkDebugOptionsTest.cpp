/*
 * Runs the debug actions against a framework that is composed and started for each test. The
 * options are one shared object per engine and reach the services through the gateway handed to
 * Inject, so set-up composes, starts and then injects. A test calls an action and looks for its
 * effect elsewhere: in a service's log lines, the recorded ad requests, the clipboard, the
 * preferences or the notification lists. The tests at the end do without the composition and cover
 * the life of the shared object and actions that have no service to reach.
 */
#include "framework/core/debug/TeskFrameworkDebugOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "framework/services/NotificationProvider.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedAds.h"
#include "tests/support/framework/TeskLogCapture.h"
#include "tests/support/template/QuietGateway.h"

namespace Corvane::Framework {
namespace tesk_framework_debug_options_test {

using Strings = std::vector<std::string>;
constexpr const char* kTag = "TeskFrameworkDebugOptions";
// Taken from the session service, so that the tests fill the same preference under which the
// service keeps the account id.
constexpr const char* kAccountKey = TeskPylon::PylonSessionService::AccountIdKey;

// Stream-buffer iterators take the characters as they are, without skipping white space. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TeskFrameworkDebugOptionsTest : public ::testing::Test, protected testing::FrameworkComposition {
 protected:
  void SetUp() override {
    Compose();
    Start();
    options().Inject(Gateway());
  }
  // Looks the instance up on each call instead of holding a reference, because the instance
  // belongs to the current engine.
  static TeskFrameworkDebugOptions& options() { return TeskFrameworkDebugOptions::Instance(); }
  // Asks for the service by its interface and returns it as the concrete class, whose lists of
  // pending and queued notifications the tests read.
  std::shared_ptr<Services::NotificationProvider> Notifications() {
    return Get<Services::NotificationProvider, Services::INotificationProvider>();
  }
  // The notification service starts in the post-load phase, after the main scene's load.
  void RunPostLoad() {
    // Fires the signal by hand in place of a real scene load. The frames that follow give the
    // service's start time to finish, and the check after them stops a test that would otherwise
    // run with a service that is not ready.
    container.Resolve<engine::di::SignalBus>()->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
    engine.RunFrames(2);
    ASSERT_TRUE(Notifications()->IsReady());
  }
  testing::TeskLogCapture log;
};

TEST_F(TeskFrameworkDebugOptionsTest, EachAdActionReachesItsOperationOfTheAdService) {
  struct Case {
    std::function<void(TeskFrameworkDebugOptions&)> action;
    Strings said;      // the service's lines for that operation
    Strings requests;  // the shows asked for
  };
  const Case cases[] = {
      {&TeskFrameworkDebugOptions::ShowBanner, {"Banner will show after PlaceholderAdService  init"}, {}},
      {&TeskFrameworkDebugOptions::HideBanner, {"Banner will no longer show after PlaceholderAdService init"}, {}},
      // The forced shows are no requests: they skip the switches and the pacing.
      {&TeskFrameworkDebugOptions::ShowInterstitial, {"Interstitial ad is not loaded yet."}, {}},
      {&TeskFrameworkDebugOptions::ShowAppOpen, {"App open ad is not loaded yet."}, {}},
      {&TeskFrameworkDebugOptions::ShowRewarded, {"Rewarded video ad is not loaded yet."}, {"ShowRewarded()"}},
      {&TeskFrameworkDebugOptions::ShowPortfolio,
       {"Portfolio ad is not loaded yet."},
       {"ShowPortfolio(PortfolioPromo.Default)"}},
      // The debuggers are the mediation's; the service itself has none.
      {&TeskFrameworkDebugOptions::ShowMediationDebugger, {}, {}},
      {&TeskFrameworkDebugOptions::ShowCreativeDebugger, {}, {}},
  };
  for (const auto& c : cases) {
    // What the ad service (the placeholder, whose SDK never starts) says.
    const auto before = log.MessagesTagged("PlaceholderAdService").size();
    // Log and request record keep growing over the loop, so their sizes before the action mark
    // where its own entries begin. Without these marks the later cases would also be compared with
    // what the earlier ones left behind.
    const auto requestsBefore = testing::AdRequestCalls().size();
    c.action(options());
    const auto said = log.MessagesTagged("PlaceholderAdService");
    EXPECT_EQ(Strings(said.begin() + static_cast<std::ptrdiff_t>(before), said.end()), c.said);
    const auto requests = testing::AdRequestCalls();
    EXPECT_EQ(Strings(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore), requests.end()), c.requests);
  }
}

TEST_F(TeskFrameworkDebugOptionsTest, PortfolioNameIsThePlacementOfTheNextPortfolio) {
  EXPECT_EQ(options().PortfolioName(), "PortfolioPromo.Default");
  // The name stays in the options, and ShowPortfolio passes on the one set last as its placement.
  // The request therefore names PortfolioPromo.Winter, not the default.
  options().SetPortfolioName("PortfolioPromo.Winter");
  options().ShowPortfolio();
  EXPECT_EQ(testing::AdRequestCalls().back(), "ShowPortfolio(PortfolioPromo.Winter)");
}

TEST_F(TeskFrameworkDebugOptionsTest, SkipSwitchesReadAndWriteTheAdService) {
  options().SetIsRewardedSkipped(true);
  EXPECT_TRUE(Ad()->IsRewardedSkipped());
  EXPECT_FALSE(Ad()->IsInterstitialSkipped());
  options().SetIsInterstitialSkipped(true);
  // Turning one switch off must leave the other as it was: the interstitial switch set just before
  // has to be still on.
  options().SetIsRewardedSkipped(false);
  EXPECT_TRUE(Ad()->IsInterstitialSkipped());
  EXPECT_FALSE(options().IsRewardedSkipped());
  // This time the change is made on the service, and the options have to show it. They would give
  // the old answer if they kept a copy of their own.
  Ad()->SetIsRewardedSkipped(true);
  EXPECT_TRUE(options().IsRewardedSkipped());
  EXPECT_TRUE(options().IsInterstitialSkipped());
}

TEST_F(TeskFrameworkDebugOptionsTest, GetPylonAccountIdCopiesTheIdAndLogsIt) {
  // The id is stored after the start-up and still comes back from the action, so the action has to
  // read the preference when it is called.
  engine::Preferences::SetString(kAccountKey, "acc-7781");
  options().GetPylonAccountId();
  EXPECT_EQ(engine::Clipboard::GetText(), "acc-7781");
  EXPECT_EQ(log.MessagesTagged(kTag),
            Strings{"Pylon account id copied to clipboard successfully!\nPylon Account Id: acc-7781"});
}

TEST_F(TeskFrameworkDebugOptionsTest, ClearSaveGameDataKeepsTheAccountAndClearSaveAllDataDoesNot) {
  struct Case {
    std::function<void(TeskFrameworkDebugOptions&)> action;
    bool accountKept;
    std::string line;
  };
  const Case cases[] = {
      {&TeskFrameworkDebugOptions::ClearSaveGameData, true, "Game data cleared successfully!"},
      {&TeskFrameworkDebugOptions::ClearSaveAllData, false, "Save data cleared successfully!"},
  };
  for (const auto& c : cases) {
    // Both cases run on the same engine. The log is emptied and the keys are written again,
    // because the case before has already removed them.
    log.lines.clear();
    engine::Preferences::SetString(kAccountKey, "acc-7781");
    engine::Preferences::SetString("PylonRegistry", "sealed");
    engine::Preferences::SetInt("Tesk.Some.Game.Key", 5);
    engine::Preferences::SetInt(TeskFrameworkData::SessionCountKey, 3);
    c.action(options());
    EXPECT_FALSE(engine::Preferences::HasKey("Tesk.Some.Game.Key"));
    EXPECT_FALSE(engine::Preferences::HasKey(TeskFrameworkData::SessionCountKey));
    EXPECT_EQ(engine::Preferences::HasKey(kAccountKey), c.accountKept);
    // This entry shares the fate of the account id: the game clear keeps both, and the full clear
    // removes both.
    EXPECT_EQ(engine::Preferences::HasKey("PylonRegistry"), c.accountKept);
    if (c.accountKept) {
      EXPECT_EQ(engine::Preferences::GetString(kAccountKey), "acc-7781");
    }
    EXPECT_EQ(log.MessagesTagged(kTag), Strings{c.line});
    // The store was saved: the file holds the clear.
    const std::string file = ReadFile(engine.PersistentDataPath() / engine::PreferenceStore::kFileName);
    EXPECT_EQ(file.find("Tesk.Some.Game.Key"), std::string::npos);
    // Searches the raw file instead of asking the store, so it is the disk that is checked and not
    // the values in memory. The id has to be found exactly when the account is kept.
    EXPECT_EQ(file.find("acc-7781") != std::string::npos, c.accountKept);
  }
}

TEST_F(TeskFrameworkDebugOptionsTest, TestNotificationSchedulesTwoOnceGranted) {
  RunPostLoad();
  // Read before the action, because the frames run afterwards may move the engine's clock and the
  // delivery time is compared exactly: this moment plus five seconds.
  const auto now = std::chrono::microseconds(engine.LocalNowUs());
  options().TestNotification();
  engine.RunFrames(2);
  // The two notifications go different ways. The one with a fixed delivery time is pending at
  // once, and the one counted from the move to the background waits in the queue list, so each
  // list has to hold one.
  ASSERT_EQ(Notifications()->PendingNotifications().size(), 1u);
  ASSERT_EQ(Notifications()->QueueNotifications().size(), 1u);
  const auto& first = *Notifications()->PendingNotifications()[0]->Notification;
  EXPECT_EQ(first.Title(), "Test Notification #1");
  EXPECT_EQ(first.Body(), "This notification should appear in 5 seconds.");
  EXPECT_EQ(first.DeliveryTime(), now + std::chrono::seconds(5));
  EXPECT_TRUE(first.AutoClear());
  EXPECT_EQ(first.Tag(), "TestNotificationImmediate");
  const auto& second = *Notifications()->QueueNotifications()[0]->Notification;
  EXPECT_EQ(second.Title(), "Test Notification #2 (Queue Mode)");
  EXPECT_EQ(second.Body(), "This will appear 15 seconds after the app has gone to background.");
  EXPECT_EQ(second.AfterTime(), std::chrono::microseconds(std::chrono::seconds(15)));
  EXPECT_TRUE(second.AutoClear());
  EXPECT_EQ(second.Tag(), "TestNotificationQueued");
  EXPECT_EQ(log.MessagesTagged(kTag),
            (Strings{"Notification permission granted. Scheduling test notifications...",
                     "Successfully created two test notifications:\n  #1 ~5 seconds from now (foreground or "
                     "background)\n  #2 ~15 seconds after the app is minimized."}));
}

TEST_F(TeskFrameworkDebugOptionsTest, TestNotificationBeforeTheServiceIsReadyFailsAndSchedulesNothing) {
  // RunPostLoad is not called, so the service is not ready. The permission is granted all the same
  // and its line is logged, but the run ends before the line that reports success.
  options().TestNotification();
  engine.RunFrames(2);
  EXPECT_TRUE(Notifications()->PendingNotifications().empty());
  EXPECT_TRUE(Notifications()->QueueNotifications().empty());
  EXPECT_EQ(log.MessagesTagged(kTag), Strings{"Notification permission granted. Scheduling test notifications..."});
}

// The service as a platform that refuses the permission would answer.
class DebugOptionsRefusingNotifications : public Services::NotificationProvider {
 public:
  using NotificationProvider::NotificationProvider;
  // Answers false without waiting for anything. The rest is the ordinary service, so a
  // notification created in spite of the refusal would still turn up in its lists.
  engine::Task<bool> RequestAuthorization() override { co_return false; }
};

class TeskFrameworkDebugOptionsRefusedTest : public TeskFrameworkDebugOptionsTest {
 protected:
  void SetUp() override {
    Compose([](engine::di::Container& c) {
      // The rebinding is done in the hook of Compose, ahead of Start. The three interfaces are
      // rebound together as a single object; one left out would still lead to the ordinary
      // provider.
      c.Rebind<Services::INotificationProvider, Services::INotificationInitializer, ITeskFrameworkDisposable>()
          .To<DebugOptionsRefusingNotifications>()
          .AsSingle();
    });
    Start();
    options().Inject(Gateway());
  }
};

TEST_F(TeskFrameworkDebugOptionsRefusedTest, TestNotificationRefusedCreatesNone) {
  // Makes the service ready first, so that empty lists come from the refusal and not from a start
  // that has yet to happen.
  RunPostLoad();
  options().TestNotification();
  engine.RunFrames(2);
  EXPECT_TRUE(Notifications()->PendingNotifications().empty());
  EXPECT_TRUE(Notifications()->QueueNotifications().empty());
  EXPECT_EQ(log.MessagesTagged(kTag),
            Strings{"Notification permission was not granted. Test notifications won't be scheduled."});
}

TEST_F(TeskFrameworkDebugOptionsTest, RestartRestartsTheFramework) {
  int before = 0;
  Gateway()->OnBeforeRestart() += [&] { ++before; };
  options().Restart();
  EXPECT_EQ(before, 1);
  // One event belongs to the start in SetUp and the second to the restart, so a count of 2 shows
  // that the framework went through its loading again.
  EXPECT_EQ(Events("sdk_loading_event"), 2u);
  EXPECT_TRUE(Gateway()->IsReady());
}

TEST(TeskFrameworkDebugOptions, IsOneInstancePerEngine) {
  {
    engine::Engine engine;
    auto& first = TeskFrameworkDebugOptions::Instance();
    EXPECT_EQ(&first, &TeskFrameworkDebugOptions::Instance());
    // Leaves a mark on the first engine's instance, which must be gone once the block has ended
    // that engine's life.
    first.SetPortfolioName("changed");
  }
  // The second engine gets a fresh instance with the default name and no gateway, although nothing
  // in the test resets it.
  engine::Engine engine;
  EXPECT_EQ(TeskFrameworkDebugOptions::Instance().PortfolioName(), "PortfolioPromo.Default");
  EXPECT_EQ(TeskFrameworkDebugOptions::Instance().Gateway(), nullptr);
}

TEST(TeskFrameworkDebugOptions, AnActionWithoutItsServiceFailsInsteadOfCrashing) {
  engine::Engine engine;
  auto& options = TeskFrameworkDebugOptions::Instance();
  // Nothing was injected, so there is no gateway to go through. The action has to report this with
  // an exception and not go through a null pointer.
  EXPECT_THROW(options.ShowBanner(), engine::InvalidOperationException);
  EXPECT_THROW(options.Restart(), engine::InvalidOperationException);
  options.Inject(std::make_shared<Corvane::testing::QuietGateway>());  // no services at all
  EXPECT_THROW(options.ShowBanner(), engine::InvalidOperationException);
  EXPECT_THROW(options.GetPylonAccountId(), engine::InvalidOperationException);
  // Calls the asynchronous form, because its failure comes back with the task: Result() hands the
  // exception to the caller.
  EXPECT_THROW(options.TestNotificationAsync().Result(), engine::InvalidOperationException);
  // The account id action failed above, and it must not have put anything on the clipboard before
  // it threw.
  EXPECT_TRUE(engine::Clipboard::History().empty());
}

}  // namespace tesk_framework_debug_options_test
}  // namespace Corvane::Framework
