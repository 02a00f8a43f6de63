#include "framework/ads/PlaceholderAdService.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Ads {
namespace {

using Placement = AppOpenAdDisplayConditions::Placement;

TEST(PlaceholderAdService, HasNoAdsButTheTesterSwitchesAndRecordsEveryCall) {
  engine::Engine e;
  PlaceholderAdService ads;
  EXPECT_FALSE(ads.ShowInterstitial("levelcomplete", true, std::nullopt).Result());
  EXPECT_FALSE(ads.ShowRewarded("level_gift").Result());
  ads.SetIsInterstitialSkipped(true);
  ads.SetIsRewardedSkipped(true);
  EXPECT_TRUE(ads.ShowInterstitial("levelcomplete", true, std::nullopt).Result());
  EXPECT_TRUE(ads.ShowRewarded("level_gift").Result());
  EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"ShowInterstitial(levelcomplete,true)", "ShowRewarded(level_gift)",
                                                   "ShowInterstitial(levelcomplete,true)", "ShowRewarded(level_gift)"}));
}

TEST(PlaceholderAdService, AppOpenConditionsAreScriptedAndAShownAdEndsWhenReleased) {
  engine::Engine e;
  PlaceholderAdService ads;
  EXPECT_FALSE(ads.WillShowAppOpen(Placement::ColdStart));
  ads.SetAppOpenLoaded(true);
  EXPECT_FALSE(ads.CanShowAppOpen(Placement::ColdStart, ""));
  ads.SetWillShowAppOpen(true);
  EXPECT_TRUE(ads.CanShowAppOpen(Placement::ColdStart, ""));

  auto open = ads.HoldNextAppOpen();
  auto shown = ads.ShowAppOpen(Placement::ColdStart, "cold_start", std::nullopt);
  EXPECT_FALSE(shown.IsCompleted());
  open->TrySetResult(true);
  EXPECT_TRUE(shown.Result());
  // The next one shows nothing.
  EXPECT_FALSE(ads.ShowAppOpen(Placement::SoftLaunch, "soft_launch", std::nullopt).Result());
}

TEST(PlaceholderAdService, TheSharedLogHasEveryQueryWithItsArgumentsBetweenTheShows) {
  engine::Engine e;
  PlaceholderAdService ads;
  ads.SetWillShowAppOpen(true);
  EXPECT_TRUE(ads.WillShowAppOpen(Placement::ColdStart));
  EXPECT_FALSE(ads.CanShowAppOpen(Placement::ColdStart, "cold_start"));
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

TEST(PlaceholderAdService, DisposeIsIdempotentUntilTheNextStartUp) {
  engine::Engine e;
  PlaceholderAdService ads;
  auto load = ads.LoadInitAsync();
  EXPECT_TRUE(ads.IsReady());
  ads.Dispose();
  ads.Dispose();
  EXPECT_EQ(ads.DisposeCount(), 1);
  EXPECT_FALSE(ads.IsReady());
  auto again = ads.LoadInitAsync();
  ads.Dispose();
  EXPECT_EQ(ads.DisposeCount(), 2);
  EXPECT_EQ(ads.GetClassName(), "PlaceholderAdService");
}

}  // namespace
}  // namespace Corvane::Framework::Ads
