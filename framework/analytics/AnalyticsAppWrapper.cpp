#include "framework/analytics/AnalyticsAppWrapper.h"

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::Analytics {

engine::Task<> AnalyticsAppWrapper::LoadInitAsync() {
  StandInCallLog::Record(ClassName, "LoadInitAsync()");
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

void AnalyticsAppWrapper::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  isReady_ = false;
}

}  // namespace Corvane::Framework::Analytics
