#include "framework/analytics/AnalyticsAppWrapper.h"

namespace Corvane::Framework::Analytics {

engine::Task<> AnalyticsAppWrapper::LoadInitAsync() {
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

}  // namespace Corvane::Framework::Analytics
