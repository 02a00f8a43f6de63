#include "framework/services/RatingService.h"

namespace Corvane::Framework::Services {

engine::Task<> RatingService::LoadInitAsync() {
  disposed_ = false;
  co_await script_.Run(InitializationPhase::Load);
  ready_ = true;
}

void RatingService::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  ready_ = false;
  ++disposeCount_;
}

void RatingInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<RatingService>().AsSingle();
}

}  // namespace Corvane::Framework::Services
