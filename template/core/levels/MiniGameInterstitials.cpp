/*
 * Splits an interstitial into two steps: a yes or no decision taken from the configuration and the
 * current level number, and a later request whose result nobody waits for.
 */
#include "template/core/levels/MiniGameInterstitials.h"

#include <optional>

#include "framework/ads/IAdProvider.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::LevelSystem {

bool WantsMiniGameInterstitial(const std::shared_ptr<StandardSetupConfigs>& configs,
                               bool StandardSetupConfigs::StandardSetupConfigData::*flag) {
  if (!configs || !configs->Data()) return false;
  const StandardSetupConfigs::StandardSetupConfigData& data = *configs->Data();
  if (!(data.*flag)) return false;
  auto* levels = Tesk::GetService<LevelService>();
  const std::int32_t number = levels ? levels->CurrentLevelNumber() : 0;
  // Without a level service the number is 0, which counts as the first level. So 0 passes only
  // with hasAdInFirstLevel, while 1 passes either way.
  return number > 0 || data.hasAdInFirstLevel;
}

void RequestMiniGameInterstitial(const std::shared_ptr<Framework::ITeskFrameworkGateway>& gateway,
                                 const char* placement) {
  if (!gateway) return;
  if (auto ad = gateway->Services().Ad()) ad->ShowInterstitial(placement, true, std::nullopt).Forget();
}

}  // namespace Corvane::LevelSystem
