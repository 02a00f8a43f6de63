#include "framework/services/RatingService.h"

namespace Corvane::Framework::Services {

void RatingService::Dispose() { lifecycle_.DisposeOnce(); }

void RatingInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<RatingService>().AsSingle();
}

}  // namespace Corvane::Framework::Services
