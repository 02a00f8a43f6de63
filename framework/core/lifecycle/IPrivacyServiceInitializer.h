#pragma once
// The marker of the loading step "pylon_privacy" (works in the load phase), seen by the backend
// handle, which restarts the step on a reload.
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Privacy {

class IPrivacyServiceInitializer : public virtual ITeskFrameworkInitializable {};

}  // namespace Corvane::Framework::Privacy
