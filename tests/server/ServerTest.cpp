/*
 * Drives the backend through its HTTP endpoints and checks status codes, JSON bodies, signatures
 * and what is kept on disk. Tests on the BackendTest fixture get their own backend and a client
 * bound to it, so one test's players do not show in another's counts. Most flows register or log
 * in for a pair of tokens, then spend the access token on configuration or events and the refresh
 * token on renewal. The backend's controls expire tokens, script or hold answers and spoil
 * signatures. The other tests build servers with their own options or call the signing functions
 * directly.
 */
#include "server/Server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "engine/net/Gzip.h"
#include "engine/net/HttpClientTransport.h"
#include "server/Apps.h"
#include "server/Signature.h"
#include "server/Store.h"
#include "server/testing/TestBackend.h"
#include "tests/engine/crypto/SignatureVectors.h"
#include "tests/server/BackendClient.h"

namespace Dunmere::Backend {
namespace {

using nlohmann::json;
using Testing::Client;
using Testing::NowSeconds;
using Testing::Reply;
using Testing::TestBackend;

// GoogleTest builds a new fixture object for each test, so no players, scripts or expired tokens
// carry over.
class BackendTest : public ::testing::Test {
 protected:
  // Must stay above client, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the backend is there for the client's whole life.
  TestBackend backend;
  Client client{backend};
};

TEST_F(BackendTest, RegisterAnswersAFullIdentityDocument) {
  // Taken before the request, so the creation time can be checked as no earlier without expecting
  // the same second.
  const auto before = NowSeconds();
  const Reply r = client.Register();
  ASSERT_EQ(r.status, 200) << r.body;
  const json& d = r.body;
  for (const char* token : {"accessToken", "refreshToken"}) {
    // Tokens are 32 raw bytes in URL-safe Base64. The assertion on raw comes first because the
    // next line dereferences it.
    const auto raw = engine::crypto::Base64UrlDecode(d[token].get<std::string>());
    ASSERT_TRUE(raw) << token;
    EXPECT_EQ(raw->size(), 32u) << token;
  }
  EXPECT_NE(d["accessToken"], d["refreshToken"]);
  EXPECT_GT(d["sessionId"].get<std::int64_t>(), 0);
  EXPECT_EQ(d["accessTokenExpiresIn"], 3600);
  const json& p = d["player"];
  EXPECT_TRUE(std::regex_match(p["playerId"].get<std::string>(), std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(p["customerId"].is_string());
  EXPECT_EQ(p["migrated"], false);
  EXPECT_EQ(p["networks"], json::object());
  EXPECT_GE(p["creationTime"].get<std::int64_t>(), before);
  EXPECT_EQ(p["data"], (json{{"public", json::object()}, {"private", json::object()}, {"birthday", ""}, {"gender", ""}}));
  EXPECT_EQ(d["sdkConfiguration"], (json{{"parameters", json::array()}}));
  // The signature covers the decimal text of timeSeconds, not the JSON around it, so the expected
  // value is rebuilt from the number in the same answer.
  EXPECT_EQ(d["timeSignature"], backend.Sign(std::to_string(d["timeSeconds"].get<std::int64_t>())));
  EXPECT_EQ(d["sdkDebugLoggingEnabled"], false);
  // Every register is a new player.
  EXPECT_NE(client.Register().body["player"]["playerId"], p["playerId"]);
  EXPECT_EQ(backend.PlayerCount(), 2);
}

// Each case spoils one part of an otherwise acceptable request, and the exact message shows which
// check refused it. The two bad env cases carry a correct signature over the bad text; otherwise
// they would stop at "Invalid signature" and never reach the env check.
TEST_F(BackendTest, RefusesIdentityRequestsItCannotTrust) {
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    int status;
    const char* message;
  };
  const std::string env = client.Env();
  const std::string sig = backend.Sign(env);
  // The ">>>" is there for its encoding: the group "}>>" becomes "fT4-", and the standard alphabet
  // would write that "-" as "+". Without such a character the two alphabets would give the same
  // text here.
  const std::string urlSafeEnv = engine::crypto::Base64UrlEncode("{\"a\":1}>>>", false);
  const std::string notJsonEnv = engine::crypto::Base64Encode("not json");
  std::string wrongSig = sig;
  // Choosing B when the character is already A makes sure the text changes. The signature has 43
  // characters for 32 bytes, so the last one carries four digest bits and two unused ones; turning
  // A into B there alters only an unused bit, and even that must be refused.
  wrongSig.back() = wrongSig.back() == 'A' ? 'B' : 'A';
  std::string wrongFirst = sig;
  wrongFirst.front() = wrongFirst.front() == 'A' ? 'B' : 'A';
  const Case cases[] = {
      {"wrong signature", client.Identity("register"), json{{"env", env}, {"signature", wrongSig}}.dump(), 400,
       "Invalid signature"},
      {"first character changed", client.Identity("register"), json{{"env", env}, {"signature", wrongFirst}}.dump(),
       400, "Invalid signature"},
      {"last character cut", client.Identity("register"),
       json{{"env", env}, {"signature", sig.substr(0, sig.size() - 1)}}.dump(), 400, "Invalid signature"},
      {"half cut", client.Identity("register"), json{{"env", env}, {"signature", sig.substr(0, sig.size() / 2)}}.dump(),
       400, "Invalid signature"},
      {"one character added", client.Identity("register"), json{{"env", env}, {"signature", sig + "A"}}.dump(), 400,
       "Invalid signature"},
      {"padded", client.Identity("register"), json{{"env", env}, {"signature", sig + "="}}.dump(), 400,
       "Invalid signature"},
      {"signature of another secret", client.Identity("register"),
       json{{"env", env}, {"signature", Sign("another-secret", env)}}.dump(), 400, "Invalid signature"},
      {"not JSON", client.Identity("register"), "{", 400, "Malformed request"},
      {"no signature", client.Identity("register"), json{{"env", env}}.dump(), 400, "Malformed request"},
      {"env in the URL-safe alphabet", client.Identity("register"),
       json{{"env", urlSafeEnv}, {"signature", backend.Sign(urlSafeEnv)}}.dump(), 400, "Invalid env"},
      {"env not JSON", client.Identity("register"),
       json{{"env", notJsonEnv}, {"signature", backend.Sign(notJsonEnv)}}.dump(), 400, "Invalid env"},
      {"unknown app", "/session/1/apps/someone-else/sessions/register", client.IdentityBody().dump(), 400,
       "Unknown app"},
      {"unknown network", client.Identity("login"),
       client.IdentityBody({{"network", {{"type", "myspace"}, {"credentials", "x"}}}}).dump(), 400, "Invalid network"},
      {"empty credentials", client.Identity("login"),
       client.IdentityBody({{"network", {{"type", "dummy"}, {"credentials", ""}}}}).dump(), 400,
       "Invalid network credentials"},
      {"unknown refresh token", client.Identity("refresh"),
       client.IdentityBody({{"refreshToken", "not-a-token"}}).dump(), 404, "Player not found"},
      {"no refresh token", client.Identity("refresh"), client.IdentityBody().dump(), 400, "Malformed request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = client.Post(c.path, c.body);
    EXPECT_EQ(r.status, c.status);
    // Compares the whole body, so an extra field in a refusal fails too.
    EXPECT_EQ(r.body, (json{{"message", c.message}}));
  }
  // No refusal may leave a player behind, not even the login cases, where a success would create
  // one.
  EXPECT_EQ(backend.PlayerCount(), 0);
}

TEST_F(BackendTest, LoginKeepsOnePlayerPerCredentialAndQuotedTextStaysData) {
  // The single quote would end a string literal in SQL glued together from text, and the double
  // quote needs escaping in JSON. The text must come back unchanged in networks.
  const std::string hostile = "x'); DROP TABLE players; --\"";
  const Reply first = client.Login("dummy", hostile);
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.body["player"]["networks"], (json{{"dummy", hostile}}));
  const Reply again = client.Login("dummy", hostile);
  EXPECT_EQ(again.body["player"]["playerId"], first.body["player"]["playerId"]);
  // The player stays the same, but each login issues its own refresh token.
  EXPECT_NE(again.body["refreshToken"], first.body["refreshToken"]);
  // The same text on another network, and a near-miss of it, are other players.
  EXPECT_NE(client.Login("steam", hostile).body["player"]["playerId"], first.body["player"]["playerId"]);
  EXPECT_NE(client.Login("dummy", "x'").body["player"]["playerId"], first.body["player"]["playerId"]);
  // Three players from four logins: the text on dummy, the same text on steam, and "x'" on dummy.
  // The repeated login added none, while the register below adds a fourth.
  EXPECT_EQ(backend.PlayerCount(), 3);
  EXPECT_EQ(client.Register().status, 200);
  EXPECT_EQ(backend.PlayerCount(), 4);
}

// A refresh token is not spent by its own use. It is retired when a token issued in its place is
// used, so a client that lost an answer can still come back with the old one.
TEST_F(BackendTest, RefreshTokensRotateWithoutStrandingAClientThatKeptItsOwn) {
  const Reply reg = client.Register();
  const std::string player = reg.body["player"]["playerId"];
  const std::string r0 = reg.body["refreshToken"];
  // A client renewing its access token keeps r0 and may present it again.
  const Reply a = client.Refresh(r0);
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["player"]["playerId"], player);
  EXPECT_NE(a.body["refreshToken"], r0);
  EXPECT_NE(a.body["accessToken"], reg.body["accessToken"]);
  // r0 has been used once already and still works, because a's token has not been presented.
  const Reply b = client.Refresh(r0);
  ASSERT_EQ(b.status, 200);
  // A client that stored b's token moves on: its use retires r0 and a's unused token.
  const Reply c = client.Refresh(b.body["refreshToken"]);
  ASSERT_EQ(c.status, 200);
  EXPECT_EQ(c.body["player"]["playerId"], player);
  EXPECT_EQ(client.Refresh(r0).status, 404);
  EXPECT_EQ(client.Refresh(a.body["refreshToken"]).status, 404);
  // b's token was used to get c, yet it stays valid because c's token has not been used. This is
  // the same rule that kept r0 alive above.
  EXPECT_EQ(client.Refresh(b.body["refreshToken"]).status, 200);
}

TEST_F(BackendTest, ConfigSendsTheAuthoredDocumentSignedForAValidAccessToken) {
  const Reply reg = client.Register();
  const Reply r = client.Config(reg.body["accessToken"]);
  ASSERT_EQ(r.status, 200) << r.body;
  const std::string configuration = r.body["configuration"];
  // The configuration travels as URL-safe Base64 text, and decoding it must give back the authored
  // file byte for byte, with no reformatting of the JSON.
  EXPECT_EQ(engine::crypto::Base64UrlDecode(configuration), ReadTextFile(Server::DefaultConfigurationFile()));
  // Signed over the encoded text as sent, so a client can verify it before decoding anything.
  EXPECT_EQ(r.body["signature"], backend.Sign(configuration));
  EXPECT_EQ(r.body["ruleMatchDetails"], json::array());
  // Stops the test here if nothing was logged, since the next line takes element 0. The register
  // above is not counted, as the log is asked per endpoint.
  ASSERT_EQ(backend.controls().RequestsTo(Endpoint::Config).size(), 1u);
  const auto logged = backend.controls().RequestsTo(Endpoint::Config)[0];
  EXPECT_EQ(logged.method, "POST");
  EXPECT_EQ(logged.path, client.ConfigPath());
  EXPECT_EQ(logged.body, R"({"request":{"variables":{"app":{}}}})");
}

TEST_F(BackendTest, ConfigRefusesMissingWrongAndExpiredAccessTokens) {
  const Reply reg = client.Register();
  const std::string token = reg.body["accessToken"];
  const json invalid{{"message", "Invalid access token"}};
  // The last entry is a genuine token in the wrong role: a refresh token must not open the
  // configuration.
  for (const std::string& bad : {std::string(), std::string("not-a-token"), std::string(reg.body["refreshToken"])}) {
    const Reply r = client.Config(bad);
    EXPECT_EQ(r.status, 401) << bad;
    EXPECT_EQ(r.body, invalid);
  }
  // The token is still valid at this point, so the 400 comes from the body alone. Moved below the
  // expiry, this request would no longer isolate that check.
  EXPECT_EQ(client.Post(client.ConfigPath(), "not json", {{"Maltra-Access-Token", token}}).status, 400);

  backend.controls().ExpireAllTokens();
  // The same token was accepted as valid in the request before, so only the expiry can account for
  // this 401.
  EXPECT_EQ(client.Config(token).status, 401);
  // Renewing gives a token that works again.
  const Reply renewed = client.Refresh(reg.body["refreshToken"]);
  EXPECT_EQ(client.Config(renewed.body["accessToken"]).status, 200);
  // Renewing issues a new access token and does not revive the expired one.
  EXPECT_EQ(client.Config(token).status, 401);
}

TEST_F(BackendTest, AccessTokenLifetimeCanBeSetForTokensIssuedLater) {
  backend.controls().SetAccessTokenLifetime(5);
  EXPECT_EQ(client.Register().body["accessTokenExpiresIn"], 5);
  // An empty value brings back the default of 3600 seconds.
  backend.controls().SetAccessTokenLifetime(std::nullopt);
  EXPECT_EQ(client.Register().body["accessTokenExpiresIn"], 3600);
}

TEST_F(BackendTest, BannedPlayersAreRefusedUntilTheBanEnds) {
  const Reply login = client.Login("dummy", "banned-one");
  const std::string player = login.body["player"]["playerId"];
  const std::string refresh = login.body["refreshToken"];
  // Ban ends are in milliseconds while NowSeconds counts seconds, hence the factor of 1000.
  const std::int64_t nowMs = NowSeconds() * 1000;
  struct Case {
    const char* name;
    // Empty lifts the ban; 0 is a ban without end, not one that ended at the epoch.
    std::optional<std::int64_t> until;
    int status;
  };
  const Case cases[] = {
      {"without end", 0, 460},
      {"for an hour", nowMs + 3600 * 1000, 460},
      {"ended", nowMs - 1000, 200},
      {"lifted", std::nullopt, 200},
  };
  // The cases run in order on one player, each replacing the ban the last one set. The "ended"
  // case therefore also shows that a past end overrides the running hour.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.until) {
      backend.Ban(player, *c.until);
    } else {
      backend.Unban(player);
    }
    // Both ways back in are tried, by token and by credentials. The same refresh token serves
    // every round because the tokens issued in its place are never used, so it is not retired.
    for (const Reply& r : {client.Refresh(refresh), client.Login("dummy", "banned-one")}) {
      EXPECT_EQ(r.status, c.status);
      if (c.status == 460) {
        // The refusal repeats the ban's end as it was set, in milliseconds, with 0 for a ban
        // without end.
        EXPECT_EQ(r.body, (json{{"message", "Player is banned"},
                                {"reasonCode", "banned"},
                                {"bannedUntil", *c.until},
                                {"playerId", player}}));
      }
    }
  }
}

