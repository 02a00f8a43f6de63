#pragma once
// The ad service's loading-step marker; the interface game code calls is in IAdProvider.h.
#include "engine/di/Container.h"
#include "framework/ads/IAdProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Ads {

/// Add-on marker of the ad service's loading step (works in the load phase).
class IAdServiceInitializer : public virtual ITeskFrameworkAddonInitializable {};

}  // namespace Corvane::Framework::Ads
