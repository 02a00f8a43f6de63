/*
 * Copies credentials from a lookup, by default the process environment, into a settings object.
 * Each found value overwrites its own field or platform side, and the rest keep what they had.
 * Apply has to run before the settings are read for these keys.
 */
#include "framework/core/config/TeskFrameworkSecrets.h"

#include <cstdlib>

namespace Corvane::Framework {

std::optional<std::string> TeskFrameworkSecrets::FromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  // Checked first because building a string from a null pointer is undefined.
  if (!value) return std::nullopt;
  return std::string(value);
}

int TeskFrameworkSecrets::Apply(TeskFrameworkSettings& settings, const Lookup& lookup) {
  int applied = 0;
  auto take = [&](const char* variable, auto&& put) {
    std::optional<std::string> value = lookup(variable);
    // Unset and empty count alike, so an empty variable neither blanks an existing value nor
    // raises the count, which is at most six.
    if (!value || value->empty()) return;
    put(std::move(*value));
    ++applied;
  };
  take(ClientSecretVariable, [&](std::string v) {
    // An existing record is kept, so its other fields survive.
    if (!settings.environmentInfo) settings.environmentInfo.emplace();
    settings.environmentInfo->ClientSecret = std::move(v);
  });
  take(AnalyticsSecretKeyIosVariable, [&](std::string v) {
    settings.ProgressionAnalyticsKeys.SecretKey.SetValue(std::move(v), engine::RuntimePlatform::IPhonePlayer);
  });
  take(AnalyticsSecretKeyAndroidVariable, [&](std::string v) {
    settings.ProgressionAnalyticsKeys.SecretKey.SetValue(std::move(v), engine::RuntimePlatform::Android);
  });
  take(MediationSdkKeyVariable, [&](std::string v) { settings.mediationSdkKey = std::move(v); });
  take(BidderAppIdIosVariable,
       [&](std::string v) { settings.bidderAppId.SetValue(std::move(v), engine::RuntimePlatform::IPhonePlayer); });
  take(BidderAppIdAndroidVariable,
       [&](std::string v) { settings.bidderAppId.SetValue(std::move(v), engine::RuntimePlatform::Android); });
  return applied;
}

}  // namespace Corvane::Framework
