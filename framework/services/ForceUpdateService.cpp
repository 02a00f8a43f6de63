#include "framework/services/ForceUpdateService.h"

namespace Corvane::Framework::Services {

engine::Task<> ForceUpdateService::PreLoadInitAsync() {
  disposed_ = false;
  co_await script_.Run(InitializationPhase::PreLoad);
  ready_ = true;
}

void ForceUpdateService::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  ready_ = false;
  ++disposeCount_;
}

}  // namespace Corvane::Framework::Services
