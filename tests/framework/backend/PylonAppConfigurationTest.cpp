// The remote configuration: the SDK client's answer table and signature check, and the start-up
// step's fetch, time-out, cache fallback and value reads, over a scripted backend.
#include "framework/backend/PylonAppConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EventWatcher.h"
#include "engine/crypto/Base64.h"
#include "engine/di/Container.h"
#include "framework/analytics/AnalyticsAppWrapper.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "framework/analytics/ConfigurationSetEvent.h"
#include "framework/analytics/TeskAnalytics.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/SessionAdapter.h"
#include "framework/backend/pylon/AppConfiguration.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/Session.h"
#include "tests/support/framework/FakeSessionProvider.h"
#include "tests/support/framework/ScriptedBackend.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace pylon_app_configuration_test {

using engine::net::ScriptedTransport;
using Json = engine::ordered_json;
using Pylon::AppConfiguration;
using Strings = std::vector<std::string>;
using Framework::testing::FakeSessionProvider;

// Rounded to whole microseconds a frame is 16667. 8,000,000 / 16667 is just under 480, so the
// ceiling below gives 480 frames: 479 frames cover 7,983,493 microseconds and 480 cover 8,000,160,
// the first count past the time-out.
constexpr double kDelta = 1.0 / 60.0;
// Frames of 1/60 s (whole microseconds) until the 8-second time-out has passed.
const std::int64_t kTimeoutFrames = static_cast<std::int64_t>(
    std::ceil(PylonAppConfiguration::FetchTimeoutSeconds * 1e6 / std::llround(kDelta * 1e6)));


class PylonAppConfigurationTest : public ::testing::Test {
 protected:
  /// A session logged in through the scripted register answer.
  void LogIn() {
    // The answer is scripted before RegisterPlayer sends its request.
    backend.AnswerRegister("player-1", "customer-1");
    auto session = Pylon::Session::Create(backend.Parameters());
    sessions->adapter = std::make_shared<SessionAdapter>(session);
    bool done = false;
    sessions->adapter->RegisterPlayer([&done] { done = true; }, [](Pylon::Session::ErrorCode) {});
    // The error callback does nothing, so a failed registration shows up here as a run that never
    // sets done within 2 seconds. A failing ASSERT returns from LogIn only; the calling test goes
    // on.
    ASSERT_TRUE(engine.RunUntil([&done] { return done; }, 2.0));
  }
  Strings Lines() const { return log.MessagesTagged(PylonAppConfiguration::Tag); }
  // Compares whole lines, not prefixes, over everything captured under the tag so far. A test that
  // needs the lines of one case alone must clear the log first.
  bool Logged(const std::string& line) const {
    for (const auto& l : Lines()) {
      if (l == line) return true;
    }
    return false;
  }
  // An absent key reads as an empty string, so "" here stands for nothing cached.
  std::string Cache() const { return engine::Preferences::GetString(PylonAppConfiguration::CacheKey, ""); }

  engine::Engine engine;
  testing::TeskLogCapture log;
  testing::ScriptedBackend backend;
  std::shared_ptr<FakeSessionProvider> sessions = std::make_shared<FakeSessionProvider>();
  // Initialised from sessions, which must therefore stay declared above it. Both share one
  // provider object, so a test can change sessions->ready or sessions->adapter later and the next
  // step sees it.
  std::shared_ptr<PylonAppConfiguration> configuration = std::make_shared<PylonAppConfiguration>(sessions);
};

// --- the SDK client's answer table --------------------------------------------------------------

