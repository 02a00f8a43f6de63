/*
 * Tests the layer below the ad service: the preloader, the ad units and the portfolio unit with
 * its client. The preloader lets one fetch run at a time and holds the others until that fetch is
 * reported as loaded or failed. The scripted units stand in for an SDK, so tests call Load,
 * Reward, Close and the failure methods themselves, in the order an SDK would report them. Time
 * moves only when a test runs the engine.
 */
#include "framework/ads/AdUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/ads/AdPreloader.h"
#include "framework/ads/PylonAds.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/backend/pylon/Session.h"
#include "tests/support/framework/ScriptedAds.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads {
namespace ad_units_test {

using Strings = std::vector<std::string>;
constexpr double kDt = 0.25;
constexpr const char* kPromo = "promo_main";

TEST(AdPreloader, OneFetchAtATimeEachPreloadInItsOwnBackOffLoop) {
  engine::Engine engine;
  auto config = std::make_shared<ExponentialBackoffHandler::BackoffConfiguration>(std::vector<float>{1, 2}, 0);
  AdPreloader preloader(config);
  std::vector<double> fetchedAt;
  int inFlight = 0;
  int mostInFlight = 0;
  // The coroutine returns at once, but that does not end the fetch: the gate stays closed until
  // OnLoaded or OnFailed is called. The lambda is kept in a local because a coroutine reaches its
  // captures through the lambda object.
  std::function<engine::Task<>()> fetch = [&]() -> engine::Task<> {
    fetchedAt.push_back(engine::Time::timeAsDouble());
    mostInFlight = std::max(mostInFlight, ++inFlight);
    co_return;
  };
  const auto ends = [&](bool loaded) {
    // Has to come before the report. OnFailed starts the waiting fetch within the call, and
    // counting down afterwards would make `mostInFlight` read 2.
    --inFlight;
    if (loaded) {
      preloader.OnLoaded();
    } else {
      preloader.OnFailed("no fill");
    }
  };
  auto first = preloader.PreloadAsync(fetch, "first");
  auto second = preloader.PreloadAsync(fetch, "second");
  engine.RunFor(1, kDt);
  EXPECT_EQ(fetchedAt, std::vector<double>{1}) << "both waited 1 s; the second waits at the gate";
  ends(false);
  // The first's failure frees the gate for the second at once; the first waits the next delay.
  EXPECT_EQ(fetchedAt, (std::vector<double>{1, 1}));
  ends(true);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  // The first preload failed at 1 s and now waits the second delay of 2 s. At 2.75 s nothing new
  // has been fetched; the next step reaches 3 s and brings the third fetch.
  engine.RunFor(1.75, kDt);
  EXPECT_EQ(fetchedAt.size(), 2u);
  engine.RunFor(0.25, kDt);
  EXPECT_EQ(fetchedAt, (std::vector<double>{1, 1, 3}));
  EXPECT_FALSE(first.IsCompleted());
  ends(true);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(mostInFlight, 1);
}

TEST(AdPreloader, ACancelledPreloadEndsWithoutFetchingAndFreesNothingItDidNotTake) {
  engine::Engine engine;
  AdPreloader preloader(std::make_shared<ExponentialBackoffHandler::BackoffConfiguration>(std::vector<float>{1}, 0));
  int fetches = 0;
  std::function<engine::Task<>()> fetch = [&]() -> engine::Task<> {
    ++fetches;
    co_return;
  };
  engine::CancellationTokenSource cancel;
  auto held = preloader.PreloadAsync(fetch, "held");
  auto waiting = preloader.PreloadAsync(fetch, "waiting", cancel.Token());
  // After the 1 s delay `held` has fetched and keeps the gate, while `waiting` stands at it. The
  // cancel therefore hits a preload that owns nothing.
  engine.RunFor(1, kDt);
  cancel.Cancel();
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(waiting.Status(), engine::TaskStatus::Canceled);
  EXPECT_TRUE(preloader.IsFetching()) << "the first fetch keeps the gate";
  preloader.OnLoaded();
  EXPECT_TRUE(held.IsCompletedSuccessfully());
  EXPECT_FALSE(preloader.IsFetching());
  // Opening the gate did not start the cancelled preload's fetch.
  EXPECT_EQ(fetches, 1);
}

TEST(AdUnits, AShowStoresItsPlacementLowerCasedWithTheUnitsSuffix) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  Framework::testing::ScriptedInterstitialAd interstitial(analytics, "i", true);
  Framework::testing::ScriptedRewardedVideoAd rewarded(analytics, "r", true);
  Framework::testing::ScriptedAppOpenAd appOpen(analytics, "a", true);
  // Both spellings have to end as the same placement text. No ad is loaded here, so the placement
  // is stored regardless.
  for (const char* placement : {"levelcomplete", "LevelComplete"}) {
    interstitial.Show(placement, std::nullopt);
    EXPECT_EQ(interstitial.Placement(), "levelcomplete_interstitial");
  }
  rewarded.Show("VIP_Level", std::nullopt);
  EXPECT_EQ(rewarded.Placement(), "vip_level_rewarded");
  appOpen.Show("Cold_Start", std::nullopt);
  EXPECT_EQ(appOpen.Placement(), "cold_start_app_open");
}

