#include "framework/analytics/AnalyticsAppWrapper.h"

#include "framework/analytics/AnalyticsSinks.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Analytics {

// The in-process SDK has no dependencies to resolve and its application object always exists.
engine::Task<> AnalyticsAppWrapper::LoadInitAsync() {
  StandInCallLog::Record(ClassName, "LoadInitAsync()");
  if (isReady_) return engine::Task<>::CompletedTask();
  CrashReportWrapper::Init();
  EventAnalyticsWrapper::SetInitialized(true);
  isReady_ = true;
  TeskLog::Log(ClassName, "The analytics SDK is ready to use");
  return engine::Task<>::CompletedTask();
}

void AnalyticsAppWrapper::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  isReady_ = false;
}

}  // namespace Corvane::Framework::Analytics
