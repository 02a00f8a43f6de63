#pragma once
// The ad units: one ad format each, for the ad service. The banner, interstitial, rewarded and
// app-open units are mediation-neutral bases: a mediation derives from them and drives them from
// its SDK's callbacks through the protected operations; the placeholders derive from them and
// never load. The portfolio unit shows the publisher's house ads through the house-ad client.
//
// A unit's identifier and flag are bound for that unit type alone (AdUnitId<Unit>,
// AdUnitFlag<Unit>); a derived class inherits the constructors and the dependency list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"
#include "framework/ads/IAdProvider.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"

namespace Pylon {
class Ads;
}

namespace Corvane::Framework::Ads {

/// The mediation's ad unit identifier for one unit type (the running platform's text).
template <class TUnit>
struct AdUnitId {
  std::string value;
};
/// The banner's auto-show, the other units' auto-fetch.
template <class TUnit>
struct AdUnitFlag {
  bool value = true;
};
/// The house-ad placement names of the portfolio unit, in the authored order.
struct PortfolioAdUnits {
  std::vector<std::string> names;
};

/// Completion handlers added for one show; all of them hear its end once, then they are gone.
class CompletionList {
 public:
  void Add(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }
  /// Handlers added while it runs belong to the next show.
  void CompleteAll(bool result);
  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }

 private:
  std::vector<std::function<void(bool)>> handlers_;
};

/// Shared by the interstitial, rewarded and app-open units.
class FullscreenAd : public engine::IDisposable {
 public:
  FullscreenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);
  ~FullscreenAd() override = default;
  FullscreenAd(const FullscreenAd&) = delete;
  FullscreenAd& operator=(const FullscreenAd&) = delete;

  virtual std::string Mediation() const = 0;
  /// Asks the SDK for a new ad; the base only marks the unit not loaded.
  virtual void Fetch();
  /// Stores the placement (lower-cased, with the unit's suffix) and the extras; the subclass
  /// shows the ad afterwards.
  virtual void Show(const std::string& placement, AdExtras extras);
  /// The placement is not looked at.
  virtual bool IsLoaded(const std::string& placement) const;
  virtual void RegisterEvents();
  virtual void UnregisterEvents();
  void Dispose() override {}

  /// Detaches the listeners; the unit stays usable.
  void Destroy();
  /// The creation line, logged by whoever builds the unit (the mediation's label is only known
  /// once the derived part exists).
  void LogCreation() const { DebugLog(CreationLine()); }

  CompletionList OnComplete;
  engine::Event<> OnAdClicked;
  engine::Event<bool> OnAvailabilityChanged;
  engine::Event<> OnAdFailed;

  const std::string& AdUnit() const { return adUnit_; }
  const std::string& Placement() const { return placement_; }
  const AdExtras& Extras() const { return extras_; }
  bool AutoFetchEnabled() const { return autoFetch_; }
  /// Fetches when auto-fetch is on, else logs that it is off.
  void AutoFetch();

 protected:
  virtual std::string Tag() const = 0;
  virtual std::string Suffix() const = 0;
  virtual std::string CreationLine() const = 0;
  /// The log line's form with the message.
  virtual std::string Form(const std::string& message) const;
  /// The warning and error lines' form (the rewarded unit names the placement there only).
  virtual std::string WarningForm(const std::string& message) const { return Form(message); }

  void SetLoaded(bool loaded);
  bool Loaded() const { return isLoaded_; }
  void SetAutoFetch(bool autoFetch) { autoFetch_ = autoFetch; }
  void OnAdLoadedCallback();
  void OnAdExpiredCallback();
  /// Ends the service's show with false: no ad came (no pacing counts it as shown).
  void CompleteNotShown() { OnComplete.CompleteAll(false); }
  void DebugLog(const std::string& message) const;
  void DebugLogW(const std::string& message) const;
  void DebugLogE(const std::string& message) const;
  /// How the unit logs that auto-fetch is off.
  virtual void LogAutoFetchDisabled() const;

  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics_;

 private:
  std::string adUnit_;
  bool isLoaded_ = false;
  bool autoFetch_ = false;
  std::string placement_ = "default";
  AdExtras extras_;
};

