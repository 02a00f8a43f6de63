#pragma once
// What the two ad popups share: the extras of their rewarded placements and the awaited show,
// bound to the popup's life.
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/ads/IAdProvider.h"

namespace Corvane::PopupSystem {

/// "level_index" (the saved level number) and "level_id" (the current level's id, empty
/// without a level).
Framework::Ads::AdExtras LevelAdExtras();

/// The rewarded ad of `placement` through the published gateway: true when the player earned the
/// reward. No gateway or ad service, and an error of the ad call (logged), read as false; a cancel
/// of `token` ends it with OperationCanceledException.
engine::Task<bool> ShowRewardedFor(std::string placement, engine::CancellationToken token);

}  // namespace Corvane::PopupSystem
