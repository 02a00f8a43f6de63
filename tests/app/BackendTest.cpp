// The game's login against the real stand-in backend over loopback: a first run registers, a
// later run restores the same player (across a server restart too), a server that is down for a
// while is waited out, and nothing secret reaches the output. The analytics events of played
// runs reach the server's store.
#include "app/Backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonValue.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "server/Store.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::RunOutput;
using testing::RunWith;
using testing::TempFolder;
using Dunmere::Backend::Endpoint;
using Dunmere::Backend::Testing::TestBackend;

// Sets environment variables for a scope and puts the old values back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

RunOutput RunDunmere(const fs::path& folder, const std::optional<std::string>& backendUrl) {
  GameOptions options;
  options.untilReady = true;
  options.dataDir = folder;
  options.backendUrl = backendUrl;
  return RunWith(options);
}

TEST(DunmereBackend, AFirstRunRegistersAndTheNextRestoresTheSamePlayer) {
  TempFolder folder;
  const auto first = RunDunmere(folder.Path(), std::nullopt);
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_TRUE(first.Printed("backend registered a new player"));
  EXPECT_FALSE(first.Printed("backend restored the player"));
  EXPECT_TRUE(first.Printed("made a new registry key"));
  EXPECT_TRUE(fs::exists(folder.Path() / Backend::ServerFolder));
  struct stat info {};
  ASSERT_EQ(::stat((folder.Path() / Backend::RegistryKeyFile).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const auto second = RunDunmere(folder.Path(), std::nullopt);
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_TRUE(second.Printed("backend restored the player"));
  EXPECT_FALSE(second.Printed("backend registered a new player"));
  EXPECT_FALSE(second.Printed("made a new registry key"));
  // No server id, local id or hash in the trace.
  EXPECT_FALSE(std::regex_search(second.out, std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(second.Printed("Session hash: <hash>"));

  // A first run in another folder prints what the first run here printed: one trace per
  // script, whatever ids the server hands out. Only the last line names the folder.
  TempFolder other;
  const auto again = RunDunmere(other.Path(), std::nullopt);
  ASSERT_EQ(again.exitCode, kExitOk) << again.err;
  const auto trace = [](const std::string& out, const fs::path& dataFolder) {
    return std::regex_replace(out, std::regex("data folder " + dataFolder.string()), "data folder DIR");
  };
  EXPECT_EQ(trace(again.out, other.Path()), trace(first.out, folder.Path()));
}

TEST(DunmereBackend, AServerRestartedOverItsFolderStillKnowsThePlayer) {
  TempFolder folder;
  TestBackend backend;
  const auto first = RunDunmere(folder.Path(), backend.Url());
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  ASSERT_EQ(backend.PlayerCount(), 1);
  backend.Restart();
  backend.controls().ClearRequests();
  const auto second = RunDunmere(folder.Path(), backend.Url());
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_TRUE(second.Printed("backend restored the player"));
  EXPECT_EQ(backend.PlayerCount(), 1);
  EXPECT_TRUE(backend.controls().RequestsTo(Endpoint::Register).empty());
  EXPECT_EQ(backend.controls().RequestsTo(Endpoint::Refresh).size(), 1u);
}

TEST(DunmereBackend, AnUnusableRegistryKeyStopsTheRunSayingWhy) {
  TempFolder folder;
  const ScopedVariable key(Backend::RegistryKeyVariable, "not-a-key");
  const auto run = RunDunmere(folder.Path(), std::nullopt);
  EXPECT_EQ(run.exitCode, kExitBackend);
  EXPECT_NE(run.err.find("DUNMERE_REGISTRY_KEY is neither"), std::string::npos);
  EXPECT_EQ(run.err.find("not-a-key"), std::string::npos);
}

TEST(DunmereBackend, NoSecretOrTokenReachesAnyOutput) {
  TempFolder folder;
  TempFolder server;
  const std::string clientSecret = "cs-secret-9f2b71c0";
  const std::string registryHex(64, 'a');
  {
    std::ofstream apps(server.Path() / "apps.json");
    apps << R"({"apps": [{"clientId": "dunmere-dev", "clientSecret": ")" << clientSecret << R"("}]})";
  }
  TestBackend::Options options;
  options.dataDir = server.Path() / "data";
  options.appsFile = server.Path() / "apps.json";
  std::vector<std::string> serverLines;
  options.log = [&serverLines](const std::string& line) { serverLines.push_back(line); };
  TestBackend backend(options);
  const ScopedVariable secret("DUNMERE_PYLON_CLIENT_SECRET", clientSecret);
  const ScopedVariable key(Backend::RegistryKeyVariable, registryHex);

  const auto first = RunDunmere(folder.Path(), backend.Url());
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  const auto second = RunDunmere(folder.Path(), backend.Url());  // restores: sends the refresh token
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  ASSERT_TRUE(second.Printed("backend restored the player"));

  // Every token the client sent, as the server saw it.
  std::vector<std::string> secrets = {clientSecret, registryHex};
  secrets.push_back(std::string(32, '\xaa'));  // the key's bytes
  for (const auto& request : backend.controls().Requests()) {
    for (const auto& [name, value] : request.headers) {
      if (name == "Maltra-Access-Token") secrets.push_back(value);
    }
    engine::ordered_json body;
    if (engine::TryParseJson(request.body, body) && body.is_object() && body.contains("refreshToken")) {
      secrets.push_back(body["refreshToken"].get<std::string>());
    }
  }
  ASSERT_GE(secrets.size(), 4u) << "no token was seen";
  // The registry as stored: no plain token in the preference file either.
  std::ifstream prefs(folder.Path() / "prefs.json");
  const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  for (const auto& s : secrets) {
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"out", first.out + second.out}, {"err", first.err + second.err}, {"prefs", stored}};
    for (const auto& [what, text] : outputs) {
      EXPECT_EQ(text.find(s), std::string::npos) << "a secret in " << what;
    }
    for (const auto& line : serverLines) EXPECT_EQ(line.find(s), std::string::npos) << "a secret in the server log";
  }
}

// Inside one run: the server is down when the first attempts go out; once it is back, the
// back-off's next attempt restores the player the server still has.
TEST(DunmereBackend, TheBackOffOutlastsAServerThatIsDownForAWhile) {
  TestBackend backend;
  engine::net::HttpClientTransport::Options transportOptions;
  std::string playerId;
  {
    Framework::testing::FrameworkComposition fw;
    fw.backendMode = Framework::testing::FrameworkComposition::Backend::Scripted;
    fw.Compose();
    Pylon::SdkSettings::SetTransport(std::make_shared<engine::net::HttpClientTransport>(transportOptions));
    Pylon::SdkSettings::SetServerUrl(backend.Url());
    fw.Start();
    ASSERT_TRUE(fw.engine.RunUntil([&fw] { return fw.Gateway()->IsReady(); }, 10.0));
    playerId = fw.Gateway()->Services().Session()->GetPylonAccountId().value_or("");
    ASSERT_FALSE(playerId.empty());
    // Another start of the framework over the same data, with the server away.
    backend.Stop();
    auto session = fw.Get<Framework::TeskPylon::PylonSessionService, Framework::TeskPylon::ISessionProvider>();
    auto handle = fw.container.Resolve<Framework::TeskPylon::IPylonHandlerProvider>();
    handle->SetIsLoggedIn(false);
    auto step = session->PreLoadInitAsync();
    fw.engine.RunFor(1.0 + 3.0 + 0.5);  // two attempts fail
    EXPECT_FALSE(step.IsCompleted());
    backend.Start();
    ASSERT_TRUE(fw.engine.RunUntil([&step] { return step.IsCompleted(); }, 10.0));
    EXPECT_TRUE(handle->IsLoggedIn());
    EXPECT_EQ(session->GetPylonAccountId(), playerId);
  }
  EXPECT_EQ(backend.PlayerCount(), 1);
}

// Where the shipped set puts a mini-game's level.
int LevelIndexOf(const std::string& game) {
  const engine::Engine engine;
  const auto& games = Content::MiniGames();
  const auto found = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.name == game; });
  if (found == games.end()) return -1;
  const auto shipped = Content::ShippedLevels();
  const auto level = std::find(shipped.begin(), shipped.end(), found->defaultLevel);
  return level == shipped.end() ? -1 : static_cast<int>(level - shipped.begin());
}