class InterstitialAd : public FullscreenAd {
 public:
  using Dependencies = engine::di::DependsOn<Analytics::ITeskAnalyticsProvider, AdUnitId<InterstitialAd>,
                                             AdUnitFlag<InterstitialAd>>;
  InterstitialAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                 std::shared_ptr<AdUnitId<InterstitialAd>> adUnit, std::shared_ptr<AdUnitFlag<InterstitialAd>> autoFetch);
  InterstitialAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

  /// For the mediation's own shown notification.
  engine::Event<bool> OnInterstitialShown;

 protected:
  std::string Tag() const override { return "InterstitialAd"; }
  std::string Suffix() const override { return "_interstitial"; }
  std::string CreationLine() const override;
  std::string Form(const std::string& message) const override;
  void Complete();
  void OnAdFailedCallback(const std::string& errorMsg);
  void OnShowCallback(const std::string& placement);
  void OnAdClosedCallback();
  void OnAdClickedCallback();
};

class RewardedVideoAd : public FullscreenAd {
 public:
  using Dependencies = engine::di::DependsOn<Analytics::ITeskAnalyticsProvider, AdUnitId<RewardedVideoAd>,
                                             AdUnitFlag<RewardedVideoAd>>;
  RewardedVideoAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                  std::shared_ptr<AdUnitId<RewardedVideoAd>> adUnit,
                  std::shared_ptr<AdUnitFlag<RewardedVideoAd>> autoFetch);
  RewardedVideoAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

  void Fetch() override;
  /// Also marks the unit not loaded and clears the reward.
  void Show(const std::string& placement, AdExtras extras) override;
  void UnregisterEvents() override;

  engine::Event<bool> OnRewardedShown;
  bool HasReceivedReward() const { return hasReceivedReward_; }

 protected:
  std::string Tag() const override { return "RewardedVideoAd"; }
  std::string Suffix() const override { return "_rewarded"; }
  std::string CreationLine() const override;
  std::string Form(const std::string& message) const override;
  std::string WarningForm(const std::string& message) const override;
  /// Ends the show with `complete` (the reward result).
  void Complete(bool complete);
  void OnAdLoadedCallback();
  /// Listeners' errors are logged, never thrown to the SDK.
  void OnAdFailedCallback(const std::string& errorMsg);
  void OnShowCallback(const std::string& placement);
  void OnAdClosedCallback();
  void OnAdFailedToPlayCallback(const std::string& errorMsg);
  void OnAdReceivedRewardCallback();

 private:
  bool hasReceivedReward_ = false;
  float requestedTime_ = 0;
  float adLoadedTime_ = 0;
};

class AppOpenAd : public FullscreenAd {
 public:
  using Dependencies =
      engine::di::DependsOn<Analytics::ITeskAnalyticsProvider, AdUnitId<AppOpenAd>, AdUnitFlag<AppOpenAd>>;
  /// The flag is not kept: a subclass sets auto-fetch itself.
  AppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::shared_ptr<AdUnitId<AppOpenAd>> adUnit,
            std::shared_ptr<AdUnitFlag<AppOpenAd>> autoFetch);
  AppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

  engine::Event<bool> OnAppOpenAdShown;

 protected:
  std::string Tag() const override { return "AppOpenAd"; }
  std::string Suffix() const override { return "_app_open"; }
  std::string CreationLine() const override;
  std::string Form(const std::string& message) const override;
  void LogAutoFetchDisabled() const override;
  void Complete();
  void OnAdFailedCallback();
  void OnShowCallback(const std::string& placement);
  void OnAdClosedCallback();
  void OnAdClickedCallback();
};

