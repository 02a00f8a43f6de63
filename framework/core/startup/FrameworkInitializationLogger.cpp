/*
 * Reports start-up progress along two paths: named analytics events with parameters, and text
 * lines under one tag. Step events share one parameter builder, and durations are turned from
 * microseconds into fractional milliseconds before they are sent or printed. The caller keeps the
 * start time and hands it back when a step ends, so the logger holds no per-step state and steps
 * may overlap.
 */
#include "framework/core/startup/FrameworkInitializationLogger.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

// Dividing by 1000.0 keeps the fraction: 1500 microseconds give 1.5.
double Milliseconds(std::chrono::microseconds duration) { return static_cast<double>(duration.count()) / 1000.0; }

Analytics::AnalyticsParameters StepParameters(const std::string& stepName, InitializationPhase phase) {
  return {{"step", stepName}, {"phase", ToString(phase)}};
}

}  // namespace

// Needs a current engine, as the time comes from its clock.
UtcTime UtcNow() { return UtcTime(std::chrono::microseconds(engine::Engine::Current().UtcNowUs())); }

FrameworkInitializationLogger::FrameworkInitializationLogger(
    std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics)
    : debugAdapter_(std::move(debugAdapter)), teskAnalytics_(std::move(teskAnalytics)) {
  // The members are tested, not the parameters, which have been moved from by now. Later methods
  // use both pointers without a check.
  if (!debugAdapter_) throw engine::ArgumentNullException("debugAdapter");
  if (!teskAnalytics_) throw engine::ArgumentNullException("teskAnalytics");
}

void FrameworkInitializationLogger::StartStep(const std::string& stepName, InitializationPhase phase) {
  teskAnalytics_->TrackEvent("start_loading_step", StepParameters(stepName, phase));
}

void FrameworkInitializationLogger::EndStep(const std::string& stepName, InitializationPhase phase,
                                            UtcTime startTime) {
  teskAnalytics_->TrackEvent("end_loading_step", StepParameters(stepName, phase));
  const double ms = Milliseconds(UtcNow() - startTime);
  // The limit is strict: 1000 microseconds give exactly 1.0 and no line, 1001 give one. The end
  // event is sent either way.
  if (ms > 1.0) {
    TeskLog::Log(TAG, fmt::format("{0}-{1} Initialization Duration: {2} ms", stepName, ToString(phase), ms));
  }
}

void FrameworkInitializationLogger::StepError(const std::string& stepName, const std::exception_ptr& error) {
  debugAdapter_->LogError(TAG, fmt::format("Error in loading step: {0}\n{1}", stepName,
                                           error ? engine::ExceptionToString(error) : std::string()));
  teskAnalytics_->TrackLogProgress(stepName + "-Error", 2);
}

void FrameworkInitializationLogger::LogInitializationComplete(std::chrono::microseconds duration,
                                                              std::int32_t totalSteps, const std::string& eventName) {
  const double ms = Milliseconds(duration);
  // The event carries the duration as a number, while the line below prints it as text.
  teskAnalytics_->TrackEvent(eventName, {{"duration", ms}, {"steps", totalSteps}});
  Log(fmt::format("Tesk Framework has initialized! Total Loading Duration: {0} ms", ms));
}

void FrameworkInitializationLogger::LogPostLoadComplete(std::chrono::microseconds duration, std::int32_t totalSteps) {
  const double ms = Milliseconds(duration);
  teskAnalytics_->TrackEvent("sdk_post_loading_event", {{"duration", ms}, {"steps", totalSteps}});
  Log(fmt::format("Tesk Framework post-load has completed! Total Post-Loading Duration: {0} ms", ms));
}

void FrameworkInitializationLogger::Log(const std::string& message) { debugAdapter_->Log(TAG, message); }

}  // namespace Corvane::Framework
