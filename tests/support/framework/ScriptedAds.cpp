/*
 * Plays the part of a mediation SDK for the ad units and the ad service. A unit's Show runs the
 * real base class, records the placement, then raises the follow-up callbacks its flags ask for,
 * all within the same call. SdkInitialized links the units' availability to the service's events,
 * and the Use functions bind these classes into a container. AdRequestCalls works apart from them,
 * reading the current engine's request log.
 */
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Framework::testing {

void ScriptedInterstitialAd::Show(const std::string& placement, Ads::AdExtras extras) {
  InterstitialAd::Show(placement, std::move(extras));
  // Read after the base Show, so the record is the placement the unit itself holds, not the
  // argument.
  shows.push_back(Placement());
  OnShowCallback(placement);
  if (closeOnShow) Close();
}

void ScriptedInterstitialAd::Fetch() {
  // Counted before the base runs, so this is the number of calls, whatever the base does with
  // them.
  ++fetches;
  InterstitialAd::Fetch();
}

void ScriptedRewardedVideoAd::Show(const std::string& placement, Ads::AdExtras extras) {
  RewardedVideoAd::Show(placement, std::move(extras));
  shows.push_back(Placement());
  OnShowCallback(placement);
  // The reward comes before the close. Rewarded raises both, ClosedEarly only the close, Open
  // neither.
  if (ending == Ending::Rewarded) Reward();
  if (ending != Ending::Open) Close();
  if (reloadAfterShow) Load();
}

void ScriptedAppOpenAd::Show(const std::string& placement, Ads::AdExtras extras) {
  AppOpenAd::Show(placement, std::move(extras));
  shows.push_back(Placement());
  if (closeOnShow) Close();
}

void ScriptedBannerAd::Show() {
  ++shows;
  BannerAd::Show();
}

void ScriptedAdService::SdkInitialized() {
  // Runs while ready_ is still false on the first call, so code reached from here sees IsReady()
  // as false.
  OnInitialized();
  isSdkInitialized = true;
  ready_ = true;
  if (rewardedVideoAd) {
    // A null unit is skipped. Call this once per service: a second call adds a second set of
    // connections beside the first.
    forwarded_.push_back(engine::Connect(rewardedVideoAd->OnAvailabilityChanged,
                                         [this](bool available) { InvokeOnRewardedAvailabilityChanged(available); }));
  }
  if (interstitialAd) {
    forwarded_.push_back(engine::Connect(interstitialAd->OnAvailabilityChanged, [this](bool available) {
      InvokeOnInterstitialAvailabilityChanged(available);
    }));
  }
  if (appOpenAd) {
    forwarded_.push_back(engine::Connect(appOpenAd->OnAvailabilityChanged,
                                         [this](bool available) { InvokeOnAppOpenAvalibilityChanged(available); }));
  }
}

void UseScriptedAdService(engine::di::Container& container) {
  UseScriptedAdUnits(container);
  container
      .Rebind<Ads::IAdProvider, Ads::IAdServiceInitializer, ITeskFrameworkAddonInitializable, ITeskFrameworkDisposable>()
      .To<ScriptedAdService>()
      .AsSingle();
}

void UseScriptedAdUnits(engine::di::Container& container) {
  container.Rebind<Ads::BannerAd>().To<ScriptedBannerAd>().AsSingle();
  container.Rebind<Ads::InterstitialAd>().To<ScriptedInterstitialAd>().AsSingle();
  container.Rebind<Ads::RewardedVideoAd>().To<ScriptedRewardedVideoAd>().AsSingle();
  container.Rebind<Ads::AppOpenAd>().To<ScriptedAppOpenAd>().AsSingle();
}

std::vector<std::string> AdRequestCalls() {
  std::vector<std::string> calls;
  auto* engine = engine::Engine::TryCurrent();
  if (!engine) return calls;
  using Stage = Ads::AdRequestLog::Stage;
  for (const auto& entry : engine->Get<Ads::AdRequestLog>().Entries()) {
    if (entry.stage != Stage::Requested) continue;
    if (entry.kind == "interstitial") {
      // Any non-empty detail prints as true; placement "shop" with an empty detail gives
      // "ShowInterstitial(shop,false)".
      calls.push_back("ShowInterstitial(" + entry.placement + "," + (entry.detail.empty() ? "false" : "true") + ")");
    } else if (entry.kind == "rewarded") {
      calls.push_back("ShowRewarded(" + entry.placement + ")");
    } else if (entry.kind == "app-open") {
      calls.push_back("ShowAppOpen(" + entry.detail + "," + entry.placement + ")");
    } else {
      calls.push_back("ShowPortfolio(" + entry.placement + ")");
    }
  }
  return calls;
}

}  // namespace Corvane::Framework::testing
