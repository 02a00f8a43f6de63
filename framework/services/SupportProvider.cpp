#include "framework/services/SupportProvider.h"

namespace Corvane::Framework::Services {

void SupportInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<EmailService>().AsSingle();
  container.BindInterfacesTo<SupportProvider>().AsSingle();
}

}  // namespace Corvane::Framework::Services
