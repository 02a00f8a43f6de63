#pragma once
// What the win and fail menus share on their way to the next level.
#include "template/core/config/StandardSetupConfigs.h"
#include "template/ui/popups/NoInternetPopup.h"

namespace Corvane::MenuSystem {

/// Offline, offline play not allowed, and at least at the configured level; the configuration's
/// defaults without one.
bool NoInternetGateCloses(const StandardSetupConfigs* configs);
/// A new no-internet popup, not shown yet; null (logged, naming `who`) when none can be made.
PopupSystem::NoInternetPopup* ShowNoInternetPopup(const char* who);
/// The game-scene reload with its interstitial; logged when there is no scene service.
void LoadNextGameScene(const char* who);

}  // namespace Corvane::MenuSystem