TEST_F(BackendTest, PlayersAndTokensSurviveARestart) {
  const Reply reg = client.Register();
  const int port = backend.Port();
  backend.Restart();
  // The port has to survive the restart, because the client made before it goes on using the same
  // address.
  EXPECT_EQ(backend.Port(), port);
  EXPECT_EQ(client.Config(reg.body["accessToken"]).status, 200);
  const Reply restored = client.Refresh(reg.body["refreshToken"]);
  ASSERT_EQ(restored.status, 200);
  // Compares the whole player object, creation time and data included, not just the id.
  EXPECT_EQ(restored.body["player"], reg.body["player"]);

  // A new server over the same folder knows the player too.
  backend.Stop();
  TestBackend::Options options;
  // The first backend is stopped before this folder is handed on, so the two servers do not work
  // on the same store at once.
  options.dataDir = backend.DataDir();
  TestBackend second(options);
  Client other(second);
  EXPECT_EQ(other.Refresh(restored.body["refreshToken"]).body["player"], reg.body["player"]);
  // The player was found in the store, not created anew by the refresh.
  EXPECT_EQ(second.PlayerCount(), 1);
}

TEST_F(BackendTest, ScriptedAnswersReplaceTheServersOwn) {
  backend.controls().Script(Endpoint::Register, 503, R"({"message":"down"})");
  // Queued after the standing script but answered first: a one-time answer goes ahead of the
  // standing one and is then used up, so the calls below see 460 and then 503.
  backend.controls().ScriptOnce(Endpoint::Register, 460, R"({"bannedUntil":0})");
  Reply r = client.Register();
  EXPECT_EQ(r.status, 460);
  EXPECT_EQ(r.body, (json{{"bannedUntil", 0}}));
  r = client.Register();
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.body, (json{{"message", "down"}}));
  // Scripted answers replace the handling itself, so neither register created a player.
  EXPECT_EQ(backend.PlayerCount(), 0);
  backend.controls().ClearScripts();
  EXPECT_EQ(client.Register().status, 200);
  // Scripted requests are logged as well: two scripted and one real make three, and clearing the
  // scripts does not clear the log.
  EXPECT_EQ(backend.controls().RequestsTo(Endpoint::Register).size(), 3u);
}

