#pragma once
// The backend environment a build talks to. ClientSecret is a credential: it never goes to a
// log or an analytics event, and the committed asset holds it empty (see TeskFrameworkSecrets).
#include <string>
#include <tuple>
#include <utility>

#include "engine/json/JsonRecord.h"

namespace Corvane::Framework::TeskPylon {

/// Any read-only description of a backend environment.
class IReadOnlyEnvironmentInfo {
 public:
  virtual ~IReadOnlyEnvironmentInfo() = default;
  virtual std::string Environment() const = 0;
  virtual std::string AppId() const = 0;
  virtual std::string ClientSecret() const = 0;
  virtual std::string ServiceSecret() const = 0;
};

struct SerializableEnvironmentInfo {
  std::string Environment;
  std::string AppId;
  std::string ClientSecret;

  SerializableEnvironmentInfo() = default;
  SerializableEnvironmentInfo(std::string environment, std::string appId, std::string clientSecret)
      : Environment(std::move(environment)), AppId(std::move(appId)), ClientSecret(std::move(clientSecret)) {}
  /// Keeps the environment, app id and client secret; the service secret stays behind.
  explicit SerializableEnvironmentInfo(const IReadOnlyEnvironmentInfo& other)
      : Environment(other.Environment()), AppId(other.AppId()), ClientSecret(other.ClientSecret()) {}

  static constexpr auto JsonMembers() {
    using S = SerializableEnvironmentInfo;
    return std::tuple{engine::JsonMember("Environment", &S::Environment), engine::JsonMember("AppId", &S::AppId),
                      engine::JsonMember("ClientSecret", &S::ClientSecret)};
  }
};

}  // namespace Corvane::Framework::TeskPylon
