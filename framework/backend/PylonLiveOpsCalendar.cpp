#include "framework/backend/PylonLiveOpsCalendar.h"

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonLiveOpsCalendar::PostLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PostLoad);
  ready_ = true;
}

void PylonLiveOpsCalendar::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  ++disposeCount_;
  ready_ = false;
}

}  // namespace Corvane::Framework::TeskPylon
