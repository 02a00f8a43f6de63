#pragma once
// The one place through which the framework and the game show advertisements: it owns one unit
// of each ad kind and the interstitial and app-open display conditions, decides per request
// whether an ad may show, shows it, and reports the outcome as the awaitable result and as the
// shown events. Mediation-neutral: a concrete subclass supplies the log tag, readiness, consent,
// the first preloads and its SDK's start-up; everything else is the same for every subclass.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ScopedConnection.h"
#include "engine/di/Container.h"
#include "framework/ads/AdUnits.h"
#include "framework/ads/AppOpenAdDisplayConditions.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/InterstitialAdDisplayConditions.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/privacy/IPrivacyProvider.h"
#include "framework/services/RatingService.h"

namespace Pylon {
class Ads;
}

namespace Corvane::Framework::Ads {

/// Add-on marker of the ad service's loading step (works in the load phase).
class IAdServiceInitializer : public virtual ITeskFrameworkAddonInitializable {};

class AdService : public IAdProvider, public IAdServiceInitializer, public ITeskFrameworkDisposable {
 public:
  using Dependencies =
      engine::di::DependsOn<TeskFrameworkSettings, TeskFrameworkConfigs, Analytics::ITeskAnalyticsProvider,
                            Services::IRatingProvider, AdUnitDetails, BannerAd, InterstitialAd, RewardedVideoAd,
                            AppOpenAd, PortfolioAd, TeskPylon::ISessionProvider, Privacy::IPrivacyProvider>;
  static constexpr const char* ForcedPlacement = "forced";

  /// Every argument may be null; a missing unit refuses its requests.
  AdService(std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs,
            std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
            std::shared_ptr<Services::IRatingProvider> rating, std::shared_ptr<AdUnitDetails> adUnitDetails,
            std::shared_ptr<BannerAd> bannerAd, std::shared_ptr<InterstitialAd> interstitialAd,
            std::shared_ptr<RewardedVideoAd> rewardedVideoAd, std::shared_ptr<AppOpenAd> appOpenAd,
            std::shared_ptr<PortfolioAd> portfolioAd, std::shared_ptr<TeskPylon::ISessionProvider> session,
            std::shared_ptr<Privacy::IPrivacyProvider> privacy);
  ~AdService() override = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // --- start-up and consent --------------------------------------------------------------------
  /// Online only: creates the house-ad client, sets the consent from the tracking status and
  /// hands the client to the portfolio unit.
  engine::Task<> LoadInitAsync() override;
  /// The mediation SDK has initialised: registers the portfolio placements and follows the
  /// house-ad client's states and sizes.
  virtual void OnInitialized();
  virtual std::string TAG() const = 0;
  std::string GetClassName() const override { return TAG(); }

  // --- IAdProvider ------------------------------------------------------------------------------
  bool IsRewardedSkipped() const override { return isRewardedSkipped_; }
  void SetIsRewardedSkipped(bool skipped) override { isRewardedSkipped_ = skipped; }
  bool IsInterstitialSkipped() const override { return isInterstitialSkipped_; }
  void SetIsInterstitialSkipped(bool skipped) override { isInterstitialSkipped_ = skipped; }

  engine::Event<bool>& OnAppOpenAvailabilityChanged() override { return onAppOpenAvailabilityChanged_; }
  engine::Event<bool>& OnRewardedAvailabilityChanged() override { return onRewardedAvailabilityChanged_; }
  engine::Event<bool>& OnInterstitialAvailabilityChanged() override { return onInterstitialAvailabilityChanged_; }
  engine::Event<bool>& OnPortfolioAvailabilityChanged() override { return onPortfolioAvailabilityChanged_; }
  engine::Event<float, float>& OnBannerLoaded() override { return onBannerLoaded_; }
  engine::Event<>& OnBannerFailed() override { return onBannerFailed_; }
  engine::Event<bool>& OnInterstitialShown() override { return onInterstitialShown_; }
  engine::Event<bool>& OnRewardedShown() override { return onRewardedShown_; }
  engine::Event<bool>& OnAppOpenShown() override { return onAppOpenShown_; }

  void InitializeBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void StartAutoRefresh() override;
  void StopAutoRefresh() override;

  bool CanShowInterstitial(const std::string& placement) override;
  engine::Task<bool> ShowInterstitial(std::string placement, bool shouldCheckRating, AdExtras extras) final;
  bool HasInterstitial(const std::string& placement) const override;
  bool HasAppOpen(const std::string& placement) const override;
  bool CanShowAppOpen(AppOpenPlacement placement, const std::string& adUnitPlacement) final;
  engine::Task<bool> ShowAppOpen(AppOpenPlacement placement, std::string adUnitPlacement, AdExtras extras) final;
  engine::Task<bool> ForceToShowAppOpen() override;
  bool WillShowAppOpen(AppOpenPlacement placement) final;
  void ShowPortfolio(std::string placement, std::function<void(bool)> onComplete = nullptr,
                     std::function<void()> onStart = nullptr, AdExtras extras = std::nullopt) final;
  bool HasPortfolio(const std::string& placement) const override;
  engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras = std::nullopt) override;
  bool HasRewardedVideo(const std::string& placement) const override;
  int GetSecondsSinceLastAd() const override;
  void IncreaseInterstitialCounter() final;
  void OnApplicationPaused(bool /*paused*/) override {}
  void ShowMediationDebugger() override {}
  void ShowCreativeDebugger() override {}
  engine::Task<bool> ForceToShowInterstitial() final;
  void DestroyAds() final;
  bool IsBannerShowing() const override { return bannerShown_; }
  bool TryGetBannerHeight(float& height, bool appendSafeArea) const final;
  void AddCustomInterstitialCondition(std::function<bool()> condition) final;
  bool IsBannerLoaded() const override { return isBannerLoaded_; }

