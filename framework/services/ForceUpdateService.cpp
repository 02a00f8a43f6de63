#include "framework/services/ForceUpdateService.h"

namespace Corvane::Framework::Services {

void ForceUpdateService::Dispose() { lifecycle_.DisposeOnce(); }

}  // namespace Corvane::Framework::Services
