#pragma once
// Test support: the backend as a scripted transport under the virtual clock. It becomes the SDK's
// transport for the current engine, with a fixed server address and registry key, and builds the
// answers the backend gives: identity documents, failure bodies and signed configurations.
//
//   testing::ScriptedBackend backend;
//   backend.AnswerRegister("p1", "c1");
//   backend.AnswerConfiguration(R"({"TeskFrameworkConfigData": {"fevEnabled": true}})");
#include <memory>
#include <string>

#include "engine/json/JsonValue.h"
#include "engine/net/ScriptedTransport.h"
#include "framework/backend/pylon/IdentitySessionParameters.h"

namespace Corvane::Framework::testing {

class ScriptedBackend {
 public:
  static constexpr const char* ServerUrl = "http://backend.test";
  static constexpr const char* ClientId = "dunmere-test";
  /// Shorter than 32 characters, so the key padding is exercised.
  static constexpr const char* ClientSecret = "test-secret-7Qk";

  /// Answers for the app `clientId` whose secret is `clientSecret`.
  explicit ScriptedBackend(std::string clientId = ClientId, std::string clientSecret = ClientSecret);
  ~ScriptedBackend();
  ScriptedBackend(const ScriptedBackend&) = delete;
  ScriptedBackend& operator=(const ScriptedBackend&) = delete;

  /// The session parameters that talk to this backend.
  Pylon::IdentitySessionParameters Parameters() const;

  /// The path of an identity endpoint ("register", "refresh", "login") and of the configuration.
  std::string IdentityPath(const std::string& endpoint) const;
  std::string ConfigPath() const;

  /// A successful identity answer for a player.
  static std::string IdentityDocument(const std::string& playerId, const std::string& customerId,
                                      const std::string& refreshToken = "refresh-token-1");
  /// {"configuration": Base64url(text), "signature": signed with `secret`, "ruleMatchDetails": rules}.
  std::string ConfigurationAnswer(const std::string& configuration,
                                  const engine::ordered_json& rules = engine::ordered_json::array()) const;
  /// The same signed with another secret (a signature that does not match).
  static std::string ConfigurationAnswerSignedWith(const std::string& configuration, const std::string& secret,
                                                   const engine::ordered_json& rules = engine::ordered_json::array());

  void AnswerRegister(const std::string& playerId, const std::string& customerId);
  void AnswerRefresh(const std::string& playerId, const std::string& customerId);
  void AnswerConfiguration(const std::string& configuration);

  engine::net::ScriptedTransport& Transport() { return *transport_; }
  std::shared_ptr<engine::net::ScriptedTransport> TransportPtr() { return transport_; }

 private:
  std::string clientId_;
  std::string clientSecret_;
  std::shared_ptr<engine::net::ScriptedTransport> transport_;
};

}  // namespace Corvane::Framework::testing
