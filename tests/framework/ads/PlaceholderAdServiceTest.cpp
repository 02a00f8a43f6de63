/*
 * Pins down the ad service that stands in where no real ads exist, so that other tests can rely on
 * its scripting. Switches and scripts set beforehand choose how a show ends, and a show ends at
 * once unless the test holds the next one and completes it by hand. Calls go to two places: the
 * service's own list has the shows, while the engine's shared log also has the app-open queries.
 * Start-up and disposal are counted so that repeated disposal can be noticed.
 */
#include "framework/ads/PlaceholderAdService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads {
namespace {

using Placement = AppOpenAdDisplayConditions::Placement;

// Without a script the skip switches decide: off gives false, as if there were no ad, and on gives
// true.
TEST(PlaceholderAdService, HasNoAdsButTheTesterSwitchesAndRecordsEveryCall) {
  engine::Engine e;
  PlaceholderAdService ads;
  EXPECT_FALSE(ads.ShowInterstitial("levelcomplete", true, std::nullopt).Result());
  EXPECT_FALSE(ads.ShowRewarded("level_gift").Result());
  ads.SetIsInterstitialSkipped(true);
  ads.SetIsRewardedSkipped(true);
  EXPECT_TRUE(ads.ShowInterstitial("levelcomplete", true, std::nullopt).Result());
  EXPECT_TRUE(ads.ShowRewarded("level_gift").Result());
  // All four shows are recorded, the unsuccessful ones too. The optional last argument of
  // ShowInterstitial doesn't appear in the text.
  EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"ShowInterstitial(levelcomplete,true)", "ShowRewarded(level_gift)",
                                                   "ShowInterstitial(levelcomplete,true)", "ShowRewarded(level_gift)"}));
}

TEST(PlaceholderAdService, AppOpenConditionsAreScriptedAndAShownAdEndsWhenReleased) {
  engine::Engine e;
  PlaceholderAdService ads;
  EXPECT_FALSE(ads.WillShowAppOpen(Placement::ColdStart));
  // A loaded ad alone isn't enough: CanShowAppOpen needs the scripted willingness as well, which
  // is still off here.
  ads.SetAppOpenLoaded(true);
  EXPECT_FALSE(ads.CanShowAppOpen(Placement::ColdStart, ""));
  ads.SetWillShowAppOpen(true);
  EXPECT_TRUE(ads.CanShowAppOpen(Placement::ColdStart, ""));

  // Has to come before the show it holds. The caller completes the returned source, and the show
  // then ends with that value.
  auto open = ads.HoldNextAppOpen();
  auto shown = ads.ShowAppOpen(Placement::ColdStart, "cold_start", std::nullopt);
  // Still pending, which lets a test look at the state while an ad is on screen.
  EXPECT_FALSE(shown.IsCompleted());
  open->TrySetResult(true);
  EXPECT_TRUE(shown.Result());
  // The next one shows nothing.
  EXPECT_FALSE(ads.ShowAppOpen(Placement::SoftLaunch, "soft_launch", std::nullopt).Result());
}

// The shared log puts queries and shows of the run in one order, so a test can prove that a
// question was asked before a show.
TEST(PlaceholderAdService, TheSharedLogHasEveryQueryWithItsArgumentsBetweenTheShows) {
  engine::Engine e;
  PlaceholderAdService ads;
  ads.SetWillShowAppOpen(true);
  EXPECT_TRUE(ads.WillShowAppOpen(Placement::ColdStart));
  // Willing but not loaded, so the answer is false although WillShowAppOpen just said true.
  EXPECT_FALSE(ads.CanShowAppOpen(Placement::ColdStart, "cold_start"));
  // One step moves the number after the @ from 0 to 1, which tells entries of different frames
  // apart.
  e.Step();
  EXPECT_FALSE(ads.ShowAppOpen(Placement::SoftLaunch, "soft_launch", std::nullopt).Result());
  // One entry per query: CanShowAppOpen does not count as a WillShowAppOpen too.
  EXPECT_EQ(e.Get<StandInCallLog>().Lines(),
            (std::vector<std::string>{"PlaceholderAdService.WillShowAppOpen(ColdStart)@0",
                                      "PlaceholderAdService.CanShowAppOpen(ColdStart,cold_start)@0",
                                      "PlaceholderAdService.ShowAppOpen(SoftLaunch,soft_launch)@1"}));
  // The service's own list keeps the actions only.
  EXPECT_EQ(ads.Calls(), std::vector<std::string>{"ShowAppOpen(SoftLaunch,soft_launch)"});
}

