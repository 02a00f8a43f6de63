// The stand-in backend's consent records: the authored catalogue with each player's answers,
// answers kept in the store across a restart, the refusals, and the static privacy page.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace {

using nlohmann::json;
using Testing::Client;
using Testing::Reply;
using Testing::TestBackend;

class ConsentEndpointsTest : public ::testing::Test {
 protected:
  std::string ReadPath() const { return "/consent/1/apps/" + backend.ClientId() + "/player/consents?locale=en-US"; }
  std::string AnswerPath(const std::string& playerId) const {
    return "/consent/2/apps/" + backend.ClientId() + "/players/" + playerId + "/consents?locale=en-US";
  }
  struct Player {
    std::string id;
    std::string token;
  };
  Player NewPlayer() {
    const Reply r = client.Register();
    return {r.body["player"]["playerId"], r.body["accessToken"]};
  }
  Reply Read(const Player& p) { return client.Get(ReadPath(), {{"Maltra-Access-Token", p.token}}); }
  Reply Answer(const Player& p, const json& body, const std::string& pathPlayer = "") {
    return client.Post(AnswerPath(pathPlayer.empty() ? p.id : pathPlayer), body.dump(), {{"Maltra-Access-Token", p.token}});
  }
  static std::string AnswerOf(const json& list, const std::string& id) {
    for (const auto& record : list["consents"]) {
      if (record["consentId"] == id) return record["answer"];
    }
    return "absent";
  }

  std::mutex logMutex;
  std::vector<std::string> requestLog;
  TestBackend backend{[this] {
    TestBackend::Options options;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      requestLog.push_back(line);
    };
    return options;
  }()};
  Client client{backend};
};

TEST_F(ConsentEndpointsTest, ANewPlayerGetsTheCatalogueUnansweredAndOnlyWithALiveToken) {
  const Player p = NewPlayer();
  const Reply r = Read(p);
  ASSERT_EQ(r.status, 200) << r.body;
  ASSERT_GE(r.body["consents"].size(), 2u);
  for (const auto& record : r.body["consents"]) {
    EXPECT_EQ(record["answer"], "NOT_ANSWERED") << record["consentId"];
    EXPECT_TRUE(record["consent"].contains("sections"));
  }
  EXPECT_EQ(AnswerOf(r.body, "tos"), "NOT_ANSWERED");
  EXPECT_EQ(client.Get(ReadPath()).status, 401);
  EXPECT_EQ(client.Get(ReadPath(), {{"Maltra-Access-Token", "forged"}}).status, 401);
}

TEST_F(ConsentEndpointsTest, AnAnswerIsKeptForItsPlayerAcrossARestart) {
  const Player p = NewPlayer();
  const Player other = NewPlayer();
  const Reply answered = Answer(p, {{"id", "agecheck"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", {{"age", "34"}}}});
  ASSERT_EQ(answered.status, 200) << answered.body;
  EXPECT_EQ(AnswerOf(answered.body, "agecheck"), "YES");
  ASSERT_EQ(Answer(p, {{"id", "tos"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", nullptr}}).status, 200);

  backend.Restart();
  const Reply again = Read(p);
  EXPECT_EQ(AnswerOf(again.body, "tos"), "YES");
  for (const auto& record : again.body["consents"]) {
    if (record["consentId"] == "agecheck") {
      EXPECT_EQ(record["properties"], (json{{"age", "34"}}));
    }
  }
  EXPECT_EQ(AnswerOf(Read(other).body, "tos"), "NOT_ANSWERED");
}

TEST_F(ConsentEndpointsTest, RefusesAnswersItCannotTake) {
  const Player p = NewPlayer();
  const Player other = NewPlayer();
  const json tosYes = {{"id", "tos"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", nullptr}};
  const struct {
    const char* name;
    json body;
    std::string pathPlayer;
    int status;
  } cases[] = {
      {"another player's records", tosYes, other.id, 403},
      {"an unknown record", {{"id", "tos'); DROP TABLE consent_answers; --"}, {"answer", "YES"}}, "", 400},
      {"an unknown answer", {{"id", "tos"}, {"answer", "MAYBE"}}, "", 400},
      {"a property that is not a text", {{"id", "tos"}, {"answer", "YES"}, {"properties", {{"age", 34}}}}, "", 400},
      {"not an object", json::array(), "", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Answer(p, c.body, c.pathPlayer).status, c.status);
  }
  EXPECT_EQ(AnswerOf(Read(p).body, "tos"), "NOT_ANSWERED");
  EXPECT_EQ(AnswerOf(Read(other).body, "tos"), "NOT_ANSWERED");
  EXPECT_EQ(Answer(p, tosYes).status, 200);
}

TEST_F(ConsentEndpointsTest, ThePrivacyPageIsServedAndItsTokenIsNeverLogged) {
  std::string page;
  const Reply r = client.Get("/privacyweb/index.html?token=secret-token-1&appId=dunmere-dev&locale=en-US", {}, &page);
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(page.find("<h1>"), std::string::npos);
  EXPECT_EQ(page.find("secret-token-1"), std::string::npos);
  backend.Stop();
  std::lock_guard lock(logMutex);
  ASSERT_FALSE(requestLog.empty());
  for (const auto& line : requestLog) EXPECT_EQ(line.find("secret-token-1"), std::string::npos) << line;
}

}  // namespace
}  // namespace Dunmere::Backend
