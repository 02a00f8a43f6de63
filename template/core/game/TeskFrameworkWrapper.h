#pragma once
// The bridge from the container to template code that is never injected (objects made from
// templates at run time, static helpers): the injected gateway and template configuration record,
// published as statics when the wrapper is enabled. Its scene must be up before the game scene's
// services send level events or choose a level.
#include <memory>

#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"

namespace Corvane::GameSystem {

class TeskFrameworkWrapper : public engine::Behaviour, public engine::di::IInjectable {
 public:
  /// Before the services (-99), so a wrapper in their own scene is published first too.
  static constexpr int kExecutionOrder = -100;

  void Inject(engine::di::Container& container) override;
  /// What injection fills; tests call it in place of a container.
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  /// Null until a wrapper is enabled, then the last enabled wrapper's; never cleared while the
  /// engine lives (reset with it).
  static std::shared_ptr<Framework::ITeskFrameworkGateway> FrameworkGateway();
  static std::shared_ptr<StandardSetupConfigs> Configs();

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  std::shared_ptr<StandardSetupConfigs> _configs;
};

}  // namespace Corvane::GameSystem