TEST_F(PylonAppConfigurationTest, TheClientMapsEveryAnswerToOneOutcome) {
  struct Case {
    const char* name;
    ScriptedTransport::Answer answer;
    std::optional<AppConfiguration::ErrorCode> error;  // none: success
    // Compared only when an error is expected, so the success row leaves it empty.
    std::string message;
  };
  const std::string good = backend.ConfigurationAnswer(R"({"A": 1})");
  // Same payload as the good answer but signed with a different secret, so the signature alone
  // decides the outcome.
  const std::string forged = testing::ScriptedBackend::ConfigurationAnswerSignedWith(R"({"A": 1})", "another-secret");
  // A missing signature counts the same as a wrong one. 400 and 404 become ErrorInvalidParameters
  // while 401 and 500 become ErrorOther, each with the response body as its message; a request
  // that got no answer becomes ErrorNetwork with the transport's reason.
  const Case cases[] = {
      {"200 signed", ScriptedTransport::Reply(200, good), std::nullopt, ""},
      {"200 forged", ScriptedTransport::Reply(200, forged), AppConfiguration::ErrorCode::ErrorSignatureMismatch,
       "Signature didn't match"},
      {"200 unsigned", ScriptedTransport::Reply(200, R"({"configuration": "e30"})"),
       AppConfiguration::ErrorCode::ErrorSignatureMismatch, "Signature didn't match"},
      {"200 not JSON", ScriptedTransport::Reply(200, "<html>"), AppConfiguration::ErrorCode::ErrorOther, "Parse error"},
      {"400", ScriptedTransport::Reply(400, "bad request"), AppConfiguration::ErrorCode::ErrorInvalidParameters,
       "bad request"},
      {"404", ScriptedTransport::Reply(404, "no such app"), AppConfiguration::ErrorCode::ErrorInvalidParameters,
       "no such app"},
      {"401", ScriptedTransport::Reply(401, "Invalid access token"), AppConfiguration::ErrorCode::ErrorOther,
       "Invalid access token"},
      {"500", ScriptedTransport::Reply(500, "down"), AppConfiguration::ErrorCode::ErrorOther, "down"},
      {"no answer", ScriptedTransport::NoAnswer("refused"), AppConfiguration::ErrorCode::ErrorNetwork, "refused"},
  };
  LogIn();
  backend.AnswerRefresh("player-1", "customer-1");  // the 401 case renews the token once
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend.Transport().Script("POST", backend.ConfigPath(), c.answer);
    AppConfiguration client(sessions->adapter->GetAdapter());
    std::optional<AppConfiguration::ConfigurationDetails> details;
    std::optional<std::pair<AppConfiguration::ErrorCode, std::string>> failure;
    client.FetchDetailed([&](const AppConfiguration::ConfigurationDetails& d) { details = d; },
                         [&](AppConfiguration::ErrorCode code, const std::string& m) { failure = {code, m}; });
    // Callbacks must not run before FetchDetailed returns. They arrive while the engine runs,
    // which is why the next line has to drive frames.
    EXPECT_FALSE(details || failure) << "a callback ran inside the call";
    ASSERT_TRUE(engine.RunUntil([&] { return details || failure; }, 2.0));
    if (!c.error.has_value()) {
      ASSERT_TRUE(details);
      // The details carry the decoded configuration text, not the encoded form that travelled in
      // the answer.
      EXPECT_EQ(details->Configuration, R"({"A": 1})");
    } else {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->first, *c.error);
      EXPECT_EQ(failure->second, c.message);
    }
  }
  // The 401 was sent twice, around one token renewal.
  EXPECT_EQ(backend.Transport().RequestsTo("POST", backend.IdentityPath("refresh")).size(), 1u);
}

TEST_F(PylonAppConfigurationTest, TheRequestCarriesTheProfileFieldsAndTheSessionHeaders) {
  LogIn();
  // Set before the step starts, so that the field is there when the request body is built; it ends
  // up under request.variables.app.
  sessions->adapter->SetProfileField("level", 12);
  backend.AnswerConfiguration("{}");
  // The step's own result is dropped, since this test looks only at what was sent.
  configuration->PreLoadInitAsync().Forget();
  engine.RunFor(0.5);
  const auto sent = backend.Transport().RequestsTo("POST", backend.ConfigPath());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, std::string(testing::ScriptedBackend::ServerUrl) + backend.ConfigPath());
  EXPECT_EQ(Json::parse(sent[0].body), (Json{{"request", {{"variables", {{"app", {{"level", 12}}}}}}}}));
  EXPECT_EQ(engine::net::FindHeader(sent[0].headers, "Maltra-Access-Token"), "access-token-of-player-1");
  EXPECT_FALSE(engine::net::FindHeader(sent[0].headers, "Maltra-App-Env").empty());
}

