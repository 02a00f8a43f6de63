#pragma once
// One engine with a scripted backend behind the SDK: the transport, a registry key and the
// session parameters every SDK test starts from.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/crypto/Base64.h"
#include "engine/json/JsonValue.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/testing/LogRecorder.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/Session.h"

namespace Pylon::testing {

using Json = engine::ordered_json;

inline constexpr const char* kServerUrl = "http://127.0.0.1:8080";
inline constexpr const char* kClientId = "dunmere-test";
// Shorter than the 32 characters of a signature key, so the filler is used.
inline constexpr const char* kClientSecret = "short-secret";
inline constexpr const char* kRegisterPath = "/session/1/apps/dunmere-test/sessions/register";
inline constexpr const char* kRefreshPath = "/session/1/apps/dunmere-test/sessions/refresh";
inline constexpr const char* kLoginPath = "/session/1/apps/dunmere-test/sessions/login";
inline constexpr std::int64_t kDefaultExpiresIn = 3600;

inline std::string TestRegistryKey() { return std::string(32, '\x5a'); }

inline IdentitySessionParameters TestParameters() {
  IdentitySessionParameters parameters;
  parameters.ServerUrl = kServerUrl;
  parameters.ClientId = kClientId;
  parameters.ClientSecret = kClientSecret;
  parameters.ClientVersion = "1.2.3";
  parameters.DistributionChannel = "GooglePlay";
  parameters.BuildId = "Android";
  return parameters;
}

/// A successful identity answer; members can be changed or erased before it is sent.
inline Json IdentityAnswer(const std::string& accessToken = "access-1", const std::string& refreshToken = "refresh-1",
                           std::int64_t expiresIn = kDefaultExpiresIn) {
  return Json{{"accessToken", accessToken},
              {"refreshToken", refreshToken},
              {"sessionId", 42},
              {"accessTokenExpiresIn", expiresIn},
              {"player",
               {{"playerId", "0123456789abcdef0123456789abcdef"},
                {"customerId", "customer-1"},
                {"migrated", false},
                {"networks", {{"dummy", "d-1"}}},
                {"creationTime", 1767225600},
                {"data", {{"public", {{"name", "Ada"}}}, {"private", Json::object()}, {"birthday", ""}, {"gender", ""}}}}},
              {"sdkConfiguration", {{"parameters", Json::array()}}},
              {"sdkDebugLoggingEnabled", false}};
}

/// The identity members read back from a request's JSON body.
inline Json BodyOf(const engine::net::HttpRequest& request) {
  Json json;
  EXPECT_TRUE(engine::TryParseJson(request.body, json)) << request.body;
  return json;
}

class PylonFixture : public ::testing::Test {
 protected:
  PylonFixture() {
    SdkSettings::SetTransport(transport);
    SdkSettings::SetRegistryKey(TestRegistryKey());
  }

  std::shared_ptr<Session> NewSession() { return Session::Create(TestParameters()); }

  /// One frame: the SDK's helper pumps the queue and the transport.
  void Frame() { engine.Step(); }

  /// Registers `session` against the scripted answer and runs until it is done.
  void LogIn(const std::shared_ptr<Session>& session, const Json& answer = IdentityAnswer()) {
    transport->ScriptOnce("POST", kRegisterPath, engine::net::ScriptedTransport::Reply(200, answer.dump()));
    bool done = false;
    session->RegisterPlayer([&] { done = true; }, [&](Session::ErrorCode code) {
      ADD_FAILURE() << Session::ToString(code);
      done = true;
    });
    Frame();
    ASSERT_TRUE(done);
  }

  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  std::shared_ptr<engine::net::ScriptedTransport> transport = std::make_shared<engine::net::ScriptedTransport>();
};

}  // namespace Pylon::testing
