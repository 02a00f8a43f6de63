/*
 * Checks how ad notifications become a one-shot analytics event: the service counts interstitial
 * and rewarded notifications, compares them with the authored thresholds and the days since the
 * first start, and sends the event at most once. Ad requests or directly raised events go in, and
 * the recorded analytics, the counters and the stored preferences are read back. Counters and the
 * sent mark live in the preferences, so they outlast the service object. The last test replaces
 * the placeholder ads with the mediation adapter to show where three notifications per
 * interstitial come from.
 */
#include "template/core/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/MediationRig.h"

namespace Corvane {
namespace analytics_service_test {

// Also part of the preference keys under which the event's counters are stored.
constexpr const char* kAnalyticsEventName = "ads_milestone";
constexpr std::int64_t kAnalyticsDaySeconds = 86'400;

// The framework as the game composes it (placeholder ads, recording analytics) and the
// service in a scene, its duration-based event authored as given.
struct AnalyticsRig {
  // The framework is composed and started first because the service takes its gateway in
  // Construct. The thresholds are set in the same callback, so each test fixes them when it builds
  // the rig.
  AnalyticsRig(std::int32_t interstitials, std::int32_t rewarded, std::int32_t days, std::string name = kAnalyticsEventName) {
    fw.Compose();
    fw.Start();
    auto& object = engine::GameObject::Create("AnalyticsService");
    service = &object.AddComponent<AnalyticsService>([&](AnalyticsService& s) {
      s.Construct(fw.Gateway());
      s.andDurationBasedImpressionEvent.eventName = name;
      s.andDurationBasedImpressionEvent.interstitialCount = interstitials;
      s.andDurationBasedImpressionEvent.rewardedCount = rewarded;
      s.andDurationBasedImpressionEvent.dayCount = days;
    });
  }
  /// The first start that many days ago; none for nullopt.
  void FirstOpenDaysAgo(std::optional<int> days) {
    // Removing the key gives the state of an installation with no recorded first start.
    if (!days) {
      engine::Preferences::DeleteKey(AnalyticsService::FirstOpenDateKey);
      return;
    }
    // The clock counts microseconds and the preference holds whole seconds, kept as decimal text.
    const std::int64_t now = fw.engine.UtcNowUs() / 1'000'000;
    // For 3 days this stores now - 259200. The day constant is 64 bits wide, so the product is
    // too.
    engine::Preferences::SetString(AnalyticsService::FirstOpenDateKey, std::to_string(now - *days * kAnalyticsDaySeconds));
  }
  /// Refused with the placeholder ads, each request still notifies once.
  void RequestInterstitial() { fw.Ad()->ShowInterstitial("levelcomplete", false, std::nullopt).Forget(); }
  void RequestRewarded() { fw.Ad()->ShowRewarded("revive", std::nullopt).Forget(); }
  std::size_t Sent(const std::string& name = kAnalyticsEventName) const { return fw.Events(name); }

