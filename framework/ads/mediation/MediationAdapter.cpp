#include "framework/ads/mediation/MediationAdapter.h"

#include <algorithm>

#include "framework/ads/PlaceholderAdService.h"
#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/ads/mediation/MediationSdkHandler.h"

namespace Corvane::Framework::Ads::Mediation {
namespace {

// The unit built by the container, with its creation line (which needs the derived part).
template <class TUnit, class TConcrete>
void BindUnit(engine::di::Container& container) {
  container.Bind<TUnit>()
      .template To<TConcrete>()
      .FromMethod([](engine::di::Container& c) {
        auto unit = c.Instantiate<TConcrete>();
        if constexpr (requires { unit->LogCreation(); }) unit->LogCreation();
        return unit;
      })
      .AsSingle();
}

bool Registered() {
  const auto& modules = AdModuleRegistry::Modules();
  return std::any_of(modules.begin(), modules.end(), [](const AdModule& m) { return m.name == ModuleName; });
}

}  // namespace

void RegisterMediationAdapter() {
  if (Registered()) return;
  AdModuleRegistry::Register(AdModule{
      ModuleName,
      [](engine::di::Container& c) { BindUnit<BannerAd, MediationBanner>(c); },
      [](engine::di::Container& c) { BindUnit<InterstitialAd, MediationInterstitial>(c); },
      [](engine::di::Container& c) { BindUnit<RewardedVideoAd, MediationRewarded>(c); },
      [](engine::di::Container& c) { BindUnit<AppOpenAd, MediationAppOpenAd>(c); },
      [](engine::di::Container& c) { c.BindInterfacesTo<MediationSdkHandler>().AsSingle(); },
  });
}

void UnregisterMediationAdapter() { AdModuleRegistry::Unregister(ModuleName); }

}  // namespace Corvane::Framework::Ads::Mediation
