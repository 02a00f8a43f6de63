#pragma once
// Decides whether an app-open ad may show at the cold start or at a soft launch (a return from
// the background): session thresholds, switches, and cool-downs since the last app-open ad,
// interstitial and rewarded video on the device's local wall clock. Nothing is persisted; an
// ad kind that has not completed in this run has no time, and its cool-down passes.
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/ads/IAdProvider.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework::Ads {

class AppOpenAdDisplayConditions {
 public:
  using Placement = AppOpenPlacement;
  static constexpr const char* Tag = "AdDisplayConditions";

  AppOpenAdDisplayConditions(std::shared_ptr<TeskFrameworkSettings> settings,
                             std::shared_ptr<TeskFrameworkConfigs> configs);

  /// Logs the reason of every refusal; an unknown placement is refused silently.
  bool AreConditionsMet(Placement placement);
  /// An app-open ad completed; a soft-launch one also restarts the soft-launch count.
  void OnAdShown(Placement placement);
  void OnInterstitialShown(bool shown);
  void OnRewardedVideoShown(bool shown);
  void IncreaseSoftLaunchCounter() { ++softLaunchWithoutShow_; }

  std::int32_t SessionCount() const;
  std::int32_t SessionBeforeFirstAppOpenColdStart() const;
  std::int32_t SessionBeforeFirstAppOpenSoftLaunch() const;
  bool AppOpenAdOnColdStart() const;
  bool AppOpenAdOnSoftLaunch() const;
  float AppOpenAdCooldownDuration() const;
  std::int32_t AppOpenAdCooldownLaunch() const;
  std::int32_t SoftLaunchesWithoutShow() const { return softLaunchWithoutShow_; }

 private:
  const TeskFrameworkConfigs::TeskFrameworkConfigData& Config() const;
  static std::int64_t NowUs();
  /// Seconds from `since` to now; without a time, more than any cool-down.
  static double SecondsSince(std::optional<std::int64_t> since);
  bool RefuseForSessions() const;

  std::shared_ptr<TeskFrameworkSettings> settings_;
  // Local wall-clock microseconds of the last completion of each kind in this run.
  std::optional<std::int64_t> lastAppOpenAdTime_;
  std::optional<std::int64_t> lastInterstitialTime_;
  std::optional<std::int64_t> lastRewardedVideoTime_;
  std::int32_t softLaunchWithoutShow_ = 0;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
};

}  // namespace Corvane::Framework::Ads