class BannerAd : public engine::IDisposable {
 public:
  using Dependencies =
      engine::di::DependsOn<Analytics::ITeskAnalyticsProvider, AdUnitId<BannerAd>, AdUnitFlag<BannerAd>>;
  /// The auto-show flag is not kept.
  BannerAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::shared_ptr<AdUnitId<BannerAd>> adUnit,
           std::shared_ptr<AdUnitFlag<BannerAd>> autoShow);
  BannerAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoShow);
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;

  virtual std::string Mediation() const = 0;
  virtual void InitializeAd() {}
  virtual void Show();
  virtual void Hide();
  virtual void StopAutoRefresh();
  virtual void StartAutoRefresh();
  virtual void Destroy();
  virtual void RegisterEvents();
  virtual void UnregisterEvents();
  void Dispose() override {}

  /// Raw and safe-area heights in pixels.
  engine::Event<float, float> OnAdShown;
  engine::Event<> OnAdClicked;
  engine::Event<> OnAdFailed;

  const std::string& AdUnit() const { return adUnit_; }
  bool IsShowing() const { return isShowing_; }
  bool IsLoaded() const { return isLoaded_; }
  const std::string& Placement() const { return placement_; }

 protected:
  void OnAdLoadedCallback(float height);
  void OnAdFailedCallback(const std::string& errorMsg);
  virtual void OnAdClickedCallback();
  void DebugLog(const std::string& message) const;

  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics_;

 private:
  std::string adUnit_;
  bool isShowing_ = false;
  bool isLoaded_ = false;
  std::string placement_ = "default_banner";
};

class PortfolioAd : public engine::IDisposable {
 public:
  using Dependencies =
      engine::di::DependsOn<Analytics::ITeskAnalyticsProvider, PortfolioAdUnits, AdUnitFlag<PortfolioAd>>;
  static constexpr double ShowTimeoutSeconds = 3;

  PortfolioAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::shared_ptr<PortfolioAdUnits> adUnits,
              std::shared_ptr<AdUnitFlag<PortfolioAd>> autoFetch);
  /// Ends a pending show time-out without touching the unit.
  ~PortfolioAd() override { lifetime_.Cancel(); }
  PortfolioAd(const PortfolioAd&) = delete;
  PortfolioAd& operator=(const PortfolioAd&) = delete;

  virtual void Fetch();
  /// False before the house-ad client is handed over and for names outside AdUnits.
  virtual bool IsLoaded(const std::string& placement) const;
  /// Completes on dismissal, or with true after 3 s of scaled time when never displayed.
  virtual void Show(const std::string& placement, AdExtras extras);
  virtual void RegisterEvents();
  virtual void UnregisterEvents();
  void Dispose() override {}

  void SetAds(std::shared_ptr<Pylon::Ads> ads) { pylonAds_ = std::move(ads); }
  bool IsPylonAdsReady() const { return pylonAds_ != nullptr; }
  bool IsValidPlacement(const std::string& placement) const;
  void Destroy();

  // The house-ad client's states, as the ad service forwards them.
  void OnAdLoadedCallback();
  void OnAdFailedCallback();
  void OnAdExpiredCallback();
  void OnAdClosedCallback();
  void OnAdClickedCallback();
  void OnPortfolioDisplayedEvent();
  void OnPortfolioDismissedEvent();

  CompletionList OnComplete;
  engine::Event<> OnAdClicked;
  engine::Event<bool> OnAvailabilityChanged;
  engine::Event<> OnAdFailed;
  engine::Event<bool> OnPortfolioShown;

  const std::vector<std::string>& AdUnits() const { return adUnits_; }
  const std::string& Placement() const { return placement_; }

 private:
  void SetLoaded(bool loaded);
  void AutoFetch();
  void Complete();
  engine::Task<> ShowTimeout(double seconds);
  void DebugLog(const std::string& message) const;

  std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics_;
  std::vector<std::string> adUnits_;
  bool isLoaded_ = false;
  bool shown_ = false;
  std::shared_ptr<Pylon::Ads> pylonAds_;
  bool autoFetch_ = true;
  std::string placement_ = "default";
  AdExtras extras_;
  engine::CancellationTokenSource lifetime_;
};

}  // namespace Corvane::Framework::Ads
