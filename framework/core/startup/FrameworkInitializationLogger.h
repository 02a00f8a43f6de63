#pragma once
// Turns what happens to the loading steps into the start-up's analytics events and log lines.
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/log/IDebugAdapter.h"

namespace Corvane::Framework {

/// A point in UTC time, in microseconds since the Unix epoch.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
/// Now, from the current engine's UTC clock (deterministic in tests).
UtcTime UtcNow();

class FrameworkInitializationLogger {
 public:
  static constexpr std::string_view ClassName = "FrameworkInitializationLogger";
  /// Tag of every line it writes.
  static constexpr std::string_view TAG = "TeskFrameworkInitialization";

  FrameworkInitializationLogger(std::shared_ptr<IDebugAdapter> debugAdapter,
                                std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics);

  /// "start_loading_step" with "step" and "phase".
  void StartStep(const std::string& stepName, InitializationPhase phase);
  /// "end_loading_step" with "step" and "phase", then the duration line when the run took more
  /// than 1 ms.
  void EndStep(const std::string& stepName, InitializationPhase phase, UtcTime startTime);
  /// The error line, then the progress event named after the step with "-Error" and status 2.
  void StepError(const std::string& stepName, const std::exception_ptr& error);
  /// The summary event `eventName` ("sdk_loading_event") with "duration" (ms) and "steps".
  void LogInitializationComplete(std::chrono::microseconds duration, std::int32_t totalSteps,
                                 const std::string& eventName);
  /// "sdk_post_loading_event" with "duration" (ms) and "steps".
  void LogPostLoadComplete(std::chrono::microseconds duration, std::int32_t totalSteps);
  /// An ordinary line under TAG.
  void Log(const std::string& message);

 private:
  std::shared_ptr<IDebugAdapter> debugAdapter_;
  std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics_;
};

}  // namespace Corvane::Framework
