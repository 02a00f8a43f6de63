/*
 * Composes the whole framework and checks which ad service comes out of it. With no adapter module
 * registered, the placeholder answers the requests with a finished false and a "not loaded" line.
 * With one registered, its bindings supply the service and units, and the settings supply the
 * Android identifiers. The module registry is reached through static calls and outlives a
 * composition, so modules are registered before composing and removed afterwards.
 */
#include "framework/ads/PlaceholderAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedAds.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads {
namespace ad_service_installer_test {

using Strings = std::vector<std::string>;
constexpr double kDt = 0.25;

TEST(AdServiceInstaller, WithoutAnAdapterModuleEveryRequestTakesThePlaceholdersNotLoadedPath) {
  Framework::testing::FrameworkComposition fw;
  fw.Compose();
  fw.Start();
  TeskFrameworkData::SetSessionCount(5);
  // With a later session and 30 s gone by, the refusals below are still about loading and not
  // about pacing.
  fw.engine.RunFor(30, kDt);
  auto ad = fw.Ad();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->IsReady());
  for (const char* placement : {"", "levelcomplete", "gamefailmenuretry"}) {
    EXPECT_FALSE(ad->HasInterstitial(placement));
    EXPECT_FALSE(ad->HasRewardedVideo(placement));
    EXPECT_FALSE(ad->HasAppOpen(placement));
  }
  // No app-open ad can come, so nobody waits for one.
  EXPECT_FALSE(ad->WillShowAppOpen(AppOpenPlacement::ColdStart));
  // Must exist before the array below, because the requests run while that array is being
  // initialised.
  Framework::testing::TeskLogCapture log;
  // Braced initialisers are evaluated left to right, so the requests log in table order and can be
  // compared with the expected lines as a sequence.
  const struct {
    engine::Task<bool> shown;
    const char* line;
  } requests[] = {
      {ad->ShowInterstitial("levelcomplete", true, std::nullopt), "Interstitial ad is not loaded yet."},
      {ad->ShowRewarded("gamefailmenuretry"), "Rewarded video ad is not loaded yet."},
      {ad->ShowAppOpen(AppOpenPlacement::SoftLaunch, "soft_launch", std::nullopt), "App open ad is not loaded yet."},
      {ad->ShowAppOpen(AppOpenPlacement::ColdStart, "cold_start", std::nullopt), "App open ad is not loaded yet."},
  };
  Strings lines;
  for (const auto& r : requests) {
    // Checked without stepping the engine: a refusal has to be finished when the call returns.
    ASSERT_TRUE(r.shown.IsCompleted());
    EXPECT_FALSE(r.shown.Result());
    lines.push_back(r.line);
  }
  const auto said = log.MessagesTagged("PlaceholderAdService");
  // Other messages under the same tag are dropped, leaving the count and order of the refusals to
  // compare.
  Strings refusals;
  for (const auto& line : said) {
    if (line.find("not loaded") != std::string::npos) refusals.push_back(line);
  }
  EXPECT_EQ(refusals, lines);
}

TEST(AdServiceInstaller, AnAnnouncedAdapterModuleGetsTheUnitsTheServiceAndThePlatformsIdentifiers) {
  const std::string moduleName = "Corvane.Framework.MediationAdapter";
  // Registered before the composition below, which reads the registry. The callbacks bind the
  // scripted units and service, so the resolved types show whether this module was used.
  AdModuleRegistry::Register(AdModule{
      moduleName,
      [](engine::di::Container& c) { c.Bind<BannerAd>().To<Framework::testing::ScriptedBannerAd>().AsSingle(); },
      [](engine::di::Container& c) { c.Bind<InterstitialAd>().To<Framework::testing::ScriptedInterstitialAd>().AsSingle(); },
      [](engine::di::Container& c) { c.Bind<RewardedVideoAd>().To<Framework::testing::ScriptedRewardedVideoAd>().AsSingle(); },
      [](engine::di::Container& c) { c.Bind<AppOpenAd>().To<Framework::testing::ScriptedAppOpenAd>().AsSingle(); },
      [](engine::di::Container& c) {
        c.Bind<IAdProvider, ITeskFrameworkDisposable, ITeskFrameworkAddonInitializable>()
            .To<Framework::testing::ScriptedAdService>()
            .AsSingle();
      }});
  // Other modules' names do not hold the adapter's word.
  AdModuleRegistry::Register(AdModule{"Corvane.Framework.Analytics", nullptr, nullptr, nullptr, nullptr, nullptr});
  auto settings = std::make_shared<TeskFrameworkSettings>();
  // The iOS and Android texts differ in each pair, so a mix-up of platforms shows. The rewarded
  // unit and the second portfolio entry have an empty Android text to prove that the iOS one is
  // not used in its place.
  const engine::ordered_json authored = {
      {"mediationAdUnits",
       {{"BannerAdUnit", {{"iOS", "ios-banner"}, {"android", "android-banner"}}},
        {"InterstitialAdUnit", {{"iOS", "ios-inter"}, {"android", "android-inter"}}},
        {"RewardedVideoAdUnit", {{"iOS", "ios-rewarded"}, {"android", ""}}},
        {"AppOpenAdUnit", {{"iOS", "ios-open"}, {"android", "android-open"}}}}},
      {"portfolioAdUnits", {{{"iOS", "ios-promo"}, {"android", "android-promo"}}, {{"iOS", "ios-only"}, {"android", ""}}}}};
  ASSERT_TRUE(engine::TryFromJson(authored, *settings));
  {
    // The inner scope ends the composition before its modules are taken out of the registry.
    Framework::testing::FrameworkComposition fw;
    // Replaces the framework's own settings binding with the record filled above.
    fw.Compose([&](engine::di::Container& c) { c.Rebind<TeskFrameworkSettings>().FromInstance(settings); });
    fw.Start();
    auto service = fw.Get<Framework::testing::ScriptedAdService, IAdProvider>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(fw.container.Resolve<InterstitialAd>()->AdUnit(), "android-inter");
    EXPECT_EQ(fw.container.Resolve<AppOpenAd>()->AdUnit(), "android-open");
    EXPECT_EQ(fw.container.Resolve<RewardedVideoAd>()->AdUnit(), "") << "an empty identifier stays empty";
    EXPECT_NE(std::dynamic_pointer_cast<Framework::testing::ScriptedBannerAd>(fw.container.Resolve<BannerAd>()), nullptr);
    // An empty identifier keeps its place in the list, so the entries still line up with the
    // authored ones.
    EXPECT_EQ(fw.container.Resolve<PortfolioAd>()->AdUnits(), (Strings{"android-promo", ""}));
  }
  // Left registered, the adapter would be found by later compositions in the same process, such as
  // the one expecting the placeholder.
  AdModuleRegistry::Unregister(moduleName);
  AdModuleRegistry::Unregister("Corvane.Framework.Analytics");
}

}  // namespace ad_service_installer_test
}  // namespace Corvane::Framework::Ads
