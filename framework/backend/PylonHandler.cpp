#include "framework/backend/PylonHandler.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonHandler::PreLoadInitAsync() {
  co_await script_.Run(InitializationPhase::PreLoad);
  ready_ = true;
}

void PylonHandler::Dispose() {
  ++disposeCount_;
  ready_ = false;
}

}  // namespace Corvane::Framework::TeskPylon
