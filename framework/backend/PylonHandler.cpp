#include "framework/backend/PylonHandler.h"

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonHandler::PreLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PreLoad);
  ready_ = true;
}

void PylonHandler::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  ++disposeCount_;
  ready_ = false;
}

}  // namespace Corvane::Framework::TeskPylon

namespace Corvane::Framework::TeskPylon {

void PylonHandler::OnApplicationPaused(bool paused) {
  StandInCallLog::Record(ClassName, std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
  pauseChanges_.push_back(paused);
}

}  // namespace Corvane::Framework::TeskPylon
