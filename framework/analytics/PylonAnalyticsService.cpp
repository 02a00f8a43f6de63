#include "framework/analytics/PylonAnalyticsService.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonAnalyticsService::LoadInitAsync() {
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

}  // namespace Corvane::Framework::TeskPylon
