#pragma once
// The interstitials between steps and mini-games: decided before the game moves on, asked for
// after, never awaited.
#include <memory>

#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"

namespace Corvane::LevelSystem {

/// `flag` of the configuration, and not the first level unless the configuration wants ads there.
bool WantsMiniGameInterstitial(const std::shared_ptr<StandardSetupConfigs>& configs,
                               bool StandardSetupConfigs::StandardSetupConfigData::*flag);
/// ShowInterstitial(placement, true, none) on the gateway's ad service; its result is dropped.
void RequestMiniGameInterstitial(const std::shared_ptr<Framework::ITeskFrameworkGateway>& gateway,
                                 const char* placement);

}  // namespace Corvane::LevelSystem
