/*
 * Drives the ad service over scripted ad units in simulated time and checks what a request leaves
 * behind: its task result, the event raised, the log line and the pacing state. The Ads fixture
 * owns an engine, the units and the service, and collects the service's events as text in one
 * list. Tests bring a unit into the wanted state, make a request, then end the show by hand
 * through the unit. The session count is set through a static call, so tests that depend on it set
 * it themselves.
 */
#include "framework/ads/AdService.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/PylonAds.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/backend/pylon/Session.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/framework/ads/AdTestSupport.h"
#include "tests/support/framework/ScriptedAds.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads {
namespace ad_service_test {

using Framework::testing::ScriptedAdService;
using Framework::testing::ScriptedAppOpenAd;
using Framework::testing::ScriptedInterstitialAd;
using Framework::testing::ScriptedRewardedVideoAd;
using Strings = std::vector<std::string>;

// Seconds per step. 0.25 is exact in binary, so 40 steps add up to exactly 10 s and checks on a
// time limit do not suffer from rounding.
constexpr double kDt = 0.25;
constexpr const char* kTag = "ScriptedAdService";
constexpr const char* kPromo = "promo_main";

// The rating checks the service reports, in order; can be made to fail.
class RatingChecks : public Services::IRatingProvider {
 public:
  bool IsReady() const override { return true; }
  bool WillShowFirstRating() const override { return false; }
  bool OnReadyToShowRating(bool isPlayerHappy) override {
    // Recorded before the throw, so a failing check still counts in the list.
    checks.push_back(isPlayerHappy);
    if (fails) throw engine::InvalidOperationException("rating down");
    return false;
  }
  void ForceShow() override {}
  void Dispose() override {}
  std::vector<bool> checks;
  bool fails = false;
};

// The service over scripted units (each may be left out), with its events heard.
struct Ads {
  // A null `remote` keeps the built-in defaults. With `units` false the unit pointers stay null,
  // which is how tests reach the "No registered ..." refusals; such a fixture must not have its
  // units loaded.
  explicit Ads(const engine::ordered_json& remote = nullptr, bool units = true) {
    if (units) {
      interstitial = std::make_shared<ScriptedInterstitialAd>(analytics, "inter-unit", true);
      rewarded = std::make_shared<ScriptedRewardedVideoAd>(analytics, "rewarded-unit", true);
      appOpen = std::make_shared<ScriptedAppOpenAd>(analytics, "app-open-unit", true);
      portfolio = std::make_shared<PortfolioAd>(analytics, std::make_shared<PortfolioAdUnits>(PortfolioAdUnits{{kPromo}}),
                                                std::make_shared<AdUnitFlag<PortfolioAd>>());
    }
    // Built after the units, since it takes their pointers as they are now. The banner is among
    // the arguments left null, so banner requests find no unit.
    service = std::make_shared<ScriptedAdService>(nullptr, testing::ConfigsWith(remote), analytics, rating, nullptr,
                                                  nullptr, interstitial, rewarded, appOpen, portfolio, nullptr, nullptr);
    // The three handlers write to one list, which keeps the order across different events. They
    // capture `this`, so the fixture has to stay at the address where it was built.
    service->OnInterstitialShown() += [this](bool shown) { heard.push_back(std::string("interstitial ") + (shown ? "true" : "false")); };
    service->OnRewardedShown() += [this](bool shown) { heard.push_back(std::string("rewarded ") + (shown ? "true" : "false")); };
    service->OnAppOpenShown() += [this](bool shown) { heard.push_back(std::string("app-open ") + (shown ? "true" : "false")); };
  }
  /// Past the first interstitial's 10 s.
  void PastTheFirstWait() { engine.RunFor(10, kDt); }

