#include "framework/analytics/PylonAnalyticsService.h"

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonAnalyticsService::LoadInitAsync() {
  StandInCallLog::Record(ClassName, "LoadInitAsync()");
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

void PylonAnalyticsService::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  isReady_ = false;
}

}  // namespace Corvane::Framework::TeskPylon
