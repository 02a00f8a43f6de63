/*
 * Serves device information from the current SDK state and derives the zone offset.
 */
#include "framework/backend/pylon/DeviceInfo.h"

#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {

const DeviceInfo& DeviceInfoProvider::Get() { return detail::State().device; }
void DeviceInfoProvider::Set(DeviceInfo info) { detail::State().device = std::move(info); }

std::int64_t DeviceInfoProvider::UtcOffsetSeconds() {
  const auto& engine = engine::Engine::Current();
  // Microseconds become seconds: a difference of 7,200,000,000 gives 7200.
  return (engine.LocalNowUs() - engine.UtcNowUs()) / 1000000;
}

}  // namespace Pylon
