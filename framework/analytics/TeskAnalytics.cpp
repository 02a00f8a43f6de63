#include "framework/analytics/TeskAnalytics.h"

namespace Corvane::Framework::Analytics {

engine::Task<> TeskAnalytics::LoadInitAsync() {
  Record("LoadInitAsync()");
  SetReady(true);
  return engine::Task<>::CompletedTask();
}

}  // namespace Corvane::Framework::Analytics
