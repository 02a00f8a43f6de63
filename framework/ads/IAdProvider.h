#pragma once
// The ad service as game code calls it. Placements are plain texts chosen by the caller; no
// show operation ever fails towards its caller: each completes, with false where no ad was shown.
#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::Ads {

/// Extra values that travel with an ad's analytics (names in insertion order), or none.
using AdExtras = std::optional<Analytics::AnalyticsParameters>;

class AppOpenAdDisplayConditions {
 public:
  enum class Placement : int {
    ColdStart = 0,   // first start, loading screen
    SoftLaunch = 1,  // return from the background
  };
};
const char* ToString(AppOpenAdDisplayConditions::Placement placement);

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;

  /// One more game played towards the interstitial pacing.
  virtual void IncreaseInterstitialCounter() = 0;
  virtual engine::Task<bool> ShowInterstitial(std::string placement, bool shouldCheckRating, AdExtras extras) = 0;
  /// True when the player earned the reward.
  virtual engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras = std::nullopt) = 0;
  virtual bool HasRewardedVideo(const std::string& placement) const = 0;
  /// Raised with true when a rewarded ad becomes available, false when it no longer is.
  virtual engine::Event<bool>& OnRewardedAvailabilityChanged() = 0;
  virtual void OnApplicationPaused(bool paused) = 0;

  /// Completes when the ad closes, or at once (false) when none is shown.
  virtual engine::Task<bool> ShowAppOpen(AppOpenAdDisplayConditions::Placement placement, std::string adUnitPlacement,
                                         AdExtras extras) = 0;
  /// Ads are on and the app-open display conditions for the placement are met.
  virtual bool WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) const = 0;
  /// An app-open ad is loaded for the ad-unit placement and WillShowAppOpen holds.
  virtual bool CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                              const std::string& adUnitPlacement) const = 0;

  /// Tester switches: rewarded and interstitial requests succeed without an ad.
  virtual bool IsRewardedSkipped() const = 0;
  virtual void SetIsRewardedSkipped(bool skipped) = 0;
  virtual bool IsInterstitialSkipped() const = 0;
  virtual void SetIsInterstitialSkipped(bool skipped) = 0;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  /// Show a loaded ad with the placement "forced", ignoring the pacing.
  virtual engine::Task<bool> ForceToShowInterstitial() = 0;
  virtual engine::Task<bool> ForceToShowAppOpen() = 0;
  virtual void ShowPortfolio(std::string placement, std::function<void()> onComplete = nullptr,
                             std::function<void()> onStart = nullptr, AdExtras extras = std::nullopt) = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void ShowCreativeDebugger() = 0;
};

}  // namespace Corvane::Framework::Ads
