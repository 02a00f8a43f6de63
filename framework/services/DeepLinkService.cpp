#include "framework/services/DeepLinkService.h"

namespace Corvane::Framework::Services {

engine::Task<> DeepLinkService::LoadInitAsync() {
  co_await script_.Run(InitializationPhase::Load);
  ready_ = true;
}

void DeepLinkInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<DeepLinkService>().AsSingle();
}

}  // namespace Corvane::Framework::Services