TEST_F(BackendTest, TamperedSignaturesNoLongerVerify) {
  const Reply reg = client.Register();
  backend.controls().TamperSignature(SignedField::Configuration, true);
  backend.controls().TamperSignature(SignedField::Time, true);
  const Reply config = client.Config(reg.body["accessToken"]);
  // Checks as a client would, with the client secret over the configuration text exactly as
  // received.
  EXPECT_FALSE(VerifySignature(backend.ClientSecret(), config.body["configuration"].get<std::string>(),
                               config.body["signature"].get<std::string>()));
  const Reply tampered = client.Refresh(reg.body["refreshToken"]);
  EXPECT_NE(tampered.body["timeSignature"], backend.Sign(std::to_string(tampered.body["timeSeconds"].get<std::int64_t>())));
  // Each field has its own switch; turning this one off makes the next configuration verify again,
  // while the time signature's switch is left on.
  backend.controls().TamperSignature(SignedField::Configuration, false);
  const Reply clean = client.Config(reg.body["accessToken"]);
  EXPECT_EQ(clean.body["signature"], backend.Sign(clean.body["configuration"].get<std::string>()));
}

TEST(BackendGate, HoldsRequestsUntilReleased) {
  TestBackend backend;
  // Without lockstep the test polls the transport itself, which it needs to do while the request
  // is held.
  Client client(backend, /*lockstep=*/false);
  const Reply reg = Client(backend).Register();
  backend.controls().Hold(Endpoint::Config);
  // The callback below writes to this by reference, so it must be declared before the request is
  // sent and stay in scope until the answer has come. Empty means no answer yet.
  std::optional<int> status;
  client.transport().Send(
      engine::net::HttpRequest{"POST", backend.Url() + client.ConfigPath(),
                               {{"Maltra-Access-Token", reg.body["accessToken"].get<std::string>()}}, "{}"},
      [&](const engine::net::HttpResult& r) { status = r.response.status; });
  // Waits until the request has reached the gate. Without this, an empty status would only show
  // that the request had not arrived.
  ASSERT_TRUE(backend.controls().WaitForHeld(Endpoint::Config, 1));
  // Gives a finished answer the chance to be delivered, so that the empty status below means
  // something.
  client.transport().Poll();
  EXPECT_FALSE(status);
  EXPECT_EQ(backend.controls().HeldCount(Endpoint::Config), 1u);
  // Other endpoints go on meanwhile.
  EXPECT_EQ(Client(backend).Register().status, 200);
  backend.controls().Release(Endpoint::Config);
  // Callbacks are delivered by Poll, so the loop keeps calling it, for at most 500 rounds of 10
  // ms, about five seconds.
  for (int i = 0; i < 500 && !status; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    client.transport().Poll();
  }
  // An optional that is still empty does not equal 200, so a timeout fails here too.
  EXPECT_EQ(status, 200);
}

