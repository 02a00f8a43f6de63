#pragma once
// The ad service as game code calls it. Placements are plain texts chosen by the caller; no
// show operation ever fails towards its caller: each completes, with false where no ad was shown.
#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::Ads {

/// Extra values that travel with an ad's analytics (names in insertion order), or none.
using AdExtras = std::optional<Analytics::AnalyticsParameters>;

/// The two moments an app-open ad may be shown at.
enum class AppOpenPlacement : int {
  ColdStart = 0,   // first start, loading screen
  SoftLaunch = 1,  // return from the background
};
const char* ToString(AppOpenPlacement placement);

class IAdProvider : public virtual engine::IDisposable {
 public:
  ~IAdProvider() override = default;

  /// Tester switches: rewarded and interstitial requests succeed without an ad.
  virtual bool IsRewardedSkipped() const = 0;
  virtual void SetIsRewardedSkipped(bool skipped) = 0;
  virtual bool IsInterstitialSkipped() const = 0;
  virtual void SetIsInterstitialSkipped(bool skipped) = 0;

  virtual engine::Event<bool>& OnAppOpenAvailabilityChanged() = 0;
  /// Raised with true when a rewarded ad becomes available, false when it no longer is.
  virtual engine::Event<bool>& OnRewardedAvailabilityChanged() = 0;
  virtual engine::Event<bool>& OnInterstitialAvailabilityChanged() = 0;
  virtual engine::Event<bool>& OnPortfolioAvailabilityChanged() = 0;
  /// The banner's raw and safe-area heights, in pixels.
  virtual engine::Event<float, float>& OnBannerLoaded() = 0;
  virtual engine::Event<>& OnBannerFailed() = 0;
  virtual engine::Event<bool>& OnInterstitialShown() = 0;
  virtual engine::Event<bool>& OnRewardedShown() = 0;
  virtual engine::Event<bool>& OnAppOpenShown() = 0;

  virtual bool IsReady() const = 0;
  virtual void InitializeBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void StartAutoRefresh() = 0;
  virtual void StopAutoRefresh() = 0;

  /// A loaded interstitial, ads on and the pacing met.
  virtual bool CanShowInterstitial(const std::string& placement) = 0;
  /// True when shown to its end or skipped by the tester switch.
  virtual engine::Task<bool> ShowInterstitial(std::string placement, bool shouldCheckRating, AdExtras extras) = 0;
  virtual bool HasInterstitial(const std::string& placement) const = 0;
  virtual bool HasAppOpen(const std::string& placement) const = 0;
  /// An app-open ad is loaded for the ad-unit placement and WillShowAppOpen holds.
  virtual bool CanShowAppOpen(AppOpenPlacement placement, const std::string& adUnitPlacement) = 0;
  /// Completes when the ad closes, or at once (false) when none is shown.
  virtual engine::Task<bool> ShowAppOpen(AppOpenPlacement placement, std::string adUnitPlacement, AdExtras extras) = 0;
  /// Show a loaded ad with the placement "forced", ignoring the switches and the pacing.
  virtual engine::Task<bool> ForceToShowAppOpen() = 0;
  /// Ads are on and the app-open display conditions for the placement are met.
  virtual bool WillShowAppOpen(AppOpenPlacement placement) = 0;
  /// `onComplete` hears the outcome: false when nothing was shown.
  virtual void ShowPortfolio(std::string placement, std::function<void(bool)> onComplete = nullptr,
                             std::function<void()> onStart = nullptr, AdExtras extras = std::nullopt) = 0;
  virtual bool HasPortfolio(const std::string& placement) const = 0;
  /// True when the player earned the reward.
  virtual engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras = std::nullopt) = 0;
  virtual bool HasRewardedVideo(const std::string& placement) const = 0;
  /// Whole seconds since an interstitial, rewarded or portfolio show started; the largest int before any.
  virtual int GetSecondsSinceLastAd() const = 0;
  /// One more game played towards the interstitial pacing.
  virtual void IncreaseInterstitialCounter() = 0;
  virtual void OnApplicationPaused(bool paused) = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void ShowCreativeDebugger() = 0;
  virtual engine::Task<bool> ForceToShowInterstitial() = 0;
  virtual void DestroyAds() = 0;
  virtual bool IsBannerShowing() const = 0;
  /// The last reported banner height (with the safe area when asked); -1 and false before any report.
  virtual bool TryGetBannerHeight(float& height, bool appendSafeArea) const = 0;
  virtual bool ShouldShowConsent() const = 0;
  virtual void SetConsent(bool consent) = 0;
  /// Starts the first preloads.
  virtual engine::Task<> GameReadyToStart() = 0;
  /// An interstitial is refused while any added condition answers false.
  virtual void AddCustomInterstitialCondition(std::function<bool()> condition) = 0;
  virtual bool IsBannerLoaded() const = 0;
};

}  // namespace Corvane::Framework::Ads
