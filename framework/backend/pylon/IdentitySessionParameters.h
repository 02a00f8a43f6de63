#pragma once
// What identifies the app to the backend. Holds the client secret: never log or dump it.
#include <string>

namespace Pylon {

struct IdentitySessionParameters {
  std::string ServerUrl;
  std::string ClientId;
  std::string ClientVersion;
  std::string ClientSecret;
  std::string Locale;
  std::string DistributionChannel;
  std::string Definition;
  std::string BuildId;

  IdentitySessionParameters() = default;
  IdentitySessionParameters(const IdentitySessionParameters&) = default;
  IdentitySessionParameters& operator=(const IdentitySessionParameters&) = default;
};

}  // namespace Pylon
