/*
 * Puts one entry in the ad module registry and takes it out again by the same name. The entry
 * holds functions, so nothing is bound until one of them is called with a container.
 */
#include "framework/ads/mediation/MediationAdapter.h"

#include <algorithm>

#include "framework/ads/PlaceholderAdService.h"
#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/ads/mediation/MediationSdkHandler.h"

namespace Corvane::Framework::Ads::Mediation {
namespace {

bool Registered() {
  const auto& modules = AdModuleRegistry::Modules();
  return std::any_of(modules.begin(), modules.end(), [](const AdModule& m) { return m.name == ModuleName; });
}

}  // namespace

void RegisterMediationAdapter() {
  if (Registered()) return;
  // The binders are positional: banner, interstitial, rewarded, app-open, then the SDK handler.
  // Swapping two that share a signature would still compile.
  AdModuleRegistry::Register(AdModule{
      ModuleName,
      [](engine::di::Container& c) { BindAdUnit<BannerAd, MediationBanner>(c); },
      [](engine::di::Container& c) { BindAdUnit<InterstitialAd, MediationInterstitial>(c); },
      [](engine::di::Container& c) { BindAdUnit<RewardedVideoAd, MediationRewarded>(c); },
      [](engine::di::Container& c) { BindAdUnit<AppOpenAd, MediationAppOpenAd>(c); },
      [](engine::di::Container& c) { c.BindInterfacesTo<MediationSdkHandler>().AsSingle(); },
  });
}

void UnregisterMediationAdapter() { AdModuleRegistry::Unregister(ModuleName); }

}  // namespace Corvane::Framework::Ads::Mediation
