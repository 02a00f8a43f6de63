#include "template/core/config/StandardSetupConfigs.h"

#include "engine/resources/Resources.h"

namespace Corvane {

std::shared_ptr<StandardSetupConfigs> StandardSetupConfigs::FromResources(const std::string& name) {
  auto authored = engine::Resources::Load<detail::AuthoredStandardSetupConfigData>(name);
  // The loader has said why an asset is missing or unreadable.
  if (!authored) return std::make_shared<StandardSetupConfigs>();
  return std::make_shared<StandardSetupConfigs>(StandardSetupConfigData(*authored));
}

}  // namespace Corvane
