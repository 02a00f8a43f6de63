/*
 * Looks up the ad service, ties the rewarded show to the caller's token and folds its outcome into
 * a bool, while a cancellation travels on as an exception.
 */
#include "template/ui/popups/PopupAds.h"

#include <exception>

#include "engine/async/Combinators.h"
#include "engine/core/Log.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::PopupSystem {

Framework::Ads::AdExtras LevelAdExtras() {
  Framework::Analytics::AnalyticsParameters extras;
  auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  const std::int32_t number = levels ? levels->CurrentLevelNumber() : 0;
  const auto level = levels ? levels->CurrentLevel() : nullptr;
  extras.Set("level_index", number);
  extras.Set("level_id", level ? level->ID() : std::string());
  return extras;
}

// `placement` is taken by value so that the coroutine owns the string across the await, whatever
// becomes of the caller's.
engine::Task<bool> ShowRewardedFor(std::string placement, engine::CancellationToken token) {
  const auto gateway = GameSystem::TeskFrameworkWrapper::FrameworkGateway();
  const auto ads = gateway ? gateway->Services().Ad() : nullptr;
  if (!ads) {
    engine::Debug::LogWarning("No ad service to show the rewarded ad \"" + placement + "\".");
    co_return false;
  }
  auto shown = engine::AttachCancellation(ads->ShowRewarded(placement, LevelAdExtras()), token);
  try {
    co_return co_await shown;
  } catch (const engine::OperationCanceledException&) {
    // Kept apart from failures: a caller that got false here would carry on and touch members of a
    // popup that is gone.
    throw;
  } catch (const std::exception& e) {
    engine::Debug::LogError("The rewarded ad \"" + placement + "\" failed: " + e.what());
  }
  co_return false;
}

}  // namespace Corvane::PopupSystem