TEST(AdUnits, AnInterstitialCompletesWithTrueAndFetchesAgainUnlessAutoFetchIsOff) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  Framework::testing::ScriptedInterstitialAd interstitial(analytics, "i", true);
  std::vector<bool> availability;
  interstitial.OnAvailabilityChanged += [&](bool available) { availability.push_back(available); };
  std::vector<bool> completed;
  interstitial.Load();
  interstitial.OnComplete.Add([&](bool shown) { completed.push_back(shown); });
  interstitial.Show("levelcomplete", std::nullopt);
  EXPECT_TRUE(interstitial.IsLoaded("")) << "still loaded while shown";
  interstitial.Close();
  EXPECT_EQ(completed, std::vector<bool>{true});
  // True came with the load and false with the close; starting the show changed nothing.
  EXPECT_EQ(availability, (std::vector<bool>{true, false}));
  EXPECT_EQ(interstitial.fetches, 1);
  // Handlers are dropped once the show has completed, so the next show needs its own.
  EXPECT_EQ(interstitial.OnComplete.Count(), 0u);

  interstitial.SetAutoFetch(false);
  interstitial.Load();
  Framework::testing::TeskLogCapture log;
  // With auto-fetch off the close leaves the fetch count at 1. There was no new show, so the
  // logged placement is still the earlier one.
  interstitial.Close();
  EXPECT_EQ(interstitial.fetches, 1);
  EXPECT_EQ(log.MessagesTagged("InterstitialAd").back(),
            "InterstitialAd - Mediation: Scripted - AdUnit: i - Placement: levelcomplete_interstitial - AUTOFETCH IS "
            "DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE");
}

TEST(AdUnits, ARewardedShowEndsTrueOnlyWhenTheRewardCameBeforeTheClose) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  Framework::testing::ScriptedRewardedVideoAd rewarded(analytics, "r", false);
  // The third case earns the reward and then fails to play: the failure wins and the result is
  // false.
  const struct {
    const char* name;
    std::function<void()> end;
    bool result;
  } cases[] = {{"rewarded, then closed", [&] { rewarded.Reward(), rewarded.Close(); }, true},
               {"closed early", [&] { rewarded.Close(); }, false},
               {"failed to play", [&] { rewarded.Reward(), rewarded.FailToPlay("codec"); }, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> completed;
    rewarded.Load();
    // Added anew in each round, since completion removes it. It refers to this round's
    // `completed`, so it must not outlive the round.
    rewarded.OnComplete.Add([&](bool reward) { completed.push_back(reward); });
    rewarded.Show("gamefailmenuretry", std::nullopt);
    // Unlike the interstitial above, which still counts as loaded while shown.
    EXPECT_FALSE(rewarded.IsLoaded("")) << "used up by the show";
    c.end();
    EXPECT_EQ(completed, std::vector<bool>{c.result});
  }
  // A failing listener of the load failure does not reach the SDK.
  rewarded.OnAdFailed += [] { throw engine::InvalidOperationException("listener"); };
  EXPECT_NO_THROW(rewarded.FailToLoad("no fill"));
}

