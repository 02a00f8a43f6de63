#pragma once
// What the device tells the SDK about itself. On this build the values are fixed (the same on
// every run) and settable per engine, so tests and the desktop app control what is sent.
#include <cstdint>
#include <optional>
#include <string>

namespace Pylon {

struct DeviceInfo {
  std::string DeviceModel = "Dunmere Phone";
  std::string OperatingSystem = "Android";
  std::string OperatingSystemVersion = "14";
  /// The device language, sent when the session parameters name no locale.
  std::string Language = "en-US";
  /// The id the platform supplies for the device; none makes the SDK use a new random one.
  std::optional<std::string> PlatformDeviceId;
};

class DeviceInfoProvider {
 public:
  /// The current engine's device information.
  static const DeviceInfo& Get();
  static void Set(DeviceInfo info);
  /// The local zone's offset from UTC now, in whole seconds (the engine's local clock).
  static std::int64_t UtcOffsetSeconds();
};

}  // namespace Pylon
