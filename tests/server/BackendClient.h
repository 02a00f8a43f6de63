#pragma once
// A client of the stand-in backend for its tests: the game's own transport, one request per Poll.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/net/HttpClientTransport.h"
#include "server/testing/TestBackend.h"

namespace Dunmere::Backend::Testing {

using nlohmann::json;

inline std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Reply {
  int status = 0;
  json body;
};

class Client {
 public:
  explicit Client(TestBackend& backend, bool lockstep = true)
      : backend_(backend), transport_(Options(lockstep)) {}

  static engine::net::HttpClientTransport::Options Options(bool lockstep) {
    engine::net::HttpClientTransport::Options o;
    o.lockstep = lockstep;
    return o;
  }

  std::string Env() const { return engine::crypto::Base64Encode(R"({"app":{"appId":"dunmere-dev"},"device":{}})"); }

  json IdentityBody(json extra = json::object()) const {
    json body{{"env", Env()}, {"signature", backend_.Sign(Env())}, {"includeSdkConfiguration", true}};
    body.update(extra);
    return body;
  }

  Reply Post(const std::string& path, const std::string& body, engine::net::HttpHeaders headers = {}) {
    auto reply = std::make_shared<Reply>();
    headers.emplace_back("Content-Type", "application/json");
    transport_.Send(engine::net::HttpRequest{"POST", backend_.Url() + path, headers, body},
                    [reply](const engine::net::HttpResult& r) {
                      EXPECT_TRUE(r.answered) << r.error;
                      reply->status = r.response.status;
                      reply->body = json::parse(r.response.body, nullptr, false);
                    });
    transport_.Poll();
    EXPECT_EQ(transport_.InFlight(), 0u);
    return *reply;
  }

  /// A request without a body (as the erasure endpoints take).
  Reply Put(const std::string& path, engine::net::HttpHeaders headers = {}) {
    auto reply = std::make_shared<Reply>();
    transport_.Send(engine::net::HttpRequest{"PUT", backend_.Url() + path, headers, ""},
                    [reply](const engine::net::HttpResult& r) {
                      EXPECT_TRUE(r.answered) << r.error;
                      reply->status = r.response.status;
                      reply->body = json::parse(r.response.body, nullptr, false);
                    });
    transport_.Poll();
    EXPECT_EQ(transport_.InFlight(), 0u);
    return *reply;
  }

  /// The body is read as JSON when it is JSON (otherwise kept as text in `text`).
  Reply Get(const std::string& pathAndQuery, engine::net::HttpHeaders headers = {}, std::string* text = nullptr) {
    auto reply = std::make_shared<Reply>();
    auto body = std::make_shared<std::string>();
    transport_.Send(engine::net::HttpRequest{"GET", backend_.Url() + pathAndQuery, headers, ""},
                    [reply, body](const engine::net::HttpResult& r) {
                      EXPECT_TRUE(r.answered) << r.error;
                      reply->status = r.response.status;
                      reply->body = json::parse(r.response.body, nullptr, false);
                      *body = r.response.body;
                    });
    transport_.Poll();
    EXPECT_EQ(transport_.InFlight(), 0u);
    if (text) *text = *body;
    return *reply;
  }
  std::string Identity(const std::string& endpoint) const {
    return "/session/1/apps/" + backend_.ClientId() + "/sessions/" + endpoint;
  }
  Reply Register() { return Post(Identity("register"), IdentityBody().dump()); }
  Reply Login(const std::string& type, const std::string& credentials) {
    return Post(Identity("login"), IdentityBody({{"network", {{"type", type}, {"credentials", credentials}}}}).dump());
  }
  /// A credential for the player's `id` on the network.
  Reply LoginAs(const std::string& type, const std::string& id, const std::string& credentials) {
    return Post(Identity("login"),
                IdentityBody({{"network", {{"type", type}, {"id", id}, {"credentials", credentials}}}}).dump());
  }
  Reply Refresh(const std::string& token) {
    return Post(Identity("refresh"), IdentityBody({{"refreshToken", token}}).dump());
  }
  std::string ConfigPath() const { return "/configmaster/1/apps/" + backend_.ClientId() + "/config"; }
  Reply Config(const std::string& accessToken) {
    return Post(ConfigPath(), R"({"request":{"variables":{"app":{}}}})", {{"Maltra-Access-Token", accessToken}});
  }

  engine::net::HttpClientTransport& transport() { return transport_; }

 private:
  TestBackend& backend_;
  engine::net::HttpClientTransport transport_;
};

}  // namespace Dunmere::Backend::Testing
