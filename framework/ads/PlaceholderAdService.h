#pragma once
// The ad system's installer, the registry through which a mediation adapter module announces its
// classes, and the placeholder mediation: a do-nothing ad service whose units never load, bound
// when no adapter module is registered. With the placeholders every interstitial, rewarded and
// app-open request is refused with its not-loaded line.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "framework/ads/AdService.h"

namespace Corvane::Framework::Ads {

class PlaceholderAdService : public AdService {
 public:
  using Interfaces = engine::di::Contracts<IAdProvider, IAdServiceInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "PlaceholderAdService";
  using AdService::AdService;

  std::string TAG() const override { return std::string(ClassName); }
  /// Never set: no mediation SDK starts.
  bool IsReady() const override { return isReady_; }
  bool ShouldShowConsent() const override { return false; }
  void SetConsent(bool /*consent*/) override {}
  engine::Task<> GameReadyToStart() override { return engine::Task<>::CompletedTask(); }
  void Dispose() override { isReady_ = false; }

 protected:
  bool MayLoadAppOpenAds() const override { return false; }

 private:
  bool isReady_ = false;
};

class PlaceholderBannerAd : public BannerAd {
 public:
  using BannerAd::BannerAd;
  std::string Mediation() const override { return "Placeholder"; }
};
class PlaceholderInterstitialAd : public InterstitialAd {
 public:
  using InterstitialAd::InterstitialAd;
  std::string Mediation() const override { return "Placeholder"; }
};
class PlaceholderRewardedVideoAd : public RewardedVideoAd {
 public:
  using RewardedVideoAd::RewardedVideoAd;
  std::string Mediation() const override { return "Placeholder"; }
};
class PlaceholderAppOpenAd : public AppOpenAd {
 public:
  using AppOpenAd::AppOpenAd;
  std::string Mediation() const override { return "Placeholder"; }
};

/// A code module of ad classes, as it announces itself: its name and how to bind each of its
/// classes (a missing binder: the module has no such class).
struct AdModule {
  std::string name;
  std::function<void(engine::di::Container&)> bindBannerAd;
  std::function<void(engine::di::Container&)> bindInterstitialAd;
  std::function<void(engine::di::Container&)> bindRewardedVideoAd;
  std::function<void(engine::di::Container&)> bindAppOpenAd;
  /// Binds the module's ad service under IAdProvider, ITeskFrameworkDisposable and
  /// ITeskFrameworkAddonInitializable.
  std::function<void(engine::di::Container&)> bindAdService;
};

/// Binds an ad unit as a module does: TConcrete built by the container under TUnit, once, with
/// its creation line (which needs the derived part).
template <class TUnit, class TConcrete>
void BindAdUnit(engine::di::Container& container) {
  container.Bind<TUnit>()
      .template To<TConcrete>()
      .FromMethod([](engine::di::Container& c) {
        auto unit = c.Instantiate<TConcrete>();
        if constexpr (requires { unit->LogCreation(); }) unit->LogCreation();
        return unit;
      })
      .AsSingle();
}

/// The modules loaded into the process, in load order (this build has no reflection over code).
class AdModuleRegistry {
 public:
  static void Register(AdModule module);
  /// Removes the module of that name (tests).
  static void Unregister(const std::string& name);
  static const std::vector<AdModule>& Modules();
};

class AdServiceInstaller : public engine::di::Installer {
 public:
  static constexpr const char* PLACEHOLDER_ASSEMBLY = "PlaceholderAssembly";
  static constexpr const char* AdapterAssembly = "MediationAdapter";
  /// The word reported for the mediation adapter.
  static constexpr const char* AdapterMediationType = "Mediation";

  void InstallBindings(engine::di::Container& container) override;

  /// The adapter when a registered module's name holds its word, else the placeholder.
  void SetMediationDetails();
  void SetAdapterMediation();
  void SetPlaceholderMediation();
  const std::string& Assembly() const { return assembly_; }
  const std::string& MediationTypeName() const { return mediationType_; }

 private:
  std::string assembly_;
  std::string mediationType_;
  bool adapterUnits_ = false;
};

}  // namespace Corvane::Framework::Ads