TEST(BackendLog, LinesNameMethodPathAndStatusButNoTokenOrSecret) {
  std::mutex mutex;
  std::vector<std::string> lines;
  TestBackend::Options options;
  options.log = [&](const std::string& line) {
    // The log function may be called from the server's threads, so the shared list is guarded.
    std::lock_guard lock(mutex);
    lines.push_back(line);
  };
  TestBackend backend(options);
  Client client(backend);
  const Reply reg = client.Register();
  const Reply refreshed = client.Refresh(reg.body["refreshToken"]);
  client.Config(refreshed.body["accessToken"]);
  // Puts a live token into the query string on purpose: the logged path has to end before the
  // question mark.
  client.Post("/configmaster/1/apps/dunmere-dev/config?token=" + std::string(refreshed.body["accessToken"]), "{}");
  // The lines are read below without the lock, so the server has to be stopped first.
  backend.Stop();
  const std::vector<std::string> secrets{reg.body["accessToken"],       reg.body["refreshToken"],
                                         refreshed.body["accessToken"], refreshed.body["refreshToken"],
                                         backend.ClientSecret(),        client.IdentityBody()["signature"]};
  // One line for each of the four posts, whatever their status.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "POST /session/1/apps/dunmere-dev/sessions/register 200");
  for (const auto& line : lines) {
    // The pattern must match the whole line and allows no space or question mark in the path, so a
    // query or a trailing detail fails it.
    EXPECT_TRUE(std::regex_match(line, std::regex("POST /[^ ?]+ [0-9]{3}"))) << line;
    for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
  }
}

