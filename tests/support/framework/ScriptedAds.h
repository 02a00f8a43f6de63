#pragma once
// Test support: ad units a test drives by hand (the mediation's callbacks, called when the test
// says), the ad service with its SDK reported as initialised on request, and the ad requests as
// calls ("ShowInterstitial(levelcomplete,true)").
//
//   container.Rebind<Ads::InterstitialAd>().To<testing::ScriptedInterstitialAd>().AsSingle();
//   // or testing::UseScriptedAdUnits(container) before anything resolves the ad service
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/PlaceholderAdService.h"

namespace Corvane::Framework::testing {

/// Loads when told; a show stays open until Close (or closes at once with closeOnShow).
class ScriptedInterstitialAd : public Ads::InterstitialAd {
 public:
  using InterstitialAd::InterstitialAd;
  std::string Mediation() const override { return "Scripted"; }
  void Show(const std::string& placement, Ads::AdExtras extras) override;
  void Load() { OnAdLoadedCallback(); }
  void Close() { OnAdClosedCallback(); }
  void Expire() { OnAdExpiredCallback(); }
  using InterstitialAd::SetAutoFetch;

  bool closeOnShow = false;
  /// The unit's Placement at each show.
  std::vector<std::string> shows;
  int fetches = 0;
  void Fetch() override;
};

/// As the interstitial; Reward() is the reward callback, FailToPlay the play failure.
class ScriptedRewardedVideoAd : public Ads::RewardedVideoAd {
 public:
  using RewardedVideoAd::RewardedVideoAd;
  std::string Mediation() const override { return "Scripted"; }
  void Show(const std::string& placement, Ads::AdExtras extras) override;
  void Load() { OnAdLoadedCallback(); }
  void Reward() { OnAdReceivedRewardCallback(); }
  void Close() { OnAdClosedCallback(); }
  void FailToPlay(const std::string& error) { OnAdFailedToPlayCallback(error); }
  void FailToLoad(const std::string& error) { OnAdFailedCallback(error); }

  enum class Ending { Open, Rewarded, ClosedEarly };
  /// How a show ends at once; Open leaves it to the test.
  Ending ending = Ending::Open;
  /// Whether a show loads the next ad at once (a rewarded unit is not loaded while it shows).
  bool reloadAfterShow = false;
  std::vector<std::string> shows;
};

class ScriptedAppOpenAd : public Ads::AppOpenAd {
 public:
  using AppOpenAd::AppOpenAd;
  std::string Mediation() const override { return "Scripted"; }
  void Show(const std::string& placement, Ads::AdExtras extras) override;
  void Load() { OnAdLoadedCallback(); }
  void Close() { OnAdClosedCallback(); }
  bool closeOnShow = false;
  std::vector<std::string> shows;
};

class ScriptedBannerAd : public Ads::BannerAd {
 public:
  using BannerAd::BannerAd;
  std::string Mediation() const override { return "Scripted"; }
  void Loaded(float height) { OnAdLoadedCallback(height); }
  int shows = 0;
  void Show() override;
};

/// The ad service whose SDK the test reports as initialised.
class ScriptedAdService : public Ads::AdService {
 public:
  using AdService::AdService;
  std::string TAG() const override { return "ScriptedAdService"; }
  bool IsReady() const override { return ready_; }
  bool ShouldShowConsent() const override { return false; }
  void SetConsent(bool consent) override { consents.push_back(consent); }
  engine::Task<> GameReadyToStart() override { co_return; }
  void Dispose() override { ready_ = false; }
  /// What a mediation does once its SDK reports it is up: the house-ad wiring, and the units'
  /// availability forwarded to the service's events.
  void SdkInitialized();
  std::vector<bool> consents;

 private:
  bool ready_ = false;
  std::vector<engine::ScopedConnection> forwarded_;
};

/// Rebinds the four abstract units to the scripted ones; before the ad service is resolved.
void UseScriptedAdUnits(engine::di::Container& container);
/// The same, and the ad service to ScriptedAdService.
void UseScriptedAdService(engine::di::Container& container);

/// The ad requests of the current engine as calls: "ShowInterstitial(placement,true)",
/// "ShowRewarded(placement)", "ShowAppOpen(ColdStart,placement)", "ShowPortfolio(placement)".
std::vector<std::string> AdRequestCalls();

}  // namespace Corvane::Framework::testing
