#include "framework/backend/PylonAssets.h"

namespace Corvane::Framework::TeskPylon {

engine::Task<> PylonAssets::LoadInitAsync() {
  co_await script_.Run(InitializationPhase::Load);
  ready_ = true;
}

}  // namespace Corvane::Framework::TeskPylon
