#pragma once
// The remote configuration's configuration-set event as the analytics facade hears it: the
// configuration raises it with its hash code at the end of every run of its step, as it raises its
// own, and the facade subscribes to it where the backend module stays out of its sight.
#include <cstdint>

#include "engine/core/Event.h"

namespace Corvane::Framework::Analytics {

struct ConfigurationSetEvent {
  /// The configuration's GetConfigsHashcode at the event.
  engine::Event<std::int32_t> Raised;
};

}  // namespace Corvane::Framework::Analytics
