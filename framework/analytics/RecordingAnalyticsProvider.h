#pragma once
// An analytics facade that keeps every report in order instead of sending it, for tests and for
// builds without analytics SDKs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/ITeskAnalyticsProvider.h"

namespace Corvane::Framework::Analytics {

/// One report as it was handed to the facade.
struct RecordedAnalyticsEvent {
  std::string Name;
  AnalyticsParameters Parameters;
  /// The level event of "custom_level_start" and "custom_level_end", else null.
  std::shared_ptr<GameEvent> Event;
};

class RecordingAnalyticsProvider : public virtual ITeskAnalyticsProvider {
 public:
  static constexpr std::string_view ClassName = "RecordingAnalyticsProvider";
  RecordingAnalyticsProvider() = default;
  /// Tag of the facade's error lines.
  static constexpr std::string_view Tag = "TeskAnalytics";

  bool IsReady() const override { return isReady_; }
  void TrackLogProgress(const std::string& progress, std::int32_t status) override;
  void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void TrackEvent(const std::string& eventName) override;
  void OnApplicationPaused(bool paused) override;
  void OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) override;
  void OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) override;
  void Dispose() override;

  /// Every event in the order it was reported.
  const std::vector<RecordedAnalyticsEvent>& Events() const { return events_; }
  /// The events of one name, in order.
  std::vector<RecordedAnalyticsEvent> EventsNamed(std::string_view name) const;
  /// The names of every event, in order.
  std::vector<std::string> EventNames() const;
  /// Every OnApplicationPaused argument, in order.
  const std::vector<bool>& PauseCalls() const { return pauseCalls_; }
  void Clear();

 protected:
  /// `logName` names the provider in the shared stand-in call log.
  explicit RecordingAnalyticsProvider(std::string_view logName) : logName_(logName) {}
  void SetReady(bool ready) { isReady_ = ready; }
  void Record(const std::string& call) const;

 private:
  bool CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const;

  std::string logName_{ClassName};
  bool isReady_ = false;
  std::vector<RecordedAnalyticsEvent> events_;
  std::vector<bool> pauseCalls_;
};

}  // namespace Corvane::Framework::Analytics
