/*
 * Stands in for the session and configuration servers of one app by putting a scripted transport
 * into the SDK's settings and queuing replies on it. The client id shapes the request paths and
 * the client secret signs the configuration, so a session has to use the same pair, which
 * Parameters() supplies. Construct it before the SDK sends anything, then script the answers a
 * test needs.
 */
#include "tests/support/framework/ScriptedBackend.h"

#include "engine/crypto/Base64.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/SdkSettings.h"

namespace Corvane::Framework::testing {

ScriptedBackend::ScriptedBackend(std::string clientId, std::string clientSecret)
    : clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)),
      transport_(std::make_shared<engine::net::ScriptedTransport>()) {
  // These settings are reached through static calls, not through a session, so a backend made
  // later overwrites what this one set.
  Pylon::SdkSettings::SetTransport(transport_);
  Pylon::SdkSettings::SetServerUrl(ServerUrl);
  Pylon::SdkSettings::SetEventCalendarUrl(ServerUrl);
  Pylon::SdkSettings::SetRegistryKey(std::string(32, 'k'));
}

ScriptedBackend::~ScriptedBackend() = default;

Pylon::IdentitySessionParameters ScriptedBackend::Parameters() const {
  Pylon::IdentitySessionParameters parameters;
  parameters.ServerUrl = ServerUrl;
  parameters.ClientId = clientId_;
  parameters.ClientSecret = clientSecret_;
  parameters.ClientVersion = "1.0";
  parameters.DistributionChannel = "Maltra";
  parameters.BuildId = "Android";
  return parameters;
}

// Replies are scripted under this path, so it must equal the one the SDK requests: client id
// "app-1" and endpoint "register" give "/session/1/apps/app-1/sessions/register".
std::string ScriptedBackend::IdentityPath(const std::string& endpoint) const {
  return "/session/1/apps/" + clientId_ + "/sessions/" + endpoint;
}

std::string ScriptedBackend::ConfigPath() const { return "/configmaster/1/apps/" + clientId_ + "/config"; }

// Builds the body that register and refresh share. The access token is derived from the player id,
// so "player-1" yields "access-token-of-player-1" and a test can tell from a token whose session
// it is. The session id stays 7 for each document, so it cannot tell two logins apart.
std::string ScriptedBackend::IdentityDocument(const std::string& playerId, const std::string& customerId,
                                              const std::string& refreshToken) {
  engine::ordered_json player = {{"playerId", playerId},
                                 {"customerId", customerId},
                                 {"migrated", false},
                                 {"networks", engine::ordered_json::object()},
                                 {"creationTime", 1767225600},
                                 {"data",
                                  {{"public", engine::ordered_json::object()},
                                   {"private", engine::ordered_json::object()},
                                   {"birthday", ""},
                                   {"gender", ""}}}};
  engine::ordered_json document = {{"accessToken", "access-token-of-" + playerId},
                                   {"refreshToken", refreshToken},
                                   {"sessionId", 7},
                                   {"accessTokenExpiresIn", 3600},
                                   {"player", std::move(player)},
                                   {"sdkConfiguration", {{"parameters", engine::ordered_json::array()}}},
                                   {"sdkDebugLoggingEnabled", false}};
  return document.dump();
}

// Takes the secret as an argument so that a test can also produce an answer signed with a secret
// other than the app's.
std::string ScriptedBackend::ConfigurationAnswerSignedWith(const std::string& configuration, const std::string& secret,
                                                           const engine::ordered_json& rules) {
  // The signature covers the encoded text, not the JSON, so both fields must come from this one
  // string. For "{}" the signed text begins with "e30".
  const std::string encoded = engine::crypto::Base64UrlEncode(configuration, true);
  engine::ordered_json answer = {
      {"configuration", encoded}, {"signature", Pylon::Sign(secret, encoded)}, {"ruleMatchDetails", rules}};
  return answer.dump();
}

std::string ScriptedBackend::ConfigurationAnswer(const std::string& configuration,
                                                 const engine::ordered_json& rules) const {
  // Signs with the secret that Parameters() hands out, so the answer matches a session opened with
  // those parameters.
  return ConfigurationAnswerSignedWith(configuration, clientSecret_, rules);
}

void ScriptedBackend::AnswerRegister(const std::string& playerId, const std::string& customerId) {
  transport_->Script("POST", IdentityPath("register"),
                     engine::net::ScriptedTransport::Reply(200, IdentityDocument(playerId, customerId)));
}

void ScriptedBackend::AnswerRefresh(const std::string& playerId, const std::string& customerId) {
  // Same document as for register, only under the refresh path; equal ids therefore give an equal
  // access token, and a different player id makes the refresh answer with another player.
  transport_->Script("POST", IdentityPath("refresh"),
                     engine::net::ScriptedTransport::Reply(200, IdentityDocument(playerId, customerId)));
}

void ScriptedBackend::AnswerConfiguration(const std::string& configuration) {
  transport_->Script("POST", ConfigPath(), engine::net::ScriptedTransport::Reply(200, ConfigurationAnswer(configuration)));
}

}  // namespace Corvane::Framework::testing
