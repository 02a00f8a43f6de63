/*
 * Carries the injected gateway and configuration from a component to shared statics. Injection
 * only fills the members and OnEnable copies them out, so injection has to come before enabling
 * for the getters to return what was injected. The statics share ownership, which keeps both
 * objects alive after the wrapper is gone.
 */
#include "template/core/game/TeskFrameworkWrapper.h"

#include "template/core/locator/EngineStatics.h"

namespace Corvane::GameSystem {
namespace {

struct WrapperStatics {
  std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway;
  std::shared_ptr<StandardSetupConfigs> configs;
  bool resetHooked = false;
};

WrapperStatics& Statics() {
  static WrapperStatics statics;
  Corvane::detail::ResetWithEngine(statics.resetHooked, [] {
    // Only the two pointers are dropped; the resetHooked flag is left to the helper that was given
    // it.
    statics.frameworkGateway.reset();
    statics.configs.reset();
  });
  return statics;
}

}  // namespace

void TeskFrameworkWrapper::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void TeskFrameworkWrapper::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                                     std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void TeskFrameworkWrapper::OnEnable() {
  auto& statics = Statics();
  statics.frameworkGateway = _frameworkGateway;
  statics.configs = _configs;
}

std::shared_ptr<Framework::ITeskFrameworkGateway> TeskFrameworkWrapper::FrameworkGateway() {
  return Statics().frameworkGateway;
}

std::shared_ptr<StandardSetupConfigs> TeskFrameworkWrapper::Configs() { return Statics().configs; }

}  // namespace Corvane::GameSystem