TEST_F(PylonAppConfigurationTest, RulesAreReadInOrderWithTheirTimesClamped) {
  // The first rule's start and end lie beyond what the date limits allow and must come back as the
  // minimum and maximum, while its eventFinishTime is in range and stays as given. The second has
  // a type the client does not know.
  const Json rules = Json::array({
      {{"type", "VariantRule"},
       {"id", "r1"},
       {"eventFinishTime", 1767225600000},
       {"recommendationId", "rec"},
       {"schedule", {{"start", -99999999999999999}, {"end", 99999999999999999}}},
       {"labels", {"a", "b"}}},
      {{"type", "Something"}, {"id", "r2"}},
  });
  // A hand-built result lets ReadAnswer be called directly, without a login, a transport or any
  // engine frames.
  engine::net::HttpResult result;
  result.answered = true;
  result.response.status = 200;
  result.response.body = backend.ConfigurationAnswer("{}", rules);
  const auto outcome = AppConfiguration::ReadAnswer(result, testing::ScriptedBackend::ClientSecret);
  ASSERT_TRUE(outcome.ok) << outcome.parseError;
  ASSERT_EQ(outcome.details.ManageRules.size(), 2u);
  const auto& first = outcome.details.ManageRules[0];
  EXPECT_EQ(first.Type, Pylon::ManageRule::RuleType::Variant);
  EXPECT_EQ(first.EventFinishTime, 1767225600000);
  EXPECT_EQ(first.Schedule.Start, Pylon::kMinDateTimeUnixMs);
  EXPECT_EQ(first.Schedule.End, Pylon::kMaxDateTimeUnixMs);
  EXPECT_EQ(first.RuleLabels, (Strings{"a", "b"}));
  // An unknown type does not drop the rule: it keeps its place in the list and is marked Unknown.
  EXPECT_EQ(outcome.details.ManageRules[1].Type, Pylon::ManageRule::RuleType::Unknown);

  // The configuration text is accepted without its padding too, signed as sent.
  const std::string unpadded = engine::crypto::Base64UrlEncode(R"({"k":"v"})", false);
  result.response.body =
      Json{{"configuration", unpadded}, {"signature", Pylon::Sign(testing::ScriptedBackend::ClientSecret, unpadded)}}
          .dump();
  const auto bare = AppConfiguration::ReadAnswer(result, testing::ScriptedBackend::ClientSecret);
  ASSERT_TRUE(bare.ok) << bare.parseError;
  EXPECT_EQ(bare.details.Configuration, R"({"k":"v"})");
}

// --- the start-up step ------------------------------------------------------------------------

TEST_F(PylonAppConfigurationTest, AnAnswerWithinTheTimeOutIsFetchedCachedAndSetOnce) {
  LogIn();
  const std::string text = R"({"TeskFrameworkConfigData": {"fevEnabled": true}, "count": 5})";
  backend.AnswerConfiguration(text);
  std::vector<std::string> rules;
  configuration->OnRulesFetched = [&rules](const std::vector<std::string>& ids) { rules = ids; };
  // The watcher is attached before the step starts so that it cannot miss the event.
  engine::testing::EventWatcher<> set(configuration->OnConfigSet());
  auto step = configuration->PreLoadInitAsync();
  EXPECT_FALSE(step.IsCompleted());
  // One second is far below the 8-second time-out, so the step can complete here only because the
  // answer arrived.
  ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, 1.0));
  EXPECT_EQ(configuration->CurrentAppConfigStatus(), AppConfigStatus::Fetched);
  EXPECT_TRUE(configuration->IsReady());
  EXPECT_EQ(set.Count(), 1u);
  // The cache receives the configuration text exactly as the server sent it, not a re-serialised
  // form.
  EXPECT_EQ(Cache(), text);
  EXPECT_TRUE(Logged("Got Result From Server " + text));
  std::int64_t count = 0;
  EXPECT_TRUE(configuration->TryGetValue("count", count));
  EXPECT_EQ(count, 5);
}

