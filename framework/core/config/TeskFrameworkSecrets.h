#pragma once
// The settings' credentials stay out of the repository: the committed asset holds them empty and
// each build takes them from its environment. Nothing here logs a value, or even which were set.
//
//   DUNMERE_PYLON_CLIENT_SECRET           backend client secret (environmentInfo.ClientSecret)
//   DUNMERE_ANALYTICS_SECRET_KEY_IOS      progression-analytics secret key, iOS side
//   DUNMERE_ANALYTICS_SECRET_KEY_ANDROID  progression-analytics secret key, Android side
//   DUNMERE_MEDIATION_SDK_KEY             mediation SDK key
//   DUNMERE_BIDDER_APP_ID_IOS             header-bidding application id, iOS side
//   DUNMERE_BIDDER_APP_ID_ANDROID         header-bidding application id, Android side
#include <functional>
#include <optional>
#include <string>

#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework {

class TeskFrameworkSecrets {
 public:
  static constexpr const char* ClientSecretVariable = "DUNMERE_PYLON_CLIENT_SECRET";
  static constexpr const char* AnalyticsSecretKeyIosVariable = "DUNMERE_ANALYTICS_SECRET_KEY_IOS";
  static constexpr const char* AnalyticsSecretKeyAndroidVariable = "DUNMERE_ANALYTICS_SECRET_KEY_ANDROID";
  static constexpr const char* MediationSdkKeyVariable = "DUNMERE_MEDIATION_SDK_KEY";
  static constexpr const char* BidderAppIdIosVariable = "DUNMERE_BIDDER_APP_ID_IOS";
  static constexpr const char* BidderAppIdAndroidVariable = "DUNMERE_BIDDER_APP_ID_ANDROID";

  /// A variable's value, none when it is not set.
  using Lookup = std::function<std::optional<std::string>(const char* variable)>;

  /// The process environment.
  static std::optional<std::string> FromEnvironment(const char* variable);

  /// Puts every secret whose variable is set and not empty into the settings (a client secret
  /// without an environment record creates the record). Returns how many were put.
  static int Apply(TeskFrameworkSettings& settings, const Lookup& lookup = FromEnvironment);
};

}  // namespace Corvane::Framework
