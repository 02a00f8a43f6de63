#pragma once
// The backend environment a build talks to. ClientSecret is a credential: it never goes to a
// log or an analytics event, and the committed asset holds it empty (see TeskFrameworkSecrets).
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"

namespace Corvane::Framework::TeskPylon {

struct SerializableEnvironmentInfo {
  std::string Environment;
  std::string AppId;
  std::string ClientSecret;

  static constexpr auto JsonMembers() {
    using S = SerializableEnvironmentInfo;
    return std::tuple{engine::JsonMember("Environment", &S::Environment), engine::JsonMember("AppId", &S::AppId),
                      engine::JsonMember("ClientSecret", &S::ClientSecret)};
  }
};

}  // namespace Corvane::Framework::TeskPylon
