/*
 * Answers whether an app-open ad may show now, from configured thresholds, the session count and
 * what callers have reported. AreConditionsMet runs its checks in order and stops at the first
 * that refuses, so a refusal logs at most one reason. A cold start passes on its switch and
 * session count alone, while a soft launch must also clear three cool-downs and a count of soft
 * launches without an ad. The On... methods feed those cool-downs with times from NowUs, so the
 * answers are only as good as the callers' reports.
 */
#include "framework/ads/AppOpenAdDisplayConditions.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/save/TeskFrameworkData.h"

namespace Corvane::Framework::Ads {
namespace {

void Log(const std::string& message) { TeskLog::Log(AppOpenAdDisplayConditions::Tag, message); }
std::string Text(double value) { return engine::DoubleToString(value); }

// A cool-down of `limit` seconds blocks only a non-negative elapsed time below it: a clock that
// moved back passes.
bool InCooldown(double elapsed, double limit) { return elapsed >= 0 && elapsed < limit; }

}  // namespace

const char* ToString(AppOpenPlacement placement) {
  switch (placement) {
    case AppOpenPlacement::ColdStart: return "ColdStart";
    case AppOpenPlacement::SoftLaunch: return "SoftLaunch";
  }
  // Reached when the enum holds an integer outside its two named values, which a cast can produce.
  return "?";
}

AppOpenAdDisplayConditions::AppOpenAdDisplayConditions(std::shared_ptr<TeskFrameworkSettings> settings,
                                                       std::shared_ptr<TeskFrameworkConfigs> configs)
    : settings_(std::move(settings)), configs_(std::move(configs)) {}

// Falls back to a default-constructed configuration when there is no configs object or it holds no
// data, so the accessors below need no null checks. The result is a reference, so callers read a
// value out of it at once instead of keeping it.
const TeskFrameworkConfigs::TeskFrameworkConfigData& AppOpenAdDisplayConditions::Config() const {
  static const TeskFrameworkConfigs::TeskFrameworkConfigData defaults;
  if (!configs_) return defaults;
  const auto data = configs_->Data();
  return data ? *data : defaults;
}

std::int64_t AppOpenAdDisplayConditions::NowUs() {
  const auto* engine = engine::Engine::TryCurrent();
  // Without a current engine the time is 0. A positive time recorded earlier then gives a negative
  // elapsed time, which InCooldown lets pass.
  return engine ? engine->LocalNowUs() : 0;
}

double AppOpenAdDisplayConditions::SecondsSince(std::optional<std::int64_t> since) {
  // The largest double is below no limit, so InCooldown needs no special case for an ad kind
  // without a time.
  if (!since) return std::numeric_limits<double>::max();
  return static_cast<double>(NowUs() - *since) / 1e6;
}

std::int32_t AppOpenAdDisplayConditions::SessionCount() const { return TeskFrameworkData::SessionCount(); }
std::int32_t AppOpenAdDisplayConditions::SessionBeforeFirstAppOpenColdStart() const {
  return Config().SessionBeforeFirstAppOpenColdStart();
}
std::int32_t AppOpenAdDisplayConditions::SessionBeforeFirstAppOpenSoftLaunch() const {
  return Config().SessionBeforeFirstAppOpenSoftLaunch();
}
bool AppOpenAdDisplayConditions::AppOpenAdOnColdStart() const { return Config().AppOpenAdOnColdStart(); }
bool AppOpenAdDisplayConditions::AppOpenAdOnSoftLaunch() const { return Config().AppOpenAdOnSoftLaunch(); }
float AppOpenAdDisplayConditions::AppOpenAdCooldownDuration() const { return Config().AppOpenAdCooldownDuration(); }
std::int32_t AppOpenAdDisplayConditions::AppOpenAdCooldownLaunch() const { return Config().AppOpenAdCooldownLaunch(); }

// Returns false so that callers can log and refuse in one statement.
bool AppOpenAdDisplayConditions::RefuseForSessions() const {
  // Both placements name the cold-start threshold.
  Log("Not showing app open ad (only played " + std::to_string(SessionCount()) + " sessions / " +
      std::to_string(SessionBeforeFirstAppOpenColdStart()) + " before first app open ad).");
  return false;
}

bool AppOpenAdDisplayConditions::AreConditionsMet(Placement placement) {
  const std::int32_t sessions = SessionCount();
  if (placement == Placement::ColdStart) {
    if (!AppOpenAdOnColdStart()) {
      Log("Cold start app open ad is disabled.");
      return false;
    }
    // The count must exceed the threshold: with 3 configured, 3 sessions are refused and 4 pass.
    // No cool-down is consulted for a cold start.
    if (sessions > SessionBeforeFirstAppOpenColdStart()) return true;
    return RefuseForSessions();
  }
  if (placement != Placement::SoftLaunch) return false;
  if (!AppOpenAdOnSoftLaunch()) {
    Log("Soft launch app open ad is disabled.");
    return false;
  }
  // The larger of the two thresholds decides. With 2 for soft launches and 5 for cold starts, 4
  // sessions are refused and 6 go on to the cool-downs.
  if (sessions <= SessionBeforeFirstAppOpenSoftLaunch() || sessions <= SessionBeforeFirstAppOpenColdStart()) {
    return RefuseForSessions();
  }
  const double sinceAppOpen = SecondsSince(lastAppOpenAdTime_);
  // An ad shown at a cold start counts here too, because OnAdShown records the time for either
  // placement.
  if (InCooldown(sinceAppOpen, AppOpenAdCooldownDuration())) {
    Log("Not showing app open ad (only " + Text(sinceAppOpen) + "s / " + Text(AppOpenAdCooldownDuration()) +
        "s since last app open ad).");
    return false;
  }
  const std::int32_t interstitialCooldown = Config().AppOpenAdCooldownInterstitial();
  const double sinceInterstitial = SecondsSince(lastInterstitialTime_);
  if (InCooldown(sinceInterstitial, interstitialCooldown)) {
    Log("Not showing app open ad (only " + Text(sinceInterstitial) + "s / " + std::to_string(interstitialCooldown) +
        "s since last interstitial ad).");
    return false;
  }
  const std::int32_t rewardedCooldown = Config().AppOpenAdCooldownRewardedVideo();
  const double sinceRewarded = SecondsSince(lastRewardedVideoTime_);
  if (InCooldown(sinceRewarded, rewardedCooldown)) {
    Log("Not showing app open ad (only " + Text(sinceRewarded) + "s / " + std::to_string(rewardedCooldown) +
        "s since last rewarded video ad).");
    return false;
  }
  // With 3 configured, the counter must have been raised three times since the last soft-launch
  // ad; with 0 this check passes at once.
  if (softLaunchWithoutShow_ >= AppOpenAdCooldownLaunch()) return true;
  Log("Not showing app open ad (only " + std::to_string(softLaunchWithoutShow_) + " / " +
      std::to_string(AppOpenAdCooldownLaunch()) + " soft launches without showing an app open ad).");
  return false;
}

void AppOpenAdDisplayConditions::OnAdShown(Placement placement) {
  lastAppOpenAdTime_ = NowUs();
  // A cold-start ad restarts the time cool-down above but leaves the soft-launch count as it was.
  if (placement == Placement::SoftLaunch) softLaunchWithoutShow_ = 0;
}

void AppOpenAdDisplayConditions::OnInterstitialShown(bool shown) {
  // A request that ended without an ad keeps the earlier time, so it does not prolong the
  // cool-down.
  if (shown) lastInterstitialTime_ = NowUs();
}

void AppOpenAdDisplayConditions::OnRewardedVideoShown(bool shown) {
  if (shown) lastRewardedVideoTime_ = NowUs();
}

}  // namespace Corvane::Framework::Ads
