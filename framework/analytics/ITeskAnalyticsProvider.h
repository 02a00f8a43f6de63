#pragma once
// The analytics facade as the framework and the game see it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Reactive.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/GameEvent.h"

namespace Corvane::Framework::Analytics {

class ITeskAnalyticsProvider : public virtual engine::IDisposable {
 public:
  virtual bool IsReady() const = 0;
  /// Sends "log_progress" with "progress_name" and "progress_status" to every sink.
  virtual void TrackLogProgress(const std::string& progress, std::int32_t status) = 0;
  /// Sends a named event with its parameters (in their order) to every sink.
  virtual void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  /// Sends a named event without parameters.
  virtual void TrackEvent(const std::string& eventName) = 0;
  /// Level timers stop while the application is in the background.
  virtual void OnApplicationPaused(bool paused) = 0;
  /// A level started ("custom_level_start"). A null event or an empty LevelId is logged as an
  /// error under "TeskAnalytics" and ignored.
  virtual void OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) = 0;
  /// A level ended ("custom_level_end"); the facade may fill in the event's duration.
  virtual void OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) = 0;
};

}  // namespace Corvane::Framework::Analytics