TEST(BackendStart, ReportsUnusableFilesAndPorts) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("dunmere-backend-start-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Returns the path so that a file can be written right inside the case table. The stream is a
  // temporary and closes at the end of its statement, so the text is on disk before the path is
  // used.
  const auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  };
  struct Case {
    const char* name;
    std::filesystem::path apps, configuration;
    // A file that cannot be opened and one whose content is wrong must be told apart by the
    // exception type.
    bool format;  // FormatException, else IOException
  };
  const Case cases[] = {
      {"apps missing", dir / "none.json", {}, false},
      {"apps not a list", write("a1.json", R"({"apps":{}})"), {}, true},
      {"app without secret", write("a2.json", R"({"apps":[{"clientId":"x"}]})"), {}, true},
      {"app twice", write("a3.json", R"({"apps":[{"clientId":"x","clientSecret":"s"},{"clientId":"x","clientSecret":"t"}]})"), {}, true},
      {"configuration missing", {}, dir / "none.json", false},
      {"configuration not an object", {}, write("c1.json", "[1,2]"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Server::Options o;
    o.dataDir = dir / "data";
    o.appsFile = c.apps;
    o.configurationFile = c.configuration;
    Server server(o);
    // Constructing the server with bad files does not throw; the files are judged in Start, so
    // only that call is wrapped.
    if (c.format) {
      EXPECT_THROW(server.Start(), engine::FormatException);
    } else {
      EXPECT_THROW(server.Start(), engine::IOException);
    }
    // A failed start must leave the server stopped, not half running.
    EXPECT_FALSE(server.Running());
  }
  TestBackend running;
  Server::Options o;
  o.dataDir = dir / "data";
  // This port is held by the running backend, so the failure comes from binding it and is reported
  // as an IOException like a missing file.
  o.port = running.Port();
  Server clash(o);
  EXPECT_THROW(clash.Start(), engine::IOException);
  std::filesystem::remove_all(dir);
}

// The client's tests check its signatures against the same table.
TEST(Signature, SignsTheSharedKnownAnswersForAsciiNonAsciiAndEmptySecrets) {
  for (const auto& v : engine::crypto::kSignatureVectors) {
    EXPECT_EQ(Sign(v.secret, v.text), v.signature) << v.name;
    EXPECT_TRUE(VerifySignature(v.secret, v.text, v.signature)) << v.name;
    // Cutting one character or adding one must fail, so a matching prefix is not enough in either
    // direction.
    EXPECT_FALSE(VerifySignature(v.secret, v.text, v.signature.substr(0, v.signature.size() - 1))) << v.name;
    EXPECT_FALSE(VerifySignature(v.secret, v.text, v.signature + "A")) << v.name;
  }
  // Cross-checked with an independent HMAC implementation; stored files and clients rely on it.
  EXPECT_EQ(Sign("dunmere-dev-client-secret", "eyJhIjoxfQ=="), "0aDDpmcTJ4eM4bvPaduxrGHpWnN5mImTt0niuwZwqZG");
  // A fixed expected text catches a change that Sign and VerifySignature would share, which
  // checking one against the other would miss.
  EXPECT_EQ(Sign("short", "1798547472"), "8_eZYv6laEMltpL2tVndbtb6o7BMhbtvM3BqJTXBZE0");
}

TEST_F(BackendTest, EventsPostedGzippedAreStoredByPlayerAfterEachBatchsTokenIsChecked) {
  const Reply first = client.Register();
  const Reply second = client.Register();
  const std::string path = "/hoarder/2/apps/" + backend.ClientId() + "/events/player";
  // Builds one batch with a single event. The token is a parameter because each batch names its
  // own player, so one post can carry events of several.
  const auto batch = [](const json& token, const char* type) {
    return json{{"accessToken", token},
                {"appEnv", "dev"},
                {"events", json::array({{{"type", type}, {"timestamp", 1700000000123}, {"tz", 3600},
                                         {"parameters", {{"up.is_new_user", 1}}}}})}};
  };
  const json body{{"batches", json::array({batch(first.body["accessToken"], "custom_level_start"),
                                           batch(second.body["accessToken"], "custom_level_end")})}};
  const engine::net::HttpHeaders gzip{{"Content-Encoding", "gzip"}};
  // Success is 204, an answer without a body.
  EXPECT_EQ(client.Post(path, engine::net::GzipCompress(body.dump()), gzip).status, 204);

  // A batch with a token the server never issued refuses the whole post; so does a plain body.
  json forged = body;
  // Only the second batch is forged. The first is still valid, so the counts of one event at the
  // end also show that nothing of a refused post is stored.
  forged["batches"][1]["accessToken"] = "forged";
  EXPECT_EQ(client.Post(path, engine::net::GzipCompress(forged.dump()), gzip).status, 401);
  EXPECT_EQ(client.Post(path, body.dump()).status, 400);
  // A batch without any token gets the same 401 as one with a forged token.
  EXPECT_EQ(client.Post(path, engine::net::GzipCompress(R"({"batches":[{"events":[]}]})"), gzip).status, 401);
  // A small body that would inflate beyond the limit.
  EXPECT_EQ(client.Post(path, engine::net::GzipCompress(std::string(9 << 20, ' ')), gzip).status, 413);

  // Opens the server's own store file directly, as the test reads back the saved events without
  // going through an endpoint.
  Store store(backend.DataDir() / Server::kStoreFileName);
  const auto ofFirst = store.AnalyticsEventsOf(first.body["player"]["playerId"]);
  // One event, although the same batch was posted again in the forged and the plain body. The
  // assertion also guards the index below.
  ASSERT_EQ(ofFirst.size(), 1u);
  EXPECT_EQ(ofFirst[0].type, "custom_level_start");
  EXPECT_EQ(ofFirst[0].timestamp, 1700000000123);
  EXPECT_EQ(ofFirst[0].tz, 3600);
  EXPECT_EQ(ofFirst[0].appEnv, "dev");
  // Parameters are stored as JSON text and compared after parsing, so spacing does not matter.
  EXPECT_EQ(json::parse(ofFirst[0].parametersJson), (json{{"up.is_new_user", 1}}));
  const auto ofSecond = store.AnalyticsEventsOf(second.body["player"]["playerId"]);
  ASSERT_EQ(ofSecond.size(), 1u);
  EXPECT_EQ(ofSecond[0].type, "custom_level_end");
}

}  // namespace
}  // namespace Dunmere::Backend