TEST_F(PylonAppConfigurationTest, ALateAnswerLandsAfterTheCachedStepWithoutASecondConfigSet) {
  engine::Preferences::SetString(PylonAppConfiguration::CacheKey, R"({"v": 1})");
  LogIn();
  backend.AnswerConfiguration(R"({"v": 2})");
  // Holds back the scripted answer until Release is called, so the request is still open when the
  // time-out passes.
  backend.Transport().Hold("POST", backend.ConfigPath());
  engine::testing::EventWatcher<> set(configuration->OnConfigSet());
  // Taken before the step starts, so the event is expected exactly kTimeoutFrames later.
  const std::int64_t start = engine.GetClock().frameCount;
  auto step = configuration->PreLoadInitAsync();
  // Stops one frame short: after 479 frames the step must still be waiting, and the 480th must
  // complete it. Together the two checks pin the time-out to a single frame.
  engine.RunFrames(static_cast<int>(kTimeoutFrames) - 1);
  EXPECT_FALSE(step.IsCompleted());
  engine.RunFrames(1);
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_EQ(set.Frames(), (std::vector<std::int64_t>{start + kTimeoutFrames}));
  EXPECT_EQ(configuration->CurrentAppConfigStatus(), AppConfigStatus::Cached);
  EXPECT_TRUE(Logged("Pylon AppConfiguration fetch timed out, falling back to local cache"));
  std::int64_t v = 0;
  EXPECT_TRUE(configuration->TryGetValue("v", v));
  EXPECT_EQ(v, 1);

  backend.Transport().Release("POST", backend.ConfigPath());
  // The fetch outlives the step it belonged to. Its answer still replaces the values, the status
  // and the cache, so v goes from 1 to 2.
  engine.RunFor(0.5);
  EXPECT_EQ(configuration->CurrentAppConfigStatus(), AppConfigStatus::Fetched);
  EXPECT_TRUE(configuration->TryGetValue("v", v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(Cache(), R"({"v": 2})");
  // Listeners are not told about the late swap. Code that copied values when the event fired keeps
  // v as 1, while a fresh read gives 2.
  EXPECT_EQ(set.Count(), 1u);
}

TEST_F(PylonAppConfigurationTest, AFailedFetchKeepsTheCacheAndFallsBackToIt) {
  struct Case {
    const char* name;
    ScriptedTransport::Answer answer;
    std::string line;
  };
  const Case cases[] = {
      {"forged", ScriptedTransport::Reply(200, testing::ScriptedBackend::ConfigurationAnswerSignedWith(
                                                  R"({"v": 9})", "another-secret")),
       "Pylon AppConfiguration Fetch Exception: Signature didn't match. Falling back to local cache"},
      {"404", ScriptedTransport::Reply(404, "gone"), "Pylon AppConfiguration Fetch Exception: gone. Falling back to local cache"},
      {"500", ScriptedTransport::Reply(500, "down"), "Pylon AppConfiguration Fetch Exception: down. Falling back to local cache"},
      {"no answer", ScriptedTransport::NoAnswer("refused"),
       "Pylon AppConfiguration Fetch Exception: refused. Falling back to local cache"},
  };
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case so that every fetch starts from v 1. The forged answer carries v
    // 9, which would show in the cache if it were stored before its signature was checked.
    engine::Preferences::SetString(PylonAppConfiguration::CacheKey, R"({"v": 1})");
    backend.Transport().Script("POST", backend.ConfigPath(), c.answer);
    // A new watcher per case makes the count cover one step only, although the same configuration
    // object is used throughout.
    engine::testing::EventWatcher<> set(configuration->OnConfigSet());
    auto step = configuration->PreLoadInitAsync();
    // Two seconds stay under the time-out, so the fallback must come from the failed fetch itself.
    ASSERT_TRUE(engine.RunUntil([&step] { return step.IsCompleted(); }, 2.0));
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(configuration->CurrentAppConfigStatus(), AppConfigStatus::Cached);
    EXPECT_EQ(Cache(), R"({"v": 1})");
    EXPECT_EQ(set.Count(), 1u);
  }
}

TEST_F(PylonAppConfigurationTest, WithoutAUsableSessionTheCacheDecides) {
  struct Case {
    const char* name;
    bool ready;
    bool adapter;  // a session that has not logged in: no access token
    std::optional<std::string> cache;
    AppConfigStatus status;
    std::size_t entries;
    std::string line;
  };
  // A cache holding the text "null" is valid JSON but no dictionary, so it ends like a missing
  // cache: status None and no entries. The damaged row has an empty line, which means its log text
  // is not checked.
  const Case cases[] = {
      {"not ready, cache", false, false, R"({"a": 1, "b": 2})", AppConfigStatus::Cached, 2,
       "Session service is not ready, falling back to local cache"},
      {"not ready, no cache", false, false, std::nullopt, AppConfigStatus::None, 0,
       "No local cache data found, initializing empty dictionary"},
      {"cache is null", false, false, "null", AppConfigStatus::None, 0,
       "Failed to deserialize local cache data, initializing empty dictionary"},
      {"cache damaged", false, false, "{", AppConfigStatus::None, 0, ""},
      {"no token", true, true, R"({"a": 1})", AppConfigStatus::Cached, 1,
       "Pylon access token is null or empty, falling back to local cache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the cache of the case before, or the "no cache" row would find the entries of the
    // first one.
    engine::Preferences::DeleteAll();
    if (c.cache) engine::Preferences::SetString(PylonAppConfiguration::CacheKey, *c.cache);
    sessions->ready = c.ready;
    // Creating a session without registering a player leaves it with no access token, which is
    // what the last row needs.
    sessions->adapter = c.adapter ? std::make_shared<SessionAdapter>(Pylon::Session::Create(backend.Parameters())) : nullptr;
    log.lines.clear();
    engine::testing::EventWatcher<> set(configuration->OnConfigSet());
    auto step = configuration->PreLoadInitAsync();
    // No frames are run: with no fetch to wait for, the step finishes inside the call.
    ASSERT_TRUE(step.IsCompleted());
    // Holds for the None rows as well. Start-up goes on without any configuration, and the event
    // is still raised once.
    EXPECT_TRUE(configuration->IsReady());
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_EQ(configuration->CurrentAppConfigStatus(), c.status);
    // After a step the dictionary exists even when there was nothing to load. Empty and null are
    // different states: reads from a null dictionary log a line of their own.
    ASSERT_TRUE(configuration->Configuration());
    EXPECT_EQ(configuration->Configuration()->size(), c.entries);
    if (!c.line.empty()) {
      EXPECT_TRUE(Logged(c.line));
    }
  }
  // Also covers the row with an adapter: without a token the step gives up before sending a
  // request.
  EXPECT_TRUE(backend.Transport().Requests().empty());
}

TEST_F(PylonAppConfigurationTest, TheHashChangesWithEveryLoadAndIsZeroBeforeAny) {
  EXPECT_EQ(configuration->GetConfigsHashcode(), 0);
  engine::Preferences::SetString(PylonAppConfiguration::CacheKey, R"({"a": 1})");
  // Keeps both loads on the cache path, where the step completes at once and the hash can be read
  // on the next line.
  sessions->ready = false;
  configuration->PreLoadInitAsync().Forget();
  const std::int32_t first = configuration->GetConfigsHashcode();
  EXPECT_EQ(configuration->GetConfigsHashcode(), first);
  configuration->PreLoadInitAsync().Forget();
  EXPECT_NE(first, 0);
  // The cached text is the same for both loads, so the hash marks the load and not the content.
  // Equal configurations cannot be recognised by comparing hashes.
  EXPECT_NE(configuration->GetConfigsHashcode(), first);
  // ConfigHash is a separate value from GetConfigsHashcode and stays 0 through these loads.
  EXPECT_EQ(configuration->ConfigHash(), 0);
}

// Composed as the installers bind them, the analytics facade follows every configuration-set
// event with that load's hash code as the user property "app_config_hash".
TEST_F(PylonAppConfigurationTest, EveryConfigSetGivesTheAnalyticsFacadeTheHashAsAUserProperty) {
  engine::di::Container container;
  // Bound as a single instance so that the configuration and the facade are given the same event
  // object; with one each, raising it on one side would not reach the other.
  container.Bind<Analytics::ConfigurationSetEvent>().AsSingle();
  container.Inject(*configuration);
  Analytics::TeskAnalytics facade;
  container.Inject(facade);
  Analytics::AnalyticsAppWrapper sinks;
  (void)sinks.LoadInitAsync().IsCompletedSuccessfully();
  std::vector<std::string> sent;
  for (int load = 0; load < 2; ++load) {
    // Storing a configuration and announcing it are separate calls. The new one is set first so
    // that the hash sent with the event belongs to it.
    configuration->SetConfiguration(engine::ordered_json{{"entry", load}}, AppConfigStatus::Fetched);
    configuration->RaiseConfigSet();
    sent.push_back(std::to_string(configuration->GetConfigsHashcode()));
    // The crash key holds just the latest hash, so it is checked inside the loop. The records read
    // further down keep the history of both loads.
    const auto* key = Analytics::AnalyticsSdks::Current().crashKeys.Find("app_config_hash");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->As<std::string>(), sent.back());
  }
  EXPECT_NE(sent[0], sent[1]);
  std::vector<std::string> properties;
  for (const auto& record : Analytics::AnalyticsSdks::Current().Records()) {
    if (record.Sink == "events" && record.Call == "user_property" && record.Name == "app_config_hash") {
      properties.push_back(record.Fields.Find("value")->As<std::string>());
    }
  }
  // Comparing whole lists proves one user property per raise, in load order, with no repeats.
  EXPECT_EQ(properties, sent);
}

TEST_F(PylonAppConfigurationTest, TryGetValueMatchesOnlyTheStoredType) {
  // The stored type must match with no conversion: 5 reads as int64 but not as int32 or double.
  // 18446744073709551615 is above the int64 maximum, so "huge" is refused. A JSON target accepts
  // objects and arrays but neither text nor null.
  configuration->SetConfiguration(Json::parse(R"({"int": 5, "big": 9223372036854775807, "huge": 18446744073709551615,
      "neg": -3, "float": 1.5, "text": "t", "flag": true, "object": {"x": 1}, "list": [1], "nothing": null})"),
                                  AppConfigStatus::Fetched);
  struct Case {
    const char* key;
    std::string type;
    bool found;
  };
  const Case cases[] = {
      {"int", "int64", true},     {"int", "int32", false},   {"int", "double", false}, {"big", "int64", true},
      {"huge", "int64", false},   {"neg", "int64", true},    {"float", "double", true}, {"float", "int64", false},
      {"text", "string", true},   {"text", "object", false}, {"flag", "bool", true},   {"flag", "int64", false},
      {"object", "object", true}, {"object", "string", false}, {"list", "object", true}, {"nothing", "object", false},
      {"missing", "int64", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " as " + c.type);
    // Cleared per case so that the last line, if there is one, belongs to this read.
    log.lines.clear();
    bool found = false;
    if (c.type == "int64") {
      // Starts at 1 so that a 0 after a failed read proves the output was overwritten and not left
      // alone.
      std::int64_t v = 1;
      found = configuration->TryGetValue(c.key, v);
      if (!found) {
        EXPECT_EQ(v, 0);
      }
    } else if (c.type == "int32") {
      std::int32_t v = 1;
      found = configuration->TryGetValue(c.key, v);
      if (!found) {
        EXPECT_EQ(v, 0);
      }
    } else if (c.type == "double") {
      double v = 1;
      found = configuration->TryGetValue(c.key, v);
    } else if (c.type == "string") {
      std::string v;
      found = configuration->TryGetValue(c.key, v);
    } else if (c.type == "bool") {
      bool v = false;
      found = configuration->TryGetValue(c.key, v);
    } else {
      Json v;
      found = configuration->TryGetValue(c.key, v);
    }
    EXPECT_EQ(found, c.found);
    // A value of another type is said; a missing key is not.
    const bool said = !Lines().empty() && Lines().back().rfind(std::string("Error casting value for key '") + c.key, 0) == 0;
    // "int" read as int32 must log a cast error, while "missing" returns false silently.
    EXPECT_EQ(said, !c.found && std::string(c.key) != "missing");
  }
  std::int64_t v = 0;
  // The largest int64 comes back exactly. A detour through double would lose its low digits.
  ASSERT_TRUE(configuration->TryGetValue("big", v));
  EXPECT_EQ(v, INT64_MAX);

  // Never given a configuration, so its dictionary is null. That is logged, unlike a key missing
  // from a dictionary that exists.
  PylonAppConfiguration empty;
  EXPECT_FALSE(empty.TryGetValue("int", v));
  EXPECT_EQ(log.MessagesTagged(PylonAppConfiguration::Tag).back(), "Config dictionary is null in TryGetValue");
}

