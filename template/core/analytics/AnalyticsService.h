#pragma once
// One-shot analytics events of the template: an event sent once in an installation's lifetime,
// as soon as the player has been through enough ads within a number of days of the first start.
// The counters and the sent flag are preferences, so they add up across runs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/locator/BaseService.h"
#include "template/core/extensions/TimeExtensions.h"

namespace Corvane {

class CustomEventBase {
 public:
  virtual ~CustomEventBase() = default;

  /// The analytics event's name (authored).
  std::string eventName;

  void Initialize(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway) {
    _frameworkGateway = std::move(frameworkGateway);
  }
  std::string SaveKeyPrefix() const { return "Tesk.Analytics.CustomEvents"; }
  /// Whether the event may be sent now.
  virtual bool IsValid() const = 0;
  /// Sends the event when valid and marks it sent; an empty name or no gateway sends nothing.
  virtual void TryTrack();
  bool HasEventSent() const;
  void SetEventSend();

 protected:
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
};

/// Always valid; nothing in the game triggers it.
class DefaultImpressionEvent : public CustomEventBase {
 public:
  bool IsValid() const override { return true; }
  void TryTrack() override;
};

class DurationBasedImpressionEvent : public CustomEventBase {
 public:
  /// Interstitial and rewarded notifications needed (authored).
  std::int32_t interstitialCount = 0;
  std::int32_t rewardedCount = 0;
  /// The last day after the first start on which the event may still be sent (authored).
  std::int32_t dayCount = 0;

  /// Not sent yet, both counters reached and the day index at most dayCount.
  bool IsValid() const override;
  void TryTrack() override;

  std::int32_t InterstitialCounter() const;
  void SetInterstitialCounter(std::int32_t value);
  std::int32_t RewardedCounter() const;
  void SetRewardedCounter(std::int32_t value);
  /// The AnalyticsService's day index; -1 without one.
  std::int32_t DayCounter() const;

 private:
  std::string CounterKey(const char* counter) const;
};

class AnalyticsService : public BaseService<AnalyticsService>, public engine::di::IInjectable {
 public:
  /// The first start's time: whole seconds since 1970 UTC, as text.
  static constexpr const char* FirstOpenDateKey = "Corvane.Framework.Config.FirstOpenTime";

  AnalyticsService() = default;
  // A copy takes the authored events, not the subscriptions.
  AnalyticsService(const AnalyticsService& other)
      : BaseService<AnalyticsService>(other),
        iosDefaultImpressionEvent(other.iosDefaultImpressionEvent),
        andDurationBasedImpressionEvent(other.andDurationBasedImpressionEvent),
        _frameworkGateway(other._frameworkGateway) {}
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  void Inject(engine::di::Container& container) override;
  /// What injection fills; tests call it in place of a container.
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway) {
    _frameworkGateway = std::move(frameworkGateway);
  }

  DefaultImpressionEvent iosDefaultImpressionEvent;
  DurationBasedImpressionEvent andDurationBasedImpressionEvent;

  /// Gives both events the gateway and starts counting the ad service's notifications.
  void Initialize() override;
  void DeInitialize() override;

  /// Whole days (rounded down) from the first start to now; -1 when the first start's time
  /// cannot be read.
  std::int32_t GetDayIndexAfterFirstOpen() const;

 private:
  void OnInterstitialShown(bool isShown);
  void OnRewardedShown(bool isShown);
  void ToggleSignals(bool bind);
  static bool TryGetTimeAfterFirstOpen(TimeSpan& span);

  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  std::shared_ptr<Framework::Ads::IAdProvider> ads_;
  engine::SubscriptionId interstitialShown_ = 0;
  engine::SubscriptionId rewardedShown_ = 0;
};

}  // namespace Corvane