  // Owns the engine and the services; the pointer below refers into its scene.
  Framework::testing::FrameworkComposition fw;
  // Not owned, and dangling once a test destroys the service's object.
  AnalyticsService* service = nullptr;
};

// Each case sends its interstitials first and its rewarded requests after them, against a
// threshold of 4 interstitials. With 4 and 1 requests and a rewarded threshold of 1, the fourth
// leaves the event unsent and the fifth sends it.
TEST(AnalyticsService, TheOneShotEventIsSentWhenTheCountersAndTheDayLimitAllow) {
  struct Case {
    const char* name;
    std::optional<int> firstOpenDaysAgo;
    std::int32_t dayCount;
    std::int32_t rewardedCount;
    int interstitials;
    int rewarded;
    bool sentAtTheLast;  // and not one notification earlier
  };
  // The day limit is inclusive: day 2 passes a limit of 2 and day 3 does not. Without a first
  // start the day reads -1, which still passes a limit of -1. Both thresholds have to be met, so 6
  // interstitials do not make up for a missing rewarded one.
  const Case cases[] = {
      {"day 0", 0, 2, 0, 4, 0, true},
      {"day 2, the last allowed", 2, 2, 0, 4, 0, true},
      {"day 3, too late", 3, 2, 0, 4, 0, false},
      {"day 30, too late", 30, 2, 0, 8, 0, false},
      {"no first open reads day -1", std::nullopt, -1, 0, 4, 0, true},
      {"a rewarded one still missing", 0, 2, 1, 6, 0, false},
      {"the rewarded one comes last", 0, 2, 1, 4, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A rig for each case, because the sent mark and the counters are stored: the counts expected
    // below are those of this case alone.
    AnalyticsRig rig(4, c.rewardedCount, c.dayCount);
    rig.FirstOpenDaysAgo(c.firstOpenDaysAgo);
    const int total = c.interstitials + c.rewarded;
    for (int i = 0; i < total; ++i) {
      // Looked at just before the last request, so an event sent too early fails here rather than
      // passing as the one expected below.
      if (i == total - 1) {
        EXPECT_EQ(rig.Sent(), 0u) << "sent before the last notification";
      }
      if (i < c.interstitials) {
        rig.RequestInterstitial();
      } else {
        rig.RequestRewarded();
      }
    }
    EXPECT_EQ(rig.Sent(), c.sentAtTheLast ? 1u : 0u);
    EXPECT_EQ(rig.service->andDurationBasedImpressionEvent.InterstitialCounter(), c.interstitials);
    EXPECT_EQ(rig.service->andDurationBasedImpressionEvent.RewardedCounter(), c.rewarded);
  }
}

// The threshold is 1, so the first request sends the event and the second only counts. The sent
// mark and the count of 2 are then picked up by a second service.
TEST(AnalyticsService, TheEventIsSentOncePerInstallation) {
  AnalyticsRig rig(1, 0, 2);
  rig.RequestInterstitial();
  rig.RequestInterstitial();
  EXPECT_EQ(rig.Sent(), 1u);
  // The next run's service, over the same preferences.
  engine::Object::DestroyImmediate(rig.service->gameObject());
  // The rig's own pointer is dead from here on, so the new service is kept in its own reference.
  auto& again = engine::GameObject::Create("AnalyticsService").AddComponent<AnalyticsService>([&](AnalyticsService& s) {
    s.Construct(rig.fw.Gateway());
    s.andDurationBasedImpressionEvent.eventName = kAnalyticsEventName;
    s.andDurationBasedImpressionEvent.interstitialCount = 1;
    s.andDurationBasedImpressionEvent.dayCount = 2;
  });
  // The third notification is above the threshold again, but the stored mark keeps the event from
  // going out a second time.
  rig.RequestInterstitial();
  EXPECT_EQ(rig.Sent(), 1u);
  // The counters go on counting.
  EXPECT_EQ(again.andDurationBasedImpressionEvent.InterstitialCounter(), 3);
}

// The event is marked as sent once its threshold is reached, even though IsValid() is false.
TEST(AnalyticsService, AnEventWithoutANameSendsNothingButCountsAsSent) {
  AnalyticsRig rig(1, 0, 2, "");
  rig.RequestInterstitial();
  EXPECT_TRUE(rig.service->andDurationBasedImpressionEvent.HasEventSent());
  EXPECT_FALSE(rig.service->andDurationBasedImpressionEvent.IsValid());
  EXPECT_EQ(engine::Preferences::GetInt("Tesk.Analytics.CustomEvents.", 0), 1);
}

// The mediation adapter reports one interstitial shown to the end three times (displayed,
// completed, dismissed); here the ad service's event is raised as it will be.
TEST(AnalyticsService, EveryNotificationOfOneInterstitialCountsWhateverItsFlag) {
  // A threshold of 99 keeps the event from being sent, so only the counting is seen.
  AnalyticsRig rig(99, 0, 2);
  // The event belongs to the ad service, not to the analytics service, so it can still be raised
  // after that one is destroyed.
  auto& shown = rig.fw.Gateway()->Services().Ad()->OnInterstitialShown();
  for (bool flag : {true, true, false}) shown.Invoke(flag);
  EXPECT_EQ(rig.service->andDurationBasedImpressionEvent.InterstitialCounter(), 3);
  EXPECT_EQ(engine::Preferences::GetInt(std::string("Tesk.Analytics.CustomEvents.") + kAnalyticsEventName +
                                            ".InterstitialCounter",
                                        0),
            3);
  // Gone with its object, the service hears no more.
  engine::Object::DestroyImmediate(rig.service->gameObject());
  // The result is read from the preferences because the service's own counter went with its
  // object.
  shown.Invoke(true);
  EXPECT_EQ(engine::Preferences::GetInt(std::string("Tesk.Analytics.CustomEvents.") + kAnalyticsEventName +
                                            ".InterstitialCounter",
                                        0),
            3);
}

// What the raised events above stand for: the mediation adapter's one interstitial, shown to its
// end, notifies three times.
TEST(AnalyticsService, WithTheMediationAdapterOneInterstitialAddsThreeToTheInterstitialCounter) {
  // Sets the delays and the level requirement to zero, so the first interstitial is not held back
  // by them.
  const engine::ordered_json interstitialAtOnce = {{"timeBeforeFirstInterstitial", 0},
                                                   {"levelsBeforeFirstInterstitial", 0},
                                                   {"delayBetweenRewardedVideoAndInterstitial", 0}};
  constexpr double kPreloaded = 3;
  Framework::testing::MediationRig rig(Framework::testing::MediationRigSettings(), interstitialAtOnce);
  rig.fw.engine.RunFor(kPreloaded);
  auto& service = engine::GameObject::Create("AnalyticsService").AddComponent<AnalyticsService>([&](AnalyticsService& s) {
    s.Construct(rig.fw.Gateway());
    s.andDurationBasedImpressionEvent.eventName = kAnalyticsEventName;
    s.andDurationBasedImpressionEvent.interstitialCount = 99;
    s.andDurationBasedImpressionEvent.dayCount = 2;
  });
  auto shown = rig.Service()->ShowInterstitial("levelcomplete", false, std::nullopt);
  // A default outcome is read for its durations, so the wait follows the adapter's defaults
  // instead of repeating their numbers.
  const Framework::Ads::Mediation::ShowOutcome outcome;
  // Runs past confirming and watching with half a second to spare, so the dismissal is counted as
  // well.
  rig.fw.engine.RunFor(outcome.confirmSeconds + outcome.watchSeconds + 0.5);
  // An assertion, since the result may be read only from a finished task.
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(service.andDurationBasedImpressionEvent.InterstitialCounter(), 3);
}

}  // namespace analytics_service_test
}  // namespace Corvane