TEST(PlaceholderAdService, RewardedAndInterstitialShowsEndAsScripted) {
  using Outcome = PlaceholderAdService::Outcome;
  // Pairs a scripted outcome with the skip switch to show which of the two wins.
  struct Case {
    Outcome outcome;
    bool skipSwitch;
    bool shown;
    bool fails;
  };
  // Only Skipped follows the switch, giving false with it off and true with it on. Watched
  // succeeds with the switch off, and Closed and Fails stay as they are with it on.
  const Case cases[] = {
      {Outcome::Skipped, false, false, false}, {Outcome::Skipped, true, true, false},
      {Outcome::Watched, false, true, false},  {Outcome::Closed, true, false, false},
      {Outcome::Fails, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    engine::Engine e;
    PlaceholderAdService ads;
    ads.SetIsRewardedSkipped(c.skipSwitch);
    ads.SetIsInterstitialSkipped(c.skipSwitch);
    ads.ScriptRewarded(c.outcome);
    ads.ScriptInterstitial(c.outcome);
    auto rewarded = ads.ShowRewarded("level_gift");
    auto interstitial = ads.ShowInterstitial("levelcomplete", false, std::nullopt);
    if (c.fails) {
      // The failure travels in the task: the show call itself returns normally, and reading the
      // result throws.
      EXPECT_THROW(rewarded.Result(), engine::InvalidOperationException);
      EXPECT_THROW(interstitial.Result(), engine::InvalidOperationException);
    } else {
      EXPECT_EQ(rewarded.Result(), c.shown);
      EXPECT_EQ(interstitial.Result(), c.shown);
    }
  }
}

TEST(PlaceholderAdService, AHeldRewardedShowEndsWhenReleasedAndAvailabilityIsAnnounced) {
  engine::Engine e;
  PlaceholderAdService ads;
  std::vector<bool> announced;
  ads.OnRewardedAvailabilityChanged() += [&](bool available) { announced.push_back(available); };
  EXPECT_FALSE(ads.HasRewardedVideo("vip_level"));
  ads.SetRewardedAvailable(true);
  // Setting the same value again announces nothing, so two calls with true and one with false give
  // just {true, false}.
  ads.SetRewardedAvailable(true);
  EXPECT_TRUE(ads.HasRewardedVideo("vip_level"));
  ads.SetRewardedAvailable(false);
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));

  auto held = ads.HoldNextRewarded();
  // The hold was taken before this show and is used up by it, so the show after the release ends
  // at once again, with false.
  auto shown = ads.ShowRewarded("vip_level");
  EXPECT_FALSE(shown.IsCompleted());
  held->TrySetResult(true);
  EXPECT_TRUE(shown.Result());
  EXPECT_FALSE(ads.ShowRewarded("vip_level").Result()) << "only the next show is held";
}

TEST(PlaceholderAdService, DisposeIsIdempotentUntilTheNextStartUp) {
  engine::Engine e;
  PlaceholderAdService ads;
  auto load = ads.LoadInitAsync();
  EXPECT_TRUE(ads.IsReady());
  ads.Dispose();
  // The second call in a row doesn't raise the count.
  ads.Dispose();
  EXPECT_EQ(ads.DisposeCount(), 1);
  EXPECT_FALSE(ads.IsReady());
  // Starting up again makes the service disposable once more, so the next disposal is the second
  // one counted.
  auto again = ads.LoadInitAsync();
  ads.Dispose();
  EXPECT_EQ(ads.DisposeCount(), 2);
  EXPECT_EQ(ads.GetClassName(), "PlaceholderAdService");
}

}  // namespace
}  // namespace Corvane::Framework::Ads
