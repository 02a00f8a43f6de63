/*
 * Decides whether an interstitial may show, using one rule until the first interstitial has been
 * recorded and another afterwards. The switch between them is a stored preference, while the game
 * count and the two times live in memory and start afresh with each object. AreConditionsMet only
 * reads this state; InterstitialDisplayed, RewardedVideoDisplayed and IncreaseInterstitialCounter
 * change it, so callers must report each event for the pacing to work.
 */
#include "framework/ads/InterstitialAdDisplayConditions.h"

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Ads {
namespace {

void Log(const std::string& message) { TeskLog::Log(InterstitialAdDisplayConditions::Tag, message); }
std::string Text(double value) { return engine::DoubleToString(value); }

}  // namespace

InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(std::shared_ptr<TeskFrameworkSettings> settings,
                                                                 std::shared_ptr<TeskFrameworkConfigs> configs)
    : settings_(std::move(settings)), configs_(std::move(configs)) {}

// Uses default values while no configuration is available. Callers fetch through it each time
// instead of caching, which is what lets changed thresholds take effect.
const TeskFrameworkConfigs::TeskFrameworkConfigData& InterstitialAdDisplayConditions::Config() const {
  static const TeskFrameworkConfigs::TeskFrameworkConfigData defaults;
  if (!configs_) return defaults;
  const auto data = configs_->Data();
  return data ? *data : defaults;
}

double InterstitialAdDisplayConditions::Now() { return static_cast<double>(engine::Time::unscaledTime()); }

bool InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed() {
  // A key that was never written reads as 0, so a fresh installation starts under the
  // first-interstitial rule.
  return engine::Preferences::GetInt(FirstInterstitialKey, 0) != 0;
}

void InterstitialAdDisplayConditions::SetIsFirstInterstitialDisplayed(bool /*value*/) {
  engine::Preferences::SetInt(FirstInterstitialKey, 1);
}

double InterstitialAdDisplayConditions::TimeBeforeFirstInterstitial() const {
  return Config().TimeBeforeFirstInterstitial();
}
std::int32_t InterstitialAdDisplayConditions::LevelsBeforeFirstInterstitial() const {
  return Config().LevelsBeforeFirstInterstitial();
}
double InterstitialAdDisplayConditions::InterstitialFrequency() const { return Config().InterstitialFrequency(); }
std::int32_t InterstitialAdDisplayConditions::MaxGameCountForInterstitial() const {
  return Config().MaxGameCountForInterstitial();
}
double InterstitialAdDisplayConditions::DelayBetweenRewardedVideoAndInterstitial() const {
  return Config().DelayBetweenRewardedVideoAndInterstitial();
}

bool InterstitialAdDisplayConditions::AreConditionsMet() {
  for (const auto& condition : customConditions_) {
    // The conditions run in the order they were added, and the first false one ends the check
    // before later ones are called. The null test comes first because calling an empty
    // std::function throws.
    if (condition && !condition()) return false;
  }
  const std::int32_t games = gamesPlayedSinceLastInterstitial_;
  if (!IsFirstInterstitialDisplayed()) {
    // Both limits must be reached. With 60 seconds and 3 games configured, 90 seconds and 2 games
    // are refused, while 60 seconds and 3 games go on to the rewarded check.
    if (TimeBeforeFirstInterstitial() > Now() || games < LevelsBeforeFirstInterstitial()) {
      Log("Not showing interstitial (only played " + Text(Now()) + "s / " + Text(TimeBeforeFirstInterstitial()) +
          "s and at level: " + std::to_string(games) + " / " + std::to_string(LevelsBeforeFirstInterstitial()) +
          "before first interstitial).");
      return false;
    }
    // The starting value of -1 counts as a rewarded video here: with a delay of 30 and none
    // watched, this check passes from second 29 of the clock.
    if (DelayBetweenRewardedVideoAndInterstitial() > Now() - lastRewardedVideoTime_) {
      Log("First interstitial is skipped. Player watched a Rewarded.");
      return false;
    }
    Log("Showing first interstitial after " + Text(Now()) + "s / " + Text(TimeBeforeFirstInterstitial()) + "s");
    return true;
  }
  Log("Time since last interstitial ad : " + Text(Now() - lastInterstitialTime_) + "s / " +
      Text(InterstitialFrequency()) + "s");
  Log("Time since last rewarded video ad : " + Text(Now() - lastRewardedVideoTime_) + "s / " +
      Text(DelayBetweenRewardedVideoAndInterstitial()) + "s");
  Log("Games played since last interstitial ad : " + std::to_string(games) + " / " +
      std::to_string(MaxGameCountForInterstitial()));
  // The time since the last interstitial is mandatory; the game count cannot replace it. In a run
  // that has shown nothing yet, a frequency of 60 is met at second 59.
  if (InterstitialFrequency() <= Now() - lastInterstitialTime_) {
    Log("Time since last interstitial is OK to display a new one.");
    // Enough games waive the rewarded delay. With frequency 60, delay 90 and 3 games, a rewarded
    // video completed 70 seconds ago still blocks after 2 games but not after 3.
    if (DelayBetweenRewardedVideoAndInterstitial() <= Now() - lastRewardedVideoTime_ ||
        games >= MaxGameCountForInterstitial()) {
      Log("Time since last rewarded video or Games played since last interstitial is OK to display an interstitial.");
      return true;
    }
    Log("A rewarded video was played recently...");
  }
  Log("Conditions are not met, not showing an interstitial.");
  return false;
}

// The outcome is ignored: a request that showed nothing also ends the first-interstitial phase,
// clears the game count and restarts the window.
void InterstitialAdDisplayConditions::InterstitialDisplayed(bool /*isShown*/) {
  SetIsFirstInterstitialDisplayed(true);
  gamesPlayedSinceLastInterstitial_ = 0;
  lastInterstitialTime_ = engine::Time::unscaledTime();
}

void InterstitialAdDisplayConditions::RewardedVideoDisplayed(bool completed) {
  if (!completed) return;
  Log("Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by " +
      Text(DelayBetweenRewardedVideoAndInterstitial()) + "...");
  lastRewardedVideoTime_ = engine::Time::unscaledTime();
  // Reuses the same clock reading so that both windows start at the same instant. The game count
  // is left alone, so games played before the video still count towards the maximum.
  lastInterstitialTime_ = lastRewardedVideoTime_;
}

std::string InterstitialAdDisplayConditions::ToString() const {
  return "Interstitial display conditions = " + Text(TimeBeforeFirstInterstitial()) +
         "s before the first interstitial, " + Text(InterstitialFrequency()) + "s OR " +
         std::to_string(MaxGameCountForInterstitial()) + " max games between two interstitial ads.";
}

}  // namespace Corvane::Framework::Ads
