/*
 * Turns short record descriptions into the JSON served on the consent read path, and gives test
 * suites an engine plus scripted transport to run against. A test logs a player in, which puts an
 * adapter over a real session behind `sessions`, scripts its answers, starts the code under test
 * and then runs frames until the task ends. The engine, backend, session provider and culture are
 * fixture members, so the code under test and the assertions look at the same objects.
 */
#pragma once
// Test support: a player logged in against the scripted backend, the consent endpoints' paths,
// and consent documents built from short record descriptions.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/json/JsonValue.h"
#include "framework/backend/SessionAdapter.h"
#include "framework/backend/pylon/Session.h"
#include "framework/core/utils/CultureInfoAdapter.h"
#include "tests/framework/privacy/PrivacyFakes.h"
#include "tests/support/framework/ScriptedBackend.h"

namespace Corvane::Framework::Privacy::testing {

/// One record: id, answer text and the record's own properties; sections optional.
struct RecordSpec {
  // Field order matters: tests fill this by position, so {"agecheck-att", "YES"} sets id and
  // answer, and {"agecheck"} alone stays NOT_ANSWERED.
  std::string id;
  std::string answer = "NOT_ANSWERED";
  engine::ordered_json properties = engine::ordered_json::object();
  engine::ordered_json sections = engine::ordered_json::array();
};

inline engine::ordered_json Section(const std::string& id, const std::string& text, const std::string& url = "") {
  return {{"id", id}, {"text", text}, {"locale", "en-US"}, {"url", url}};
}

inline std::string ConsentsDocument(const std::vector<RecordSpec>& records) {
  engine::ordered_json list = engine::ordered_json::array();
  for (const auto& r : records) {
    // The record's own properties and sections go inside "consent", while the outer "properties"
    // stays empty. A property such as "default-answer" is therefore found at consent.properties.
    list.push_back({{"consentId", r.id},
                    {"version", "1.0"},
                    {"answer", r.answer},
                    {"consent", {{"sections", r.sections}, {"properties", r.properties}}},
                    {"properties", engine::ordered_json::object()},
                    {"grants", engine::ordered_json::array()},
                    {"modified", 0}});
  }
  return engine::ordered_json{{"consents", list}}.dump();
}

/// The "tos" record with every text the dialog needs.
inline RecordSpec TosRecord(const std::string& answer = "NOT_ANSWERED") {
  return RecordSpec{"tos", answer, engine::ordered_json::object(),
                    engine::ordered_json::array({Section("title", "Terms"), Section("body", "Please accept."),
                                                 Section("button-accept", "Accept"),
                                                 Section("button-tos", "Read", "https://terms.test/tos")})};
}

class FixedCulture : public ICultureInfo {
 public:
  explicit FixedCulture(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }

 private:
  std::string name_;
};

class ConsentBackendTest : public ::testing::Test {
 protected:
  /// Logs `playerId` in through the scripted register answer.
  void LogIn(const std::string& playerId = "player-1") {
    // The register answer has to be scripted before RegisterPlayer sends its request.
    backend.AnswerRegister(playerId, "customer-1");
    session = Pylon::Session::Create(backend.Parameters());
    sessions->adapter = std::make_shared<TeskPylon::SessionAdapter>(session);
    bool done = false;
    // The error callback does nothing, so a refused registration shows up as the two-second wait
    // below running out.
    sessions->adapter->RegisterPlayer([&done] { done = true; }, [](Pylon::Session::ErrorCode) {});
    ASSERT_TRUE(e.RunUntil([&done] { return done; }, 2.0));
  }
  // The read path carries no player id, while the answer path below does and takes it already
  // percent-encoded.
  std::string ReadPath() const { return std::string("/consent/1/apps/") + Framework::testing::ScriptedBackend::ClientId + "/player/consents"; }
  std::string AnswerPath(const std::string& encodedPlayerId = "player-1") const {
    return std::string("/consent/2/apps/") + Framework::testing::ScriptedBackend::ClientId + "/players/" +
           encodedPlayerId + "/consents";
  }
  void AnswerRead(const std::vector<RecordSpec>& records) {
    backend.Transport().Script("GET", ReadPath(), engine::net::ScriptedTransport::Reply(200, ConsentsDocument(records)));
  }
  /// Runs frames until `task` ends (at most `seconds` of game time).
  template <class T>
  void Finish(engine::Task<T>& task, double seconds = 5.0) {
    // A failed ASSERT here leaves only this helper; the calling test carries on with an unfinished
    // task.
    ASSERT_TRUE(e.RunUntil([&task] { return task.IsCompleted(); }, seconds));
  }

  // Members are destroyed in reverse order, so the engine and the backend are still there when the
  // fixture lets go of the session and its provider.
  engine::Engine e;
  Framework::testing::ScriptedBackend backend;
  std::shared_ptr<Pylon::Session> session;
  std::shared_ptr<FakeSessionProvider> sessions = std::make_shared<FakeSessionProvider>();
  // The name has an underscore on purpose: the fetch test expects it to go out as en-US.
  std::shared_ptr<FixedCulture> culture = std::make_shared<FixedCulture>("en_US");
};

}  // namespace Corvane::Framework::Privacy::testing
