// The mediation units' show attempts and preloads against the stand-in SDK, through the ad
// service of the mediation adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "tests/support/framework/MediationRig.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads::Mediation {
namespace show_attempts_test {

using Framework::testing::MediationRig;
using Ids = Framework::testing::MediationRigIds;

// The SDK's defaults and the units' fixed waits.
constexpr double kLoad = LoadOutcome{}.seconds;
constexpr double kPreloadWait = 1;
constexpr double kSecondShowWait = 1;
constexpr double kThirdShowWait = 2;
constexpr double kLateConfirmation = 4;
// Time enough for every constructor and first preload to have loaded.
constexpr double kSettle = 2 * (kPreloadWait + kLoad);
// Waits are counted in whole frames: a chain of them may end a frame or two off the exact sum.
constexpr double kFrameSlack = 3 * engine::kDefaultDelta;

enum class Confirmation { HalfSecond, FourSeconds, Never };

struct ShowAttemptCase {
  AdFormat format;
  Confirmation confirmation;
  std::vector<double> showsAt;  // seconds after the request
  int timeoutEvents;
  int shownTrue;                // the service's shown event raised with true
  std::optional<bool> result;   // the service's show; none: still open
};

std::ostream& operator<<(std::ostream& out, const ShowAttemptCase& c) {
  const char* confirmation = c.confirmation == Confirmation::HalfSecond   ? "0.5s"
                             : c.confirmation == Confirmation::FourSeconds ? "4s"
                                                                           : "never";
  return out << FormatText(c.format) << " confirmed " << confirmation;
}

std::string CaseName(const ::testing::TestParamInfo<ShowAttemptCase>& info) {
  const char* confirmation = info.param.confirmation == Confirmation::HalfSecond   ? "HalfSecond"
                             : info.param.confirmation == Confirmation::FourSeconds ? "FourSeconds"
                                                                                    : "Never";
  return std::string(FormatText(info.param.format)) + "_" + confirmation;
}

class ShowAttempts : public ::testing::TestWithParam<ShowAttemptCase> {};

TEST_P(ShowAttempts, AskTheSdkAsOftenAsTheConfirmationNeedsAndEndTheShowAsItEnds) {
  const auto& c = GetParam();
  MediationRig rig;
  auto& sdk = rig.Sdk();
  ShowOutcome outcome;
  if (c.confirmation == Confirmation::Never) {
    outcome.ending = ShowEnding::Unconfirmed;
    sdk.defaultShow = outcome;
  } else {
    outcome.confirmSeconds = c.confirmation == Confirmation::HalfSecond ? 0.5 : kLateConfirmation;
    sdk.showScript.push_back(outcome);
  }
  rig.fw.engine.RunFor(kSettle);
  auto service = rig.Service();
  ASSERT_NE(service, nullptr);
  int shownTrue = 0;
  auto& shownEvent = c.format == AdFormat::Interstitial ? service->OnInterstitialShown()
                     : c.format == AdFormat::Rewarded   ? service->OnRewardedShown()
                                                        : service->OnAppOpenShown();
  shownEvent += [&shownTrue](bool shown) { shownTrue += shown ? 1 : 0; };
  const double requestedAt = rig.Now();
  auto shown = c.format == AdFormat::Interstitial ? service->ForceToShowInterstitial()
               : c.format == AdFormat::Rewarded   ? service->ShowRewarded("level_gift")
                                                  : service->ForceToShowAppOpen();
  rig.fw.engine.RunFor(12);

  std::vector<double> showsAt;
  for (const auto& call : rig.SdkCalls(std::string("ShowAd(") + FormatText(c.format))) {
    showsAt.push_back(call.seconds - requestedAt);
  }
  ASSERT_EQ(showsAt.size(), c.showsAt.size());
  for (std::size_t i = 0; i < showsAt.size(); ++i) EXPECT_NEAR(showsAt[i], c.showsAt[i], kFrameSlack) << i;
  const char* timeoutName = c.format == AdFormat::Rewarded ? "RewardedShowTimeout" : "InterstitialShowTimeout";
  const auto timeouts = rig.fw.analytics->EventsNamed(timeoutName);
  EXPECT_EQ(static_cast<int>(timeouts.size()), c.timeoutEvents);
  if (c.timeoutEvents > 0) {
    std::ostringstream parameters;
    parameters << timeouts.front().Parameters;
    const std::string unit = c.format == AdFormat::Rewarded ? Ids::Rewarded : Ids::Interstitial;
    const std::string placement = c.format == AdFormat::Rewarded ? "level_gift" : "forced";
    EXPECT_EQ(parameters.str(), "{AdUnit: \"" + unit + "\", Placement: \"" + placement + "\"}");
  }
  EXPECT_EQ(shownTrue, c.shownTrue);
  ASSERT_EQ(shown.IsCompleted(), c.result.has_value());
  if (c.result) {
    EXPECT_EQ(shown.Result(), *c.result);
  }
}

// An unconfirmed app-open attempt fails at 3 s; the next finds the ad used up and preloads, the
// third finds the preloaded ad and shows it.
constexpr double kThirdAttempt = ShowConfirmationSeconds + kSecondShowWait + kThirdShowWait;

INSTANTIATE_TEST_SUITE_P(
    EachFormat, ShowAttempts,
    ::testing::Values(
        ShowAttemptCase{AdFormat::Interstitial, Confirmation::HalfSecond, {0}, 0, 1, true},
        ShowAttemptCase{AdFormat::Interstitial, Confirmation::FourSeconds, {0}, 1, 1, true},
        ShowAttemptCase{AdFormat::Interstitial, Confirmation::Never, {0}, 1, 0, std::nullopt},
        // The rewarded show's own end raises true once more: the reward was earned.
        ShowAttemptCase{AdFormat::Rewarded, Confirmation::HalfSecond, {0}, 0, 2, true},
        ShowAttemptCase{AdFormat::Rewarded, Confirmation::FourSeconds, {0}, 1, 2, true},
        ShowAttemptCase{AdFormat::Rewarded, Confirmation::Never, {0}, 1, 0, std::nullopt},
        ShowAttemptCase{AdFormat::AppOpen, Confirmation::HalfSecond, {0}, 0, 1, true},
        // The late display of the first ad and the display of the second each raise true.
        ShowAttemptCase{AdFormat::AppOpen, Confirmation::FourSeconds, {0, kThirdAttempt}, 0, 2, true},
        // All three attempts failed: the show ends with false.
        ShowAttemptCase{AdFormat::AppOpen, Confirmation::Never, {0, kThirdAttempt}, 0, 0, false}),
    CaseName);

TEST(MediationAppOpenRetries, FollowOneAndTwoSecondsAfterTheFailuresPreloadingWhenNoAdIsReady) {
  MediationRig rig;
  ShowOutcome unconfirmed;
  unconfirmed.ending = ShowEnding::Unconfirmed;
  rig.Sdk().defaultShow = unconfirmed;
  rig.fw.engine.RunFor(kSettle);
  Framework::testing::TeskLogCapture log;
  const double requestedAt = rig.Now();
  const std::size_t loadsBefore = rig.SdkCalls("LoadAd(APPOPEN").size();
  auto shown = rig.Service()->ForceToShowAppOpen();
  rig.fw.engine.RunFor(kThirdAttempt + ShowConfirmationSeconds + 1);

  const auto notLoaded = log.MessagesTagged("AppOpenAd");
  EXPECT_NE(std::find_if(notLoaded.begin(), notLoaded.end(),
                         [](const std::string& line) {
                           return line.find("Ad not loaded when attempting to show. Triggering preload and retry.") !=
                                  std::string::npos;
                         }),
            notLoaded.end());
  // The second attempt's preload asks for an ad after its own 1 s wait.
  const auto loads = rig.SdkCalls("LoadAd(APPOPEN");
  ASSERT_EQ(loads.size(), loadsBefore + 1);
  EXPECT_NEAR(loads.back().seconds - requestedAt, ShowConfirmationSeconds + kSecondShowWait + kPreloadWait,
              kFrameSlack);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(shown.Result());
  const auto said = log.MessagesTagged("AppOpenAd");
  EXPECT_NE(std::find_if(said.begin(), said.end(),
                         [](const std::string& line) {
                           return line.find("Exceeded maximum retry attempts for ShowAppOpenAd.") != std::string::npos;
                         }),
            said.end());
}

TEST(MediationPreload, RetriesAFailedLoadEverySecondWithoutLimitUntilAnAdLoads) {
  engine::Engine engine;
  auto& sdk = engine.Get<MediationSdk>();
  constexpr int kFailures = 5;  // more than any show's attempts
  for (int i = 0; i < kFailures; ++i) sdk.LoadScript(AdFormat::Interstitial).push_back(LoadOutcome{false, kLoad});
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  MediationInterstitial unit(analytics, Ids::Interstitial, true);
  std::vector<bool> availability;
  unit.OnAvailabilityChanged += [&availability](bool available) { availability.push_back(available); };
  engine.RunFor((kFailures + 1) * (kPreloadWait + kLoad) + 1);

  std::vector<double> loadsAt;
  for (const auto& entry : engine.Get<StandInCallLog>().Entries()) {
    if (entry.call.rfind("LoadAd(INTER", 0) == 0) loadsAt.push_back(static_cast<double>(entry.frame) * engine::kDefaultDelta);
  }
  ASSERT_EQ(loadsAt.size(), static_cast<std::size_t>(kFailures + 1));
  for (int i = 0; i <= kFailures; ++i) {
    EXPECT_NEAR(loadsAt[static_cast<std::size_t>(i)], kPreloadWait + i * (kLoad + kPreloadWait), kFrameSlack * (i + 1))
        << "load " << i;
  }
  EXPECT_TRUE(unit.IsLoaded(""));
  EXPECT_EQ(availability.back(), true);
}

TEST(MediationShowAttempts, AShowWithNoReadyAdPreloadsAndALaterAttemptShowsTheAdThatLoadedMeanwhile) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  MediationRewarded unit(analytics, Ids::Rewarded, false);
  unit.Show("level_gift", std::nullopt);
  engine.RunFor(kSecondShowWait + kThirdShowWait + kFrameSlack);
  std::vector<std::string> calls;
  for (const auto& entry : engine.Get<StandInCallLog>().Entries()) calls.push_back(entry.call);
  // The first two attempts each find no ad and preload (each preload waits 1 s before it asks, so
  // the second attempt is too early for the first); the third shows, with the placement as given.
  EXPECT_EQ(calls, (std::vector<std::string>{"LoadAd(REWARDED,rewarded-unit)", "LoadAd(REWARDED,rewarded-unit)",
                                             "ShowAd(REWARDED,rewarded-unit,level_gift)"}));
  // The impression records carry the unit's own placement.
  EXPECT_EQ(unit.Placement(), "level_gift_rewarded");
}

}  // namespace show_attempts_test
}  // namespace Corvane::Framework::Ads::Mediation
