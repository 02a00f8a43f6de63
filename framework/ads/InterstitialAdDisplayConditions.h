#pragma once
// Paces interstitial ads: how long after the start of the run and after the last interstitial or
// completed rewarded video one may show, and after how many games. The thresholds are read from
// the remote configuration at every decision, so a new configuration applies at once. Times are
// seconds of the unscaled clock, which pause and time scale do not touch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework::Ads {

class InterstitialAdDisplayConditions {
 public:
  /// Shared with the app-open conditions.
  static constexpr const char* Tag = "AdDisplayConditions";
  static constexpr const char* FirstInterstitialKey =
      "Corvane.Framework.AdDisplaymentConditions.IsFirstInterstitialDisplayed";

  InterstitialAdDisplayConditions(std::shared_ptr<TeskFrameworkSettings> settings,
                                  std::shared_ptr<TeskFrameworkConfigs> configs);

  /// Whether an interstitial may show now; logs its reasons (the custom conditions silently).
  bool AreConditionsMet();
  /// An interstitial ended, shown or not.
  void InterstitialDisplayed(bool isShown);
  /// A rewarded video ended; a completed one also restarts the interstitial window.
  void RewardedVideoDisplayed(bool completed);
  void IncreaseInterstitialCounter() { ++gamesPlayedSinceLastInterstitial_; }
  /// Kept for the life of the service; a null one is passed over.
  void AddCustomCondition(std::function<bool()> condition) { customConditions_.push_back(std::move(condition)); }

  /// Survives restarts of the application: only clearing the preferences resets it.
  static bool IsFirstInterstitialDisplayed();
  /// Stores the flag as set, whatever the value.
  static void SetIsFirstInterstitialDisplayed(bool value);

  double TimeBeforeFirstInterstitial() const;
  std::int32_t LevelsBeforeFirstInterstitial() const;
  double InterstitialFrequency() const;
  std::int32_t MaxGameCountForInterstitial() const;
  double DelayBetweenRewardedVideoAndInterstitial() const;
  std::int32_t GamesPlayedSinceLastInterstitial() const { return gamesPlayedSinceLastInterstitial_; }

  std::string ToString() const;

 private:
  const TeskFrameworkConfigs::TeskFrameworkConfigData& Config() const;
  static double Now();

  std::vector<std::function<bool()>> customConditions_;
  std::int32_t gamesPlayedSinceLastInterstitial_ = 0;
  // -1 before the first show of this run, so the first window runs from one second before the start.
  float lastInterstitialTime_ = -1;
  float lastRewardedVideoTime_ = -1;
  std::shared_ptr<TeskFrameworkSettings> settings_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
};

}  // namespace Corvane::Framework::Ads
