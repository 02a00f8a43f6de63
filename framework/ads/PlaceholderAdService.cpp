/*
 * Chooses between a registered mediation adapter and the placeholders, then binds the ad system's
 * classes and unit ids into the container. Modules must be in the registry before InstallBindings
 * runs, because the choice is made there from the names registered at that moment. The choice is
 * kept in three installer fields that are set together: the assembly word picks the classes, the
 * flag picks where the unit ids come from, and the mediation type is a name for reporting.
 */
#include "framework/ads/PlaceholderAdService.h"

#include <algorithm>

#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework::Ads {
namespace {

// The list is a function-local static, built on first use, so a module can register during static
// initialization whatever the order of the translation units.
std::vector<AdModule>& ModuleList() {
  static std::vector<AdModule> modules;
  return modules;
}

std::string PlatformValue(const TeskPlatformSpecificString& text) { return text.Value().value_or(""); }

// Matches by case-sensitive substring, so a longer name that contains the word is found too. The
// pointers refer into the registry's vector and are valid only until a module is added or removed.
std::vector<const AdModule*> MatchingModules(const std::string& word) {
  std::vector<const AdModule*> matching;
  for (const auto& module : ModuleList()) {
    if (module.name.find(word) != std::string::npos) matching.push_back(&module);
  }
  return matching;
}

}  // namespace

// Duplicate names are kept. Registration order matters, since the installer takes the first
// matching module that offers a class.
void AdModuleRegistry::Register(AdModule module) { ModuleList().push_back(std::move(module)); }

// Needs the exact name, unlike the substring search above. It removes every entry with that name
// and changes nothing when there is none.
void AdModuleRegistry::Unregister(const std::string& name) {
  auto& modules = ModuleList();
  modules.erase(std::remove_if(modules.begin(), modules.end(), [&](const AdModule& m) { return m.name == name; }),
                modules.end());
}

const std::vector<AdModule>& AdModuleRegistry::Modules() { return ModuleList(); }

void AdServiceInstaller::SetAdapterMediation() {
  assembly_ = AdapterAssembly;
  mediationType_ = AdapterMediationType;
  adapterUnits_ = true;
}

void AdServiceInstaller::SetPlaceholderMediation() {
  assembly_ = PLACEHOLDER_ASSEMBLY;
  mediationType_ = "Placeholder";
  adapterUnits_ = false;
}

void AdServiceInstaller::SetMediationDetails() {
  // The adapter is the designed choice; without its module the placeholders keep the game going.
  if (MatchingModules(AdapterAssembly).empty()) {
    SetPlaceholderMediation();
  } else {
    SetAdapterMediation();
  }
}

void AdServiceInstaller::InstallBindings(engine::di::Container& container) {
  // Must come first, as the bindings below depend on its result. It also replaces a choice made
  // earlier through the two setters.
  SetMediationDetails();
  // Copied into a local so that the factory captures a plain value and does not depend on the
  // installer's lifetime.
  const bool adapter = adapterUnits_;
  container.Bind<AdUnitDetails>()
      .FromMethod([adapter](engine::di::Container& c) {
        return adapter ? std::make_shared<AdUnitDetails>(c.Resolve<TeskFrameworkSettings>()->MediationAdUnits())
                       : std::make_shared<AdUnitDetails>();
      })
      .AsSingle();
  const auto bindId = [&container]<class TUnit>(TeskPlatformSpecificString AdUnitDetails::*field) {
    container.Bind<AdUnitId<TUnit>>()
        .FromMethod([field](engine::di::Container& c) {
          // The unary star binds tighter than the member-pointer operator, so this dereferences
          // the resolved AdUnitDetails and then picks the field. A unit without a value for the
          // platform gets an empty id.
          return std::make_shared<AdUnitId<TUnit>>(AdUnitId<TUnit>{PlatformValue(*c.Resolve<AdUnitDetails>().*field)});
        })
        .AsSingle();
  };
  // The unit type appears in no argument and cannot be deduced, hence the explicit operator()
  // call.
  bindId.operator()<BannerAd>(&AdUnitDetails::BannerAdUnit);
  bindId.operator()<InterstitialAd>(&AdUnitDetails::InterstitialAdUnit);
  bindId.operator()<RewardedVideoAd>(&AdUnitDetails::RewardedVideoAdUnit);
  bindId.operator()<AppOpenAd>(&AdUnitDetails::AppOpenAdUnit);
  container.Bind<PortfolioAdUnits>()
      .FromMethod([](engine::di::Container& c) {
        auto units = std::make_shared<PortfolioAdUnits>();
        for (const auto& pair : c.Resolve<TeskFrameworkSettings>()->PortfolioAdUnits()) {
          // An entry without a platform value is kept as an empty name, so the list has one name
          // per configured entry, in the same order.
          units->names.push_back(PlatformValue(pair));
        }
        return units;
      })
      .AsSingle();
  container.Bind<AdUnitFlag<BannerAd>>().FromInstance(std::make_shared<AdUnitFlag<BannerAd>>());
  container.Bind<AdUnitFlag<InterstitialAd>>().FromInstance(std::make_shared<AdUnitFlag<InterstitialAd>>());
  container.Bind<AdUnitFlag<RewardedVideoAd>>().FromInstance(std::make_shared<AdUnitFlag<RewardedVideoAd>>());
  container.Bind<AdUnitFlag<AppOpenAd>>().FromInstance(std::make_shared<AdUnitFlag<AppOpenAd>>());
  container.Bind<AdUnitFlag<PortfolioAd>>().FromInstance(std::make_shared<AdUnitFlag<PortfolioAd>>());

  if (assembly_ != PLACEHOLDER_ASSEMBLY) {
    const auto modules = MatchingModules(assembly_);
    // One class per abstract unit, the first the matching modules offer.
    const auto bindFirst = [&](std::function<void(engine::di::Container&)> AdModule::*binder) {
      for (const auto* module : modules) {
        // An empty std::function tests false, so a module lacking this class is passed over. If
        // the first module has no banner and the second has one, the banner comes from the second
        // while other units may still come from the first.
        if (module->*binder) {
          (module->*binder)(container);
          return;
        }
      }
    };
    bindFirst(&AdModule::bindBannerAd);
    bindFirst(&AdModule::bindInterstitialAd);
    bindFirst(&AdModule::bindRewardedVideoAd);
    bindFirst(&AdModule::bindAppOpenAd);
    for (const auto* module : modules) {
      if (module->bindAdService) module->bindAdService(container);
    }
  } else {
    BindAdUnit<BannerAd, PlaceholderBannerAd>(container);
    BindAdUnit<InterstitialAd, PlaceholderInterstitialAd>(container);
    BindAdUnit<RewardedVideoAd, PlaceholderRewardedVideoAd>(container);
    BindAdUnit<AppOpenAd, PlaceholderAppOpenAd>(container);
    container.BindInterfacesTo<PlaceholderAdService>().AsSingle();
  }
  // Bound after either branch, so portfolio ads do not depend on the mediation choice.
  container.Bind<PortfolioAd>().AsSingle();
}

}  // namespace Corvane::Framework::Ads