  /// The unit's placement of the current show for a mediation's ad-format text, or "null".
  std::string GetCurrentPlacementNameAndClear(const std::string& adFormat) const;
  /// The unit's extras for a mediation's ad-format text (rewarded and interstitial only).
  AdExtras GetExtraImpressionParams(const std::string& adFormat) const;

  InterstitialAdDisplayConditions& InterstitialConditions() { return interstitialAdDisplayConditions_; }
  AppOpenAdDisplayConditions& AppOpenConditions() { return appOpenAdDisplayConditions_; }
  const std::shared_ptr<Pylon::Ads>& PylonAds() const { return pylonAds_; }

 protected:
  virtual void OnBannerLoad(float height, float safeHeight);
  virtual void OnBannerFail();

  void InvokeOnInterstitialShown(bool shown) { onInterstitialShown_.Invoke(shown); }
  void InvokeOnRewardedShown(bool shown) { onRewardedShown_.Invoke(shown); }
  void InvokeOnAppOpenShown(bool shown) { onAppOpenShown_.Invoke(shown); }
  void InvokeOnAppOpenAvalibilityChanged(bool available) { onAppOpenAvailabilityChanged_.Invoke(available); }
  void InvokeOnRewardedAvailabilityChanged(bool available) { onRewardedAvailabilityChanged_.Invoke(available); }
  void InvokeOnInterstitialAvailabilityChanged(bool available) {
    onInterstitialAvailabilityChanged_.Invoke(available);
  }
  void InvokeOnPortfolioAvailabilityChanged(bool available) { onPortfolioAvailabilityChanged_.Invoke(available); }
  void InvokeOnBannerLoaded(float height, float safeHeight) { onBannerLoaded_.Invoke(height, safeHeight); }
  void InvokeOnBannerFailed() { onBannerFailed_.Invoke(); }

  /// False for a mediation whose app-open unit never loads: no caller then waits for one (the
  /// loading screen would hold every start for its whole wait).
  virtual bool MayLoadAppOpenAds() const { return true; }

  void Log(const std::string& message) const;
  /// The running platform's ad unit id of a format in the unit details ("" without them).
  std::string UnitId(TeskPlatformSpecificString AdUnitDetails::*member) const;
  bool AdsEnabled() const;
  const TeskFrameworkConfigs::TeskFrameworkConfigData& Config() const;
  static bool HasInternet();

  std::shared_ptr<Analytics::ITeskAnalyticsProvider> TeskAnalytics;
  std::shared_ptr<Services::IRatingProvider> RatingService;
  std::shared_ptr<TeskFrameworkSettings> Settings;
  std::shared_ptr<TeskFrameworkConfigs> Configs;
  std::shared_ptr<TeskPylon::ISessionProvider> SessionService;
  /// Set by the subclass once its SDK has initialised; gates showing and hiding the banner.
  bool isSdkInitialized = false;
  std::shared_ptr<BannerAd> bannerAd;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<PortfolioAd> portfolioAd;
  std::shared_ptr<RewardedVideoAd> rewardedVideoAd;
  std::shared_ptr<AppOpenAd> appOpenAd;

 private:
  void ResetAudio(bool shown) const;

  bool isRewardedSkipped_ = false;
  bool isInterstitialSkipped_ = false;
  engine::Event<bool> onAppOpenAvailabilityChanged_;
  engine::Event<bool> onRewardedAvailabilityChanged_;
  engine::Event<bool> onInterstitialAvailabilityChanged_;
  engine::Event<bool> onPortfolioAvailabilityChanged_;
  engine::Event<float, float> onBannerLoaded_;
  engine::Event<> onBannerFailed_;
  engine::Event<bool> onInterstitialShown_;
  engine::Event<bool> onRewardedShown_;
  engine::Event<bool> onAppOpenShown_;
  std::shared_ptr<Privacy::IPrivacyProvider> privacyProvider_;
  std::shared_ptr<Pylon::Ads> pylonAds_;
  bool isBannerLoaded_ = false;
  float bannerHeight_ = 0;
  float bannerSafeHeight_ = 0;
  std::shared_ptr<AdUnitDetails> adUnitDetails_;
  bool bannerShown_ = false;
  InterstitialAdDisplayConditions interstitialAdDisplayConditions_;
  AppOpenAdDisplayConditions appOpenAdDisplayConditions_;
  /// UTC microseconds of the last interstitial, rewarded or portfolio show; none before the first.
  std::optional<std::int64_t> lastAdShowTime_;
  bool isRunningInterstitialAd_ = false;
  engine::ScopedConnection portfolioAvailability_;
};

}  // namespace Corvane::Framework::Ads
