/*
 * Fills a fresh set of SDK session parameters from an optional environment record, the SDK
 * settings and the running application, and picks the distribution channel by runtime platform.
 */
#include "framework/backend/IdentitySessionParametersFactory.h"

#include "engine/core/Application.h"
#include "engine/input/Screen.h"
#include "framework/backend/Platform.h"
#include "framework/backend/pylon/SdkSettings.h"

namespace Corvane::Framework::TeskPylon {

Pylon::IdentitySessionParameters IdentitySessionParametersFactory::Create(
    const std::optional<SerializableEnvironmentInfo>& environmentInfo) const {
  Pylon::IdentitySessionParameters parameters;
  // Without a record the two credentials keep the defaults of a new parameters object; the other
  // fields are filled either way.
  if (environmentInfo) {
    parameters.ClientId = environmentInfo->AppId;
    parameters.ClientSecret = environmentInfo->ClientSecret;
  }
  // Every platform builds as the Android one.
  parameters.BuildId = ToString(Platform::Android);
  parameters.ServerUrl = Pylon::SdkSettings::ServerUrl();
  parameters.ClientVersion = engine::Application::version();
  // Unlike the build id, this follows the running platform: an iPhone run sends "Android" with
  // "Apple".
  parameters.DistributionChannel = GetDistributionChannel();
  return parameters;
}

std::string IdentitySessionParametersFactory::GetDistributionChannel() {
  switch (engine::Screen::platform()) {
    case engine::RuntimePlatform::OSXPlayer:
    case engine::RuntimePlatform::WindowsPlayer: return "Steam";
    case engine::RuntimePlatform::IPhonePlayer: return "Apple";
    case engine::RuntimePlatform::Android: return "GooglePlay";
    default: return "Maltra";
  }
}

}  // namespace Corvane::Framework::TeskPylon