  // Declared first, so it is constructed before the members below and destroyed after them.
  engine::Engine engine;
  std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  std::shared_ptr<RatingChecks> rating = std::make_shared<RatingChecks>();
  std::shared_ptr<ScriptedInterstitialAd> interstitial;
  std::shared_ptr<ScriptedRewardedVideoAd> rewarded;
  std::shared_ptr<ScriptedAppOpenAd> appOpen;
  std::shared_ptr<PortfolioAd> portfolio;
  std::shared_ptr<ScriptedAdService> service;
  Strings heard;
};

// One refused request: the remote values and units to build with, a preparation step, the request
// itself, and what must be seen afterwards.
struct RefusalCase {
  const char* name;
  engine::ordered_json remote;
  bool units;
  // Brings the fixture into the state that leads to the expected refusal, such as loaded units or
  // time gone by.
  std::function<void(Ads&)> before;
  std::function<engine::Task<bool>(Ads&)> request;
  std::string line;     // the service's last line
  std::string heard;    // the event it raised
  int softLaunchesAfter;
};

// The `false` asks for no rating check, so the refusal rows do not involve the rating provider.
engine::Task<bool> Interstitial(Ads& a) { return a.service->ShowInterstitial("levelcomplete", false, std::nullopt); }
engine::Task<bool> Rewarded(Ads& a) { return a.service->ShowRewarded("gamefailmenuretry"); }
engine::Task<bool> ColdStart(Ads& a) { return a.service->ShowAppOpen(AppOpenPlacement::ColdStart, "cold_start", std::nullopt); }
engine::Task<bool> SoftLaunch(Ads& a) {
  return a.service->ShowAppOpen(AppOpenPlacement::SoftLaunch, "soft_launch", std::nullopt);
}
// Leaves the units unloaded, for the rows that expect a missing unit or a missing ad.
void Nothing(Ads&) {}
// With ads loaded, a refusal can only come from another condition, such as ads being off or
// pacing. It dereferences the three units, so a row using it needs `units` set to true.
void LoadAll(Ads& a) {
  a.interstitial->Load();
  a.rewarded->Load();
  a.appOpen->Load();
}

// The rows also fix the order of the checks. Ads switched off wins over a loaded unit, and the
// interstitial's pacing wins over its loaded state; the "not loaded" row for interstitials
// therefore has to wait 10 s first.
TEST(AdService, EveryShowPathRefusesWithItsLineItsEventFalseAndAFalseResultAtOnce) {
  const engine::ordered_json off = {{"isAdsEnabled", false}};
  const RefusalCase cases[] = {
      {"interstitial, ads off", off, true, LoadAll, Interstitial,
       "Ads are disabled: the interstitial is not displayed.", "interstitial false", 0},
      {"interstitial, no unit", nullptr, false, Nothing, Interstitial, "No registered interstitial ad unit.",
       "interstitial false", 0},
      // The pacing is asked before the unit: a loaded ad in the first 10 s is still refused.
      {"interstitial, pacing", nullptr, true, LoadAll, Interstitial, "Interstitial ad display conditions are not met.",
       "interstitial false", 0},
      {"interstitial, not loaded", nullptr, true, [](Ads& a) { a.PastTheFirstWait(); }, Interstitial,
       "Interstitial ad is not loaded yet.", "interstitial false", 0},
      {"rewarded, no unit", nullptr, false, Nothing, Rewarded, "No registered rewarded video ad unit.",
       "rewarded false", 0},
      {"rewarded, not loaded", nullptr, true, Nothing, Rewarded, "Rewarded video ad is not loaded yet.",
       "rewarded false", 0},
      {"app-open, ads off", off, true, LoadAll, SoftLaunch, "Ads are disabled: the app open ad is not displayed.",
       "app-open false", 0},
      {"app-open, no unit", nullptr, false, Nothing, SoftLaunch, "No registered app open ad unit.", "app-open false", 0},
      // Not loaded counts a soft launch without an ad for either moment; failed rules only for a soft launch.
      {"cold start, not loaded", nullptr, true, Nothing, ColdStart, "App open ad is not loaded yet.", "app-open false",
       1},
      {"cold start, rules", nullptr, true, LoadAll, ColdStart, "App open ad display conditions are not met.",
       "app-open false", 0},
      {"soft launch, rules", nullptr, true, LoadAll, SoftLaunch, "App open ad display conditions are not met.",
       "app-open false", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per row starts the clock, the counters and the request log anew, so rows do
    // not depend on their order.
    Ads a(c.remote, c.units);
    // Set again for each row, because the app-open rules depend on the session; both rows that
    // fail those rules run in session 1.
    TeskFrameworkData::SetSessionCount(1);
    c.before(a);
    // Starts after the preparation, so lines logged while loading or waiting are not taken for the
    // refusal.
    Framework::testing::TeskLogCapture log;
    auto result = c.request(a);
    // The engine is not stepped after the request, so a refusal that needed another frame would
    // fail here.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_FALSE(result.Result());
    const auto lines = log.MessagesTagged(kTag);
    ASSERT_FALSE(lines.empty());
    // Compares the last line, since the service may log others before it reaches the refusal.
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_EQ(a.heard, Strings{c.heard});
    EXPECT_EQ(a.service->AppOpenConditions().SoftLaunchesWithoutShow(), c.softLaunchesAfter);
    const auto& entries = a.engine.Get<AdRequestLog>().Entries();
    // One request leaves three entries: the second carries the refusal's text and the third its
    // ending.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].detail, c.line);
    // Cuts off what precedes "ended". Without that word, `find` gives npos and `substr` throws,
    // which also fails the test.
    EXPECT_EQ(entries[2].ToString().substr(entries[2].ToString().find("ended")), "ended with false");
  }
}

TEST(AdService, APortfolioRefusalCallsBackWithFalseAtOnce) {
  // With units, the portfolio exists but has no client and so is not loaded; without them there is
  // no unit at all. Both have to call back the same way.
  for (const bool unit : {true, false}) {
    SCOPED_TRACE(unit);
    Ads a(nullptr, unit);
    Framework::testing::TeskLogCapture log;
    std::vector<bool> completed;
    bool started = false;
    a.service->ShowPortfolio(kPromo, [&](bool shown) { completed.push_back(shown); }, [&] { started = true; });
    // Exactly one call with false, made before ShowPortfolio returned.
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_FALSE(started);
    EXPECT_EQ(log.MessagesTagged(kTag).back(),
              unit ? "Portfolio ad is not loaded yet." : "No registered portfolio ad unit.");
  }
}

TEST(AdService, TheTesterSwitchesSucceedWithoutAnyAdEvenWithAdsOff) {
  // Ads are off and no units exist, so success proves that the tester switches are looked at
  // before both.
  Ads a(engine::ordered_json{{"isAdsEnabled", false}}, false);
  a.service->SetIsInterstitialSkipped(true);
  a.service->SetIsRewardedSkipped(true);
  Framework::testing::TeskLogCapture log;
  auto interstitial = a.service->ShowInterstitial("levelcomplete", true, std::nullopt);
  auto rewarded = a.service->ShowRewarded("level_gift");
  ASSERT_TRUE(interstitial.IsCompleted() && rewarded.IsCompleted());
  EXPECT_TRUE(interstitial.Result());
  EXPECT_TRUE(rewarded.Result());
  EXPECT_EQ(a.heard, (Strings{"interstitial true", "rewarded true"}));
  EXPECT_EQ(log.MessagesTagged(kTag), (Strings{"Tester skipped interstitial video.", "Tester skipped rewarded video."}));
  // The interstitial request asked for a rating check, yet a skipped one ends before the rating is
  // consulted.
  EXPECT_TRUE(a.rating->checks.empty());
}

TEST(AdService, AShownInterstitialChecksTheRatingFirstAndEndsThroughTheConditionsThenTheEvent) {
  Ads a;
  // Without this wait the first interstitial would be refused by pacing even though it is loaded.
  a.PastTheFirstWait();
  a.interstitial->Load();
  a.service->SetIsInterstitialSkipped(false);
  // What a request made while the event is raised finds: the pacing updated, the show still running.
  std::vector<bool> checksDuringTheEvent;
  bool flagDuringTheEvent = false;
  a.service->OnInterstitialShown() += [&](bool shown) {
    // The nested request below is refused and raises this event again with false. Returning here
    // keeps the handler from making requests without end.
    if (!shown) return;
    flagDuringTheEvent = InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed();
    a.service->ShowInterstitial("gamescenereloaded", true, std::nullopt).Forget();
    checksDuringTheEvent = a.rating->checks;
  };
  auto shown = a.service->ShowInterstitial("LevelComplete", true, std::nullopt);
  EXPECT_EQ(a.rating->checks, std::vector<bool>{false}) << "an unhappy moment, before the ad";
  // The service's request reaches the unit with its placement lower-cased and the unit's suffix
  // added: "LevelComplete" becomes "levelcomplete_interstitial".
  EXPECT_EQ(a.interstitial->shows, Strings{"levelcomplete_interstitial"});
  EXPECT_FALSE(shown.IsCompleted());
  // The time since the last ad counts from the start of the show: it is 0 here and 3 after the
  // next 3 s, with the ad still open.
  EXPECT_EQ(a.service->GetSecondsSinceLastAd(), 0);
  a.engine.RunFor(3, kDt);
  EXPECT_EQ(a.service->GetSecondsSinceLastAd(), 3);
  a.interstitial->Close();
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_TRUE(flagDuringTheEvent);
  EXPECT_EQ(checksDuringTheEvent, std::vector<bool>{false}) << "no rating check while the first still runs";
  // The fixture's handler was added first, so it hears true before the test's handler makes the
  // nested request that adds false.
  EXPECT_EQ(a.heard, (Strings{"interstitial true", "interstitial false"}));
  EXPECT_EQ(a.service->InterstitialConditions().GamesPlayedSinceLastInterstitial(), 0);
  // Once it has ended, a refused request is a happy moment.
  a.service->ShowInterstitial("gamescenereloaded", true, std::nullopt).Forget();
  EXPECT_EQ(a.rating->checks, (std::vector<bool>{false, true}));
  // Without a rating check asked, the rating hears nothing; a failing rating does not fail the request.
  a.rating->fails = true;
  auto plain = a.service->ShowInterstitial("stepcompleted", false, std::nullopt);
  auto checked = a.service->ShowInterstitial("stepcompleted", true, std::nullopt);
  // Two checks came before. The plain request adds none and the checked one adds the third, which
  // is recorded although it throws.
  EXPECT_EQ(a.rating->checks.size(), 3u);
  ASSERT_TRUE(checked.IsCompleted());
  EXPECT_FALSE(checked.Result());
}

TEST(AdService, TwoRequestsInFlightBothEndWithTheOneShow) {
  Ads a;
  a.PastTheFirstWait();
  a.interstitial->Load();
  auto first = a.service->ShowInterstitial("levelcomplete", false, std::nullopt);
  // The interstitial pacing now refuses; the forced show skips it and adds its own handlers.
  auto forced = a.service->ForceToShowInterstitial();
  // A single close ends both tasks, because both requests have added their completion handlers to
  // the same unit.
  a.interstitial->Close();
  ASSERT_TRUE(first.IsCompleted() && forced.IsCompleted());
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(forced.Result());
  EXPECT_EQ(a.interstitial->shows, (Strings{"levelcomplete_interstitial", "forced_interstitial"}));
  EXPECT_EQ(a.heard, Strings{"interstitial true"}) << "the forced show raises nothing";
}

TEST(AdService, ARewardedShowEndsWithTheRewardAndMovesBothPacings) {
  // The two endings differ in the result alone; the show, the event and the used-up ad are
  // expected for both.
  const struct {
    ScriptedRewardedVideoAd::Ending ending;
    bool result;
  } cases[] = {{ScriptedRewardedVideoAd::Ending::Rewarded, true}, {ScriptedRewardedVideoAd::Ending::ClosedEarly, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Ads a(engine::ordered_json{{"appOpenAdCooldownRewardedVideo", 30}});
    TeskFrameworkData::SetSessionCount(2);
    // By now both pacings would allow an ad, so a refusal at the end of the loop can be put down
    // to the reward just earned.
    a.engine.RunFor(30, kDt);
    a.rewarded->Load();
    // Chosen before the show, because the scripted ad ends within the call: the task is already
    // complete when ShowRewarded returns.
    a.rewarded->ending = c.ending;
    auto shown = a.service->ShowRewarded("Level_Gift");
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.result);
    EXPECT_EQ(a.rewarded->shows, Strings{"level_gift_rewarded"});
    EXPECT_EQ(a.heard, Strings{std::string("rewarded ") + (c.result ? "true" : "false")});
    EXPECT_FALSE(a.service->HasRewardedVideo("")) << "a shown rewarded ad is used up";
    // Only an earned reward delays the next interstitial and the soft-launch ad.
    EXPECT_EQ(a.service->InterstitialConditions().AreConditionsMet(), !c.result);
    EXPECT_EQ(a.service->AppOpenConditions().AreConditionsMet(AppOpenPlacement::SoftLaunch), !c.result);
  }
}

TEST(AdService, AnAppOpenShowEndsThroughItsConditionsAndLeavesTheLastAdTime) {
  Ads a;
  TeskFrameworkData::SetSessionCount(2);
  a.appOpen->Load();
  // Raises the count of soft launches without an ad above 0, so the reset to 0 after the show can
  // be seen.
  a.service->AppOpenConditions().IncreaseSoftLaunchCounter();
  // Confirms that the rules allow the ad beforehand; the refusal after the show then comes from
  // the show itself.
  ASSERT_TRUE(a.service->CanShowAppOpen(AppOpenPlacement::SoftLaunch, "soft_launch"));
  auto shown = SoftLaunch(a);
  EXPECT_EQ(a.appOpen->shows, Strings{"soft_launch_app_open"});
  a.appOpen->Close();
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_EQ(a.heard, Strings{"app-open true"});
  EXPECT_EQ(a.service->AppOpenConditions().SoftLaunchesWithoutShow(), 0);
  EXPECT_FALSE(a.service->WillShowAppOpen(AppOpenPlacement::SoftLaunch)) << "the 60 s cool-down";
  // The largest 32-bit value means that no ad has been counted yet. An interstitial resets this
  // time to 0, an app-open ad leaves it alone.
  EXPECT_EQ(a.service->GetSecondsSinceLastAd(), std::numeric_limits<std::int32_t>::max());
}

TEST(AdService, BannerWishesBeforeTheSdkOnlyLogAndTheHeightIsUnknownBeforeAReport) {
  Ads a;
  Framework::testing::TeskLogCapture log;
  a.service->ShowBanner();
  a.service->HideBanner();
  // Starts at a value other than -1, so the check below proves that the failing call writes its
  // output.
  float height = 0;
  EXPECT_FALSE(a.service->TryGetBannerHeight(height, true));
  EXPECT_EQ(height, -1);
  EXPECT_EQ(log.MessagesTagged(kTag), (Strings{"Banner will show after ScriptedAdService  init",
                                               "Banner will no longer show after ScriptedAdService init"}));
  // From here a banner request is carried out instead of noted, and so gets as far as the missing
  // unit.
  a.service->SdkInitialized();
  a.service->ShowBanner();
  EXPECT_EQ(log.MessagesTagged(kTag).back(), "No registered banner ad unit.");
  EXPECT_FALSE(a.service->IsBannerShowing());
}

TEST(AdService, AdFormatTextsFindTheirUnitsPlacement) {
  Ads a;
  a.PastTheFirstWait();
  a.interstitial->Load();
  a.service->ShowInterstitial("LevelComplete", false, std::nullopt).Forget();
  // The format text is matched without regard to case or outer spaces, as " INTER " shows. A unit
  // that has shown nothing answers "default"; a missing unit or an unknown format answers "null".
  const struct {
    const char* format;
    const char* placement;
  } cases[] = {{" INTER ", "levelcomplete_interstitial"}, {"Rewarded", "default"}, {"app_open", "default"},
               {"Banner", "null"} /* no banner unit */, {"native", "null"}};
  for (const auto& c : cases) {
    EXPECT_EQ(a.service->GetCurrentPlacementNameAndClear(c.format), c.placement) << c.format;
  }
}

TEST(AdService, WithoutASessionTheStartUpStepFailsAndThePortfolioHasNoClient) {
  Ads a;
  Framework::testing::TeskLogCapture log;
  // Without a session the client cannot be made: the step fails and the start-up runs it again.
  auto failed = a.service->LoadInitAsync();
  ASSERT_TRUE(failed.IsFaulted());
  // Rethrowing the stored exception is how its type can be checked.
  EXPECT_THROW(std::rethrow_exception(failed.GetException()), engine::ArgumentNullException);
  // The failed step left the portfolio unit without a client, so the query is answered with false
  // and a line under the unit's own tag.
  EXPECT_FALSE(a.service->HasPortfolio(kPromo));
  EXPECT_EQ(log.MessagesTagged("PortfolioAd").back(), "PortfolioAd: IsLoaded - Pylon Ads is not ready yet!.");
}

}  // namespace ad_service_test
}  // namespace Corvane::Framework::Ads
