#include "framework/backend/PylonStorageService.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonStorageService::LoadInitAsync() {
  co_await script_.Run(InitializationPhase::Load);
  ready_ = true;
}

}  // namespace Corvane::Framework::TeskPylon