// A portfolio unit that knows one placement, with its completions and failures recorded. The
// client is made but not attached: tests call SetAds themselves, so the state before it can be
// checked too.
class PortfolioTest : public ::testing::Test {
 protected:
  PortfolioTest()
      : portfolio(analytics, std::make_shared<PortfolioAdUnits>(PortfolioAdUnits{{kPromo}}),
                  std::make_shared<AdUnitFlag<PortfolioAd>>()) {
    portfolio.OnComplete.Add([this](bool shown) { completed.push_back(shown); });
    portfolio.OnAdFailed += [this] { ++failed; };
  }
  engine::Engine engine;
  // Must stay above `portfolio`, whose initialiser uses it; members are built in declaration
  // order.
  std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  PortfolioAd portfolio;
  std::shared_ptr<::Pylon::Ads> client = std::make_shared<::Pylon::Ads>(::Pylon::Session::Create({}));
  std::vector<bool> completed;
  int failed = 0;
};

TEST_F(PortfolioTest, IsNotLoadedWithoutTheClientOutsideItsNamesOrUnregistered) {
  Framework::testing::TeskLogCapture log;
  EXPECT_FALSE(portfolio.IsLoaded(kPromo));
  EXPECT_EQ(log.MessagesTagged("PortfolioAd"), Strings{"PortfolioAd: IsLoaded - Pylon Ads is not ready yet!."});
  portfolio.SetAds(client);
  // Never registered (the placeholders start no SDK): no state, so not loaded.
  EXPECT_FALSE(portfolio.IsLoaded(kPromo));
  client->AddPlacementNormalized(kPromo, 0, 0, 1, 1);
  client->AddPlacementNormalized("promo_other", 0, 0, 1, 1);
  // Both placements are ready at the client, so the different answers below come from the unit's
  // own list of names.
  client->ReportState(kPromo, ::Pylon::Ads::State::Ready);
  client->ReportState("promo_other", ::Pylon::Ads::State::Ready);
  EXPECT_TRUE(portfolio.IsLoaded(kPromo));
  EXPECT_FALSE(portfolio.IsLoaded("promo_other")) << "not one of the unit's names";
}

TEST_F(PortfolioTest, ARefusedShowFailsAtOnceAndCompletesWithTrueAfterThreeSeconds) {
  portfolio.SetAds(client);
  client->AddPlacementNormalized(kPromo, 0, 0, 1, 1);
  // The placement is registered but was not reported ready. The failure is raised within the call,
  // while completion follows after 3 s.
  portfolio.Show(kPromo, std::nullopt);  // Failed: the client has no view to show
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(portfolio.Placement(), "promo_main_portfolio");
  // 2.75 s is one step short of the limit, which pins completion to the step that reaches 3 s.
  engine.RunFor(2.75, kDt);
  EXPECT_TRUE(completed.empty());
  engine.RunFor(0.25, kDt);
  EXPECT_EQ(completed, std::vector<bool>{true});
}

TEST_F(PortfolioTest, ADisplayedShowCompletesWhenHiddenAndNotAtTheTimeOut) {
  portfolio.SetAds(client);
  client->AddPlacementNormalized(kPromo, 0, 0, 1, 1);
  client->ReportState(kPromo, ::Pylon::Ads::State::Ready);
  portfolio.Show(kPromo, std::nullopt);
  EXPECT_TRUE(client->GetState(kPromo) == ::Pylon::Ads::State::Shown);
  portfolio.OnPortfolioDisplayedEvent();
  // Runs well past the 3 s limit: once the ad is reported as displayed, completion waits for the
  // dismissal.
  engine.RunFor(5, kDt);
  EXPECT_TRUE(completed.empty());
  portfolio.OnPortfolioDismissedEvent();
  EXPECT_EQ(completed, std::vector<bool>{true});
  EXPECT_EQ(failed, 0);
}

}  // namespace ad_units_test
}  // namespace Corvane::Framework::Ads