// A played run is over before its first flush, so its events go at its quit into the saved
// file, which the next start posts at its own first flush.
TEST(DunmereBackend, TheEventsOfAWonAndALostLevelReachTheServerOncePostedByTheNextStart) {
  TempFolder folder;
  TestBackend backend;
  const auto scripts = fs::path(DUNMERE_SOURCE_DIR) / "content" / "scripts";
  const int morgue = LevelIndexOf("CauseOfDeath");
  ASSERT_GE(morgue, 1);

  GameOptions win;
  win.dataDir = folder.Path();
  win.fresh = true;
  win.backendUrl = backend.Url();
  win.scriptFile = scripts / "FindCluesWin.touch";
  const auto won = RunWith(win);
  ASSERT_EQ(won.exitCode, kExitOk) << won.err;
  ASSERT_TRUE(won.Printed("] result won, level number 1\n")) << won.out;

  GameOptions toMorgue;
  toMorgue.dataDir = folder.Path();
  toMorgue.backendUrl = backend.Url();
  toMorgue.untilReady = toMorgue.untilHome = true;
  toMorgue.debugCommand = "Level=" + std::to_string(morgue);
  const auto moved = RunWith(toMorgue);
  ASSERT_EQ(moved.exitCode, kExitOk) << moved.err;

  GameOptions lose = win;
  lose.fresh = false;
  lose.scriptFile = scripts / "CauseOfDeathFail.touch";
  const auto lost = RunWith(lose);
  ASSERT_EQ(lost.exitCode, kExitOk) << lost.err;
  ASSERT_TRUE(lost.Printed("] result failed, level number " + std::to_string(morgue) + "\n")) << lost.out;

  // The client is made during the start-up; its first flush comes a flush interval later.
  constexpr long long kFramesPastTheFirstFlush = (Pylon::AnalyticsClient::YoungFlushIntervalMs / 1000 + 4) * 60;
  GameOptions next;
  next.dataDir = folder.Path();
  next.backendUrl = backend.Url();
  next.frames = kFramesPastTheFirstFlush;
  const auto posted = RunWith(next);
  ASSERT_EQ(posted.exitCode, kExitOk) << posted.err;
  ASSERT_TRUE(posted.Printed("Successfully posted events")) << posted.out;

  ASSERT_EQ(backend.PlayerCount(), 1);
  const auto stored = Dunmere::Backend::Store(backend.DataDir() / Dunmere::Backend::Server::kStoreFileName).AnalyticsEvents();
  ASSERT_FALSE(stored.empty());
  // Each run's start-up, and the two levels' start and end, each once and in the order played.
  std::vector<std::string> sequence;
  std::vector<engine::ordered_json> levels;
  std::vector<std::string> sdkConsentEvents;
  for (const auto& event : stored) {
    EXPECT_EQ(event.playerId, stored.front().playerId);
    EXPECT_EQ(event.clientId, backend.ClientId());
    const auto parameters = engine::ordered_json::parse(event.parametersJson);
    EXPECT_FALSE(parameters.contains("up.idfv")) << event.type;
    // The SDK's own consent events go straight to its client, without the user properties.
    if (event.type == "gdpr_api") {
      sdkConsentEvents.push_back(parameters.value("gdpr_event", ""));
      continue;
    }
    EXPECT_TRUE(parameters.contains("up.is_new_user")) << event.type;
    if (event.type == "sdk_loading_event") {
      sequence.push_back("start-up");
    } else if (event.type == "custom_level_start" || event.type == "custom_level_end") {
      sequence.push_back(event.type + " " + parameters["progression02"].get<std::string>());
      levels.push_back(parameters);
    }
  }
  const std::vector<std::string> expected{
      "start-up",
      R"(custom_level_start "level_id_find_clues_01")",
      R"(custom_level_end "level_id_find_clues_01")",
      "start-up",  // the move to the morgue level, which starts it
      R"(custom_level_start "level_id_cause_of_death_01")",
      "start-up",
      R"(custom_level_start "level_id_cause_of_death_01")",
      R"(custom_level_end "level_id_cause_of_death_01")",
      "start-up",  // the posting start, up to its first flush
      R"(custom_level_start "level_id_cause_of_death_01")",
  };
  EXPECT_EQ(sequence, expected);
  // The first start showed the terms dialog, accepted it and answered the age check.
  EXPECT_EQ(sdkConsentEvents, (std::vector<std::string>{"tos_dialog_shown", "tos_dialog_accepted",
                                                        "consent_answer_updated", "consent_answer_updated",
                                                        "consent_answer_updated"}));
  ASSERT_EQ(levels.size(), 6u);
  EXPECT_EQ(levels[0]["progression01"], R"("level_index_0")");
  EXPECT_NE(levels[1]["progression_value"].get<std::string>().find("success_attempt"), std::string::npos);
  EXPECT_EQ(levels[3]["progression01"], "\"level_index_" + std::to_string(morgue) + "\"");
  EXPECT_NE(levels[4]["progression_value"].get<std::string>().find("fail_attempt"), std::string::npos);
}

