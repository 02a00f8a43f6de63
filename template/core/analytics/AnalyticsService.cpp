/*
 * Counts ad notifications in preferences and tracks an event once the counts and the day index
 * allow it. Initialize hands both events the gateway, so injection has to come first, and then
 * subscribes to the ad service. Each notification raises a counter and tries the duration event,
 * which checks itself and sets its sent flag. For the day index the event looks the service up
 * through Tesk, and the service derives it from the stored first start time.
 */
#include "template/core/analytics/AnalyticsService.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "framework/ads/IAdProvider.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Division in C++ cuts towards zero, so one is taken off when there is a remainder and the signs
// differ. 36 hours after the first start gives day 1; a clock set one hour before it gives -1,
// where plain division would give 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void CustomEventBase::TryTrack() {
  if (eventName.empty() || !_frameworkGateway) return;
  if (const auto analytics = _frameworkGateway->Services().TeskAnalytics()) analytics->TrackEvent(eventName);
}

bool CustomEventBase::HasEventSent() const {
  // The name is part of the key: first_week is kept under Tesk.Analytics.CustomEvents.first_week,
  // and its counters one level below. Renaming an event therefore starts it afresh.
  return engine::Preferences::GetInt(SaveKeyPrefix() + "." + eventName, 0) == 1;
}

void CustomEventBase::SetEventSend() { engine::Preferences::SetInt(SaveKeyPrefix() + "." + eventName, 1); }

void DefaultImpressionEvent::TryTrack() {
  if (!IsValid()) return;
  CustomEventBase::TryTrack();
  SetEventSend();
}

// With counts of 3 and 1 and a dayCount of 7, counters at 3 and 1 pass on day 7 but not on day 8.
bool DurationBasedImpressionEvent::IsValid() const {
  return !HasEventSent() && InterstitialCounter() >= interstitialCount && RewardedCounter() >= rewardedCount &&
         dayCount >= DayCounter();
}

void DurationBasedImpressionEvent::TryTrack() {
  if (!IsValid()) return;
  CustomEventBase::TryTrack();
  SetEventSend();
}

std::string DurationBasedImpressionEvent::CounterKey(const char* counter) const {
  return SaveKeyPrefix() + "." + eventName + "." + counter;
}

std::int32_t DurationBasedImpressionEvent::InterstitialCounter() const {
  return engine::Preferences::GetInt(CounterKey("InterstitialCounter"), 0);
}
void DurationBasedImpressionEvent::SetInterstitialCounter(std::int32_t value) {
  engine::Preferences::SetInt(CounterKey("InterstitialCounter"), value);
}
std::int32_t DurationBasedImpressionEvent::RewardedCounter() const {
  return engine::Preferences::GetInt(CounterKey("RewardedCounter"), 0);
}
void DurationBasedImpressionEvent::SetRewardedCounter(std::int32_t value) {
  engine::Preferences::SetInt(CounterKey("RewardedCounter"), value);
}

std::int32_t DurationBasedImpressionEvent::DayCounter() const {
  const auto* service = Tesk::GetService<AnalyticsService>();
  return service ? service->GetDayIndexAfterFirstOpen() : -1;
}

void AnalyticsService::Inject(engine::di::Container& container) {
  Construct(container.TryResolve<Framework::ITeskFrameworkGateway>());
}

void AnalyticsService::Initialize() {
  BaseService<AnalyticsService>::Initialize();
  iosDefaultImpressionEvent.Initialize(_frameworkGateway);
  andDurationBasedImpressionEvent.Initialize(_frameworkGateway);
  ToggleSignals(true);
}

void AnalyticsService::DeInitialize() {
  BaseService<AnalyticsService>::DeInitialize();
  ToggleSignals(false);
}

void AnalyticsService::ToggleSignals(bool bind) {
  // Old subscriptions go first even when binding, so a second Initialize does not count each
  // notification twice. The handlers capture this, and ads_ keeps the provider alive until they
  // are removed.
  if (ads_) {
    ads_->OnInterstitialShown() -= interstitialShown_;
    ads_->OnRewardedShown() -= rewardedShown_;
    ads_.reset();
  }
  if (!bind || !_frameworkGateway) return;
  ads_ = _frameworkGateway->Services().Ad();
  if (!ads_) return;
  interstitialShown_ = ads_->OnInterstitialShown() += [this](bool isShown) { OnInterstitialShown(isShown); };
  rewardedShown_ = ads_->OnRewardedShown() += [this](bool isShown) { OnRewardedShown(isShown); };
}

// Every notification counts, whatever its flag: an ad reports more than one per show.
void AnalyticsService::OnInterstitialShown(bool /*isShown*/) {
  // The counter is stored before the attempt, so the notification that reaches the needed count
  // can itself send the event.
  andDurationBasedImpressionEvent.SetInterstitialCounter(andDurationBasedImpressionEvent.InterstitialCounter() + 1);
  andDurationBasedImpressionEvent.TryTrack();
}

void AnalyticsService::OnRewardedShown(bool /*isShown*/) {
  andDurationBasedImpressionEvent.SetRewardedCounter(andDurationBasedImpressionEvent.RewardedCounter() + 1);
  andDurationBasedImpressionEvent.TryTrack();
}

std::int32_t AnalyticsService::GetDayIndexAfterFirstOpen() const {
  TimeSpan span{};
  if (!TryGetTimeAfterFirstOpen(span)) return -1;
  const std::int64_t days = FloorDiv(span.count(), kMicrosPerDay);
  if (days > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (days < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(days);
}

bool AnalyticsService::TryGetTimeAfterFirstOpen(TimeSpan& span) {
  const std::string text = engine::Preferences::GetString(FirstOpenDateKey, "");
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t\r\n");
  std::int64_t seconds = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto parsed = std::from_chars(begin, end, seconds);
  // The whole trimmed text must be a number: "1700000000" passes, "1700x" stops early and is
  // refused, as is a value beyond 64 bits.
  if (parsed.ec != std::errc() || parsed.ptr != end) return false;
  // Keeps the multiplication below within 64 bits, which allows up to 9223372036854 seconds either
  // way.
  if (seconds > INT64_MAX / kMicrosPerSecond || seconds < INT64_MIN / kMicrosPerSecond) return false;
  span = TimeSpan(engine::Engine::Current().UtcNowUs() - seconds * kMicrosPerSecond);
  return true;
}

}  // namespace Corvane
