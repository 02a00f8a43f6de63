#include "framework/core/lifecycle/StandInLifecycle.h"

namespace Corvane::Framework {

engine::Task<> StandInLifecycle::RunPhase(InitializationPhase phase) {
  disposed_ = false;
  co_await script_.Run(phase);
  ready_ = true;
}

bool StandInLifecycle::DisposeOnce() {
  if (disposed_) return false;
  disposed_ = true;
  ready_ = false;
  ++disposeCount_;
  return true;
}

}  // namespace Corvane::Framework