// The ids that change from run to run leave the output; the table holds the edges of each kind.
TEST(DunmereBackend, RedactTakesOutLocalIdsPlayerIdsAndSessionHashes) {
  const std::string id32 = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string line;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"device Local-0123abcd-0123-4567-89ab-0123456789ab done", "device Local-<id> done"},
      {"Local-0123abcd-0123-4567-89ab-0123456789abff", "Local-<id>ff"},
      {"Local-0123abcd0-0123-4567-89ab-0123456789ab", "Local-0123abcd0-0123-4567-89ab-0123456789ab"},
      {"Local-0123ABCD-0123-4567-89ab-0123456789ab", "Local-0123ABCD-0123-4567-89ab-0123456789ab"},
      {"player " + id32 + ".", "player <id>."},
      {id32 + id32, "<id><id>"},
      {id32 + "0123abcd", "<id>0123abcd"},
      {id32.substr(1), id32.substr(1)},
      {"Session hash: -12345 and Session hash: 678", "Session hash: <hash> and Session hash: <hash>"},
      {"Session hash: -x Session hash: ", "Session hash: -x Session hash: "},
      {"Session hash: " + id32, "Session hash: <id>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Backend::Redact(c.line), c.shown);
  }
}

}  // namespace
}  // namespace Corvane::App