// The default name is a marker: a JSON object without a "name" key must leave it as "authored".
struct Entry {
  int value = 0;
  std::string name = "authored";
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("value", &Entry::value), engine::JsonMember("name", &Entry::name)};
  }
};

TEST_F(PylonAppConfigurationTest, GetConfigReadsObjectsAndTextsHoldingJson) {
  // "object" is stored as JSON and "text" as a string that must be parsed first; "bad" is a string
  // whose JSON is cut short.
  configuration->SetConfiguration(Json{{"object", {{"value", 3}}}, {"text", R"({"value": 4})"}, {"bad", "{"}},
                                  AppConfigStatus::Fetched);
  auto object = configuration->GetConfig<Entry>("object");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->value, 3);
  EXPECT_EQ(object->name, "authored");
  auto text = configuration->GetConfig<Entry>("text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->value, 4);
  EXPECT_EQ(configuration->GetConfig<Entry>("missing"), nullptr);
  EXPECT_EQ(Lines().back(), "Config 'missing' not found in dictionary");
  EXPECT_EQ(configuration->GetConfig<Entry>("bad"), nullptr);
  EXPECT_EQ(Lines().back().rfind("Error deserializing object for config 'bad': ", 0), 0u);

  Entry onto;
  onto.name = "kept";
  // This overload fills an existing object and touches only the members the entry names, so value
  // becomes 3 and name stays "kept".
  configuration->GetConfig("object", onto);
  EXPECT_EQ(onto.value, 3);
  EXPECT_EQ(onto.name, "kept");
  // A failed fill returns nothing to check, so the log line is the only sign of it, and its
  // wording differs from the overload that returns a pointer.
  configuration->GetConfig("bad", onto);
  EXPECT_EQ(Lines().back().rfind("Error populating object for config 'bad': ", 0), 0u);
}

TEST_F(PylonAppConfigurationTest, DisposeSilencesAFetchStillRunning) {
  LogIn();
  backend.AnswerConfiguration(R"({"v": 2})");
  backend.Transport().Hold("POST", backend.ConfigPath());
  auto step = configuration->PreLoadInitAsync();
  // Runs to the time-out so that the step is complete while its request is still held open.
  engine.RunFrames(static_cast<int>(kTimeoutFrames));
  ASSERT_TRUE(step.IsCompleted());
  configuration->Dispose();
  EXPECT_FALSE(configuration->IsReady());
  backend.Transport().Release("POST", backend.ConfigPath());
  engine.RunFor(0.5);
  // Nothing was cached, so the time-out left the status at None. Had the released answer been
  // handled, the status would be Fetched and the cache would hold v 2.
  EXPECT_EQ(configuration->CurrentAppConfigStatus(), AppConfigStatus::None);
  EXPECT_EQ(Cache(), "");
}

}  // namespace pylon_app_configuration_test
}  // namespace Corvane::Framework::TeskPylon
