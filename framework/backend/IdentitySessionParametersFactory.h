#pragma once
// Builds the SDK session parameters from the settings asset's backend environment record.
#include <optional>
#include <string>

#include "framework/backend/SerializableEnvironmentInfo.h"
#include "framework/backend/pylon/IdentitySessionParameters.h"

namespace Corvane::Framework::TeskPylon {

class IdentitySessionParametersFactory {
 public:
  /// `environmentInfo` is the settings asset's record (none: no client id and secret).
  /// The address is the SDK's configured backend (Pylon::SdkSettings::ServerUrl).
  Pylon::IdentitySessionParameters Create(const std::optional<SerializableEnvironmentInfo>& environmentInfo) const;
  /// By the running platform: "Steam" (desktop), "Apple" (iPhone), "GooglePlay" (Android),
  /// "Maltra" otherwise.
  static std::string GetDistributionChannel();
};

}  // namespace Corvane::Framework::TeskPylon
