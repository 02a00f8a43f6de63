#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScopedConnection.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EventWatcher.h"
#include "framework/analytics/AnalyticsAppWrapper.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "framework/analytics/AnalyticsSinks.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/analytics/TeskAnalytics.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Analytics {
namespace {

// Microseconds in a day, 24 * 60 * 60 * 1,000,000, the unit of DayCase::nowUs. The stored
// first-open date is in seconds instead, so the two must not be mixed.
constexpr std::int64_t kDayUs = 86'400'000'000;

// --- the event model ---------------------------------------------------------------------------

struct ValueCase {
  const char* name;
  // No type and an empty type differ: without one the key is plain "attempt", with an empty one it
  // becomes "_attempt".
  std::optional<std::string> type;
  float duration;
  std::int32_t attempt;
  AnalyticsParameters params;
  const char* expected;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages, so a
// failing case shows its name instead of a byte dump. It must stay in the namespace of the case
// type.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class ProgressionValueTable : public ::testing::TestWithParam<ValueCase> {};

// The value is a JSON list of the measures that are not zero: duration, then attempt, then the
// numeric parameters, as the expected texts order them. Numbers are written as doubles, so attempt
// 1 reads 1.0.
TEST_P(ProgressionValueTable, ListsTheNonZeroMeasuresKeyedByType) {
  ProgressionEvent event;
  event.ProgressionType = GetParam().type;
  event.duration = GetParam().duration;
  event.attempt = GetParam().attempt;
  event.EventParams = GetParam().params;
  EXPECT_EQ(event.ProgressionValue(), GetParam().expected);
}

// The duration 2.125 is exact in binary, so expecting 2.13 pins rounding a half away from zero;
// rounding to even would give 2.12. Parameters keep their digits, as 0.123456 does. The filter is
// "not zero", not "positive", so -2 stays, while the text "5" and the flag true are not converted
// to numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressionValueTable,
    ::testing::Values(ValueCase{"Start", "First", 0.0f, 1, {}, R"([{"key":"First_attempt","value":1.0}])"},
                      ValueCase{"SuccessRoundsDuration", "Success", 2.125f, 1, {},
                                R"([{"key":"Success_duration","value":2.13},{"key":"Success_attempt","value":1.0}])"},
                      ValueCase{"AllZero", "First", 0.0f, 0, {}, "[]"},
                      ValueCase{"NoTypeBareKeys", std::nullopt, 0.0f, 2, {{"hints", 3}},
                                R"([{"key":"attempt","value":2.0},{"key":"hints","value":3.0}])"},
                      ValueCase{"EmptyTypeUnderscore", "", 0.0f, 1, {}, R"([{"key":"_attempt","value":1.0}])"},
                      ValueCase{"ParamsNotRounded", std::nullopt, 0.0f, 0, {{"score", 0.123456}},
                                R"([{"key":"score","value":0.123456}])"},
                      ValueCase{"ZeroParamOutNegativeStays", std::nullopt, 0.0f, 0, {{"a", 0}, {"b", -2}},
                                R"([{"key":"b","value":-2.0}])"},
                      ValueCase{"TextAndBoolAreNotNumeric", std::nullopt, 0.0f, 0, {{"n", "5"}, {"f", true}}, "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct JsonCase {
  const char* name;
  AnalyticsValue value;
  const char* expected;
};
void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }

class JsonTextTable : public ::testing::TestWithParam<JsonCase> {};

// The text comes from the kind of the value held, not just its size: the int 42 gives "42" while
// the double 1.0 keeps its ".0".
TEST_P(JsonTextTable, WritesEachKindAsJson) { EXPECT_EQ(ToJsonText(GetParam().value), GetParam().expected); }

// The float 0.1f must give "0.1", the shortest text that reads back as that float; widening it to
// double first would print the digits of its binary error. 1 << 40 does not fit in 32 bits, so it
// catches a narrowing on the way. A value holding nothing becomes null.
INSTANTIATE_TEST_SUITE_P(Cases, JsonTextTable,
                         ::testing::Values(JsonCase{"Text", "level_gift", "\"level_gift\""},
                                           JsonCase{"TextEscaped", "a\"b", R"("a\"b")"},
                                           JsonCase{"True", true, "true"}, JsonCase{"Int", 42, "42"},
                                           JsonCase{"Int64", std::int64_t{1} << 40, "1099511627776"},
                                           JsonCase{"WholeDouble", 1.0, "1.0"}, JsonCase{"Double", 0.5, "0.5"},
                                           JsonCase{"FloatShortest", 0.1f, "0.1"}, JsonCase{"Absent", {}, "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the override flag the first value wins, so "other" is ignored. An absent value changes
// nothing even with the flag, so hints stays 2.
TEST(AnalyticsEventModel, NonNumericParamsStayAndAddParamKeepsOrOverrides) {
  ProgressionEvent event;
  event.AddParam("placement", "level_gift");
  event.AddParam("placement", "other");
  event.AddParam("hints", 2);
  event.AddParam("hints", AnalyticsValue{}, true);
  EXPECT_EQ(event.EventParams, (AnalyticsParameters{{"placement", "level_gift"}, {"hints", 2}}));
  event.AddParam("placement", "other", true);
  // hints is left out here because it holds a number, and numbers go into the progression value
  // instead.
  EXPECT_EQ(event.NonNumericEventParams(), (AnalyticsParameters{{"placement", "other"}}));
  event.ProgressionType = "First";
  // ToString lower-cases what it prints, so the type "First" gives the key "first_attempt". The
  // attempt of 1 comes from the event's default, as the test never sets it. hints appears twice:
  // as 2.0 in the progression value and as the plain 2 in the parameters.
  EXPECT_EQ(event.ToString(),
            "progression01:  -- progression02:  -- progressiontype: first -- progressionvalue: "
            R"([{"key":"first_attempt","value":1.0},{"key":"first_hints","value":2.0}] -- eventparams: )"
            R"({"placement":"other","hints":2})");
}

// The classes are not exclusive: a rewarded interstitial counts as both interstitial and rewarded,
// so code that branches on them must not treat one answer as ruling out the other.
TEST(AnalyticsEventModel, ImpressionClassificationsLookAtTheTrimmedLowerCasedType) {
  ImpressionData data;
  data.ADType = "  LeaderBoard ";
  EXPECT_TRUE(data.IsBanner());
  data.ADType = "RewardedInterstitial";
  EXPECT_TRUE(data.IsInterstitial());
  EXPECT_TRUE(data.IsRewarded());
  EXPECT_FALSE(data.IsBanner());
}

// --- the sinks ----------------------------------------------------------------------------------

class SinkTest : public ::testing::Test {
 protected:
  // Returns a copy, so a vector taken earlier does not grow when more events are sent; call it
  // again after each step that sends.
  std::vector<SdkRecord> Sent(const char* sink) const { return AnalyticsSdks::Current().RecordsOf(sink); }
  // Declared before the log capture, so the engine is built first and outlives it. GoogleTest
  // makes a new fixture for each test, which gives each one its own engine.
  engine::Engine engine;
  Framework::testing::TeskLogCapture log;
};

struct PartsCase {
  const char* name;
  std::string progress;
  // No value means the whole progress text was refused, which differs from a list that holds an
  // empty part.
  std::optional<std::vector<std::string>> parts;
  // An empty text means that no warning may be logged. It must not be null, because the test reads
  // its first character.
  const char* warning;
};
void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name; }

class ProgressPartsTable : public ::testing::TestWithParam<PartsCase> {
 protected:
  engine::Engine engine;
  Framework::testing::TeskLogCapture log;
};

// Checks the returned parts and the log together, since a refused or shortened text must also
// leave exactly one warning.
TEST_P(ProgressPartsTable, SplitsAtBarsAndCutsEachPartTo64) {
  EXPECT_EQ(ProgressionAnalyticsWrapper::ProgressParts(GetParam().progress), GetParam().parts);
  const auto warnings = log.MessagesTagged("ProgressionAnalyticsWrapper");
  if (*GetParam().warning) {
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], GetParam().warning);
  } else {
    EXPECT_TRUE(warnings.empty());
  }
}

// An empty middle part is kept, so "c" in "a||c" stays third. Four parts are refused as a whole,
// not cut down to three. The 70-character key is sent as its first 64 characters, and the warning
// names the length before the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressPartsTable,
    ::testing::Values(
        PartsCase{"OnePart", "level_id_abc", std::vector<std::string>{"level_id_abc"}, ""},
        PartsCase{"ThreeWithEmpty", "a||c", std::vector<std::string>{"a", "", "c"}, ""},
        PartsCase{"FourPartsDropped", "a|b|c|d", std::nullopt,
                  "Progressions Length: 4! Progressions Length must be 1 or 2 or 3"},
        PartsCase{"SeventyCut", std::string(70, 'x'), std::vector<std::string>{std::string(64, 'x')},
                  "Progression Key Length is 70! Limit is 64"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CleanCase {
  const char* name;
  AnalyticsParameters fields;
  AnalyticsParameters sent;
};
void PrintTo(const CleanCase& c, std::ostream* out) { *out << c.name; }

class DesignCleanTable : public ::testing::TestWithParam<CleanCase> {
 protected:
  engine::Engine engine;
};

// Cleaning works on the set of fields, not on one field at a time: whether any of them holds "up."
// decides how the others are treated.
TEST_P(DesignCleanTable, RemovesUpDotOnlyWhenSomeFieldHoldsIt) {
  EXPECT_EQ(ProgressionAnalyticsWrapper::CleanDesignFields(GetParam().fields), GetParam().sent);
}

// With "up.level" present, its value 3 turns into the text "3" and the revenue field drops out;
// alone, revenue passes through as the number 0.5. Repeated prefixes go together, "up.up.x" to
// "x", and text values are cleaned too. When "up.a" and "a" would both end as "a", the fields go
// out unchanged so that neither value overwrites the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCleanTable,
    ::testing::Values(CleanCase{"UpLevel", {{"up.level", 3}}, {{"level", "3"}}},
                      CleanCase{"UpLevelAndRevenue", {{"up.level", 3}, {"revenue", 0.5}}, {{"level", "3"}}},
                      CleanCase{"RevenueAlone", {{"revenue", 0.5}}, {{"revenue", 0.5}}},
                      CleanCase{"NestedUp", {{"up.up.x", "\"up.a\""}}, {{"x", "\"a\""}}},
                      CleanCase{"CollisionKeepsFields", {{"up.a", 1}, {"a", 2}}, {{"up.a", 1}, {"a", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Events tracked before Init are held rather than lost, whatever their kind, and one shared queue
// keeps design, progress and ad events in the order they arrived.
TEST_F(SinkTest, ProgressionSinkDeliversQueuedEventsInArrivalOrderAtInit) {
  ProgressionAnalyticsWrapper::TrackDesignEvent("first", std::nullopt, std::nullopt);
  ProgressionEvent won;
  won.ProgressionType = "Success";
  ProgressionAnalyticsWrapper::TrackProgressEvent(won, "level_id_a", std::nullopt, std::nullopt);
  ProgressionAnalyticsWrapper::TrackAdEvent(Common::AdAction::Show, Common::AdType::AppOpen, "max", "start");
  EXPECT_TRUE(Sent("progression").empty());
  EXPECT_EQ(ProgressionAnalyticsWrapper::QueuedCount(), 3u);

  EXPECT_TRUE(ProgressionAnalyticsWrapper::Init());
  const auto sent = Sent("progression");
  // Four records: the SDK's initialize call first, then the three queued events. Sending an event
  // ahead of initialize would break this order.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].Call, "initialize");
  EXPECT_EQ(sent[1].Name, "first");
  // The record is named after the status, not the type: "Success" maps to Complete.
  EXPECT_EQ(sent[2].Name, "Complete");
  EXPECT_EQ(sent[2].Fields, (AnalyticsParameters{{"progression01", "level_id_a"}}));
  // App-open ads are unknown to the SDK.
  EXPECT_EQ(*sent[3].Fields.Find("ad_type"), AnalyticsValue(0));
  EXPECT_EQ(ProgressionAnalyticsWrapper::QueuedCount(), 0u);

  // Once initialized, events bypass the queue and reach the SDK at once, and sending them does not
  // initialize it again.
  ProgressionAnalyticsWrapper::TrackDesignEvent("later", 2.0f, std::nullopt);
  EXPECT_EQ(Sent("progression").back().Name, "later");
  EXPECT_EQ(AnalyticsSdks::Current().progressionInitCount, 1);
}

// Refusal empties the queue and also stops new events from being queued, so "refused" is not held
// for later. Refusal is not final: Init(true) still starts the SDK, but with nothing to replay,
// which leaves initialize as the only record.
TEST_F(SinkTest, ProgressionSinkDiscardsTheQueueWhenConsentIsRefused) {
  ProgressionAnalyticsWrapper::TrackDesignEvent("queued", std::nullopt, std::nullopt);
  EXPECT_FALSE(ProgressionAnalyticsWrapper::Init(false));
  ProgressionAnalyticsWrapper::TrackDesignEvent("refused", std::nullopt, std::nullopt);
  EXPECT_EQ(ProgressionAnalyticsWrapper::QueuedCount(), 0u);
  EXPECT_TRUE(ProgressionAnalyticsWrapper::Init(true));
  const auto sent = Sent("progression");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Call, "initialize");
}

// A missing type counts as a start, like "First" and "Retry". "Quit" is reported as a failure and
// "Skip" as a completion.
TEST_F(SinkTest, ProgressStatusFollowsTheType) {
  using S = ProgressionStatus;
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf(std::nullopt), S::Start);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("First"), S::Start);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("Retry"), S::Start);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("Fail"), S::Fail);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("Quit"), S::Fail);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("Success"), S::Complete);
  EXPECT_EQ(ProgressionAnalyticsWrapper::StatusOf("Skip"), S::Complete);
}

// Unlike the progression sink, these two have no queue: what arrives before the step is gone for
// good, so the step has to run before anything worth keeping is logged.
TEST_F(SinkTest, EventAndCrashSinksDropEverythingUntilTheAnalyticsAppStep) {
  EventAnalyticsWrapper::LogAppEvent("early", {{"a", "1"}});
  EventAnalyticsWrapper::SetUserProperty("is_new_user", "1");
  CrashReportWrapper::SetCustomKey("levelId", "x");
  EXPECT_TRUE(AnalyticsSdks::Current().Records().empty());

  // This step opens both the event and the crash sink. Its load completes without the engine
  // running a frame, so the sinks are usable right after the call.
  AnalyticsAppWrapper step;
  auto load = step.LoadInitAsync();
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EventAnalyticsWrapper::LogAppEvent("late", {{"a", "1"}});
  CrashReportWrapper::SetCustomKey("levelId", "y");
  // A single record proves that "early" was not replayed once the sink opened.
  ASSERT_EQ(Sent("events").size(), 1u);
  EXPECT_EQ(Sent("events")[0].Name, "late");
  EXPECT_EQ(AnalyticsSdks::Current().crashKeys, (AnalyticsParameters{{"levelId", "y"}}));
}

struct CutCase {
  const char* name;
  std::string key;
  std::string value;
  std::string sentKey;
  std::string sentValue;
  // An empty text means that the only log line expected is the one for the sent event.
  const char* warning;
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class EventCutTable : public ::testing::TestWithParam<CutCase> {
 protected:
  engine::Engine engine;
  Framework::testing::TeskLogCapture log;
};

TEST_P(EventCutTable, CutsNamesTo40AndValuesTo100) {
  // Opens the sink directly, which spares the test the app step.
  EventAnalyticsWrapper::SetInitialized(true);
  EventAnalyticsWrapper::LogAppEvent("e", {{GetParam().key, GetParam().value}});
  const auto sent = AnalyticsSdks::Current().RecordsOf("events");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Fields, (AnalyticsParameters{{GetParam().sentKey, GetParam().sentValue}}));
  // A cut is logged before the event is sent, so the warning has to be the first line, with the
  // sent line after it.
  const auto lines = log.MessagesTagged("EventAnalyticsWrapper");
  if (*GetParam().warning) {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], GetParam().warning);
  } else {
    EXPECT_EQ(lines.size(), 1u);  // only the sent line
  }
}

// The limits are inclusive: a key of 40 and a value of 100 characters pass with no warning. A key
// of 41 loses one character and a value of 130 loses 30, and the warnings give the lengths before
// the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventCutTable,
    ::testing::Values(CutCase{"AtLimits", std::string(40, 'k'), std::string(100, 'v'), std::string(40, 'k'),
                              std::string(100, 'v'), ""},
                      CutCase{"LongKey", std::string(41, 'k'), "v", std::string(40, 'k'), "v", "Key Length: 41! Limit is 40"},
                      CutCase{"LongValue", "k", std::string(130, 'v'), "k", std::string(100, 'v'),
                              "Value Length: 130! Limit is 100"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys are 41 characters long and differ only in the last one, so both cut to the same 40. The
// whole event is dropped rather than letting one value replace the other under the shared name.
TEST_F(SinkTest, EventSinkSendsNothingWhenTwoNamesCutToTheSame) {
  EventAnalyticsWrapper::SetInitialized(true);
  EventAnalyticsWrapper::LogAppEvent("e", {{std::string(40, 'k') + "a", "1"}, {std::string(40, 'k') + "b", "2"}});
  EXPECT_TRUE(Sent("events").empty());
}

// --- the backend service ------------------------------------------------------------------------

TEST_F(SinkTest, BackendEventsCarryUserPropertiesButNeverTheDeviceIds) {
  // Walks one service through the steps before and after its load, then starts a second one on the
  // same stored preferences.
  TeskPylon::PylonAnalyticsService backend;
  auto settings = std::make_shared<AnalyticsSettings>();
  // A default property that was never given a value still rides on events, as an empty text under
  // "up.segment".
  settings->DefaultUserProperties = {"segment"};
  backend.SetSettings(settings);
  // Lost, because the client does not exist until the load step; the single record further down
  // confirms that it is not sent later.
  backend.TrackEvent("before_client");
  // Properties can be set before the load. The first value stays: the later "Wifi" does not
  // replace "NotReachable".
  backend.SetUserProperty("internet_status", "\"NotReachable\"");
  backend.SetUserProperty("internet_status", "\"Wifi\"");
  for (const char* id : {"idfa", "idfv", "adjust_device_id"}) backend.SetUserProperty(id, "\"x\"");
  auto load = backend.LoadInitAsync();
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  // The caller passes its own "up.internet_status" to show that the service's stored property wins
  // over a field of the same name, while the unrelated "k" passes through untouched.
  backend.TrackEvent("e", {{"up.internet_status", "caller"}, {"k", "v"}});

  const auto sent = Sent("backend");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Fields, (AnalyticsParameters{{"up.internet_status", "\"NotReachable\""},
                                                 {"k", "v"},
                                                 {"up.segment", ""}}));
  // The next run's load step restores the fields it stored.
  engine::Preferences::Save();
  // This service gets no settings and no properties, so the value it ends up with can only come
  // from the preferences.
  TeskPylon::PylonAnalyticsService next;
  auto again = next.LoadInitAsync();
  ASSERT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(*next.UserProperties().Find("internet_status"), AnalyticsValue("\"NotReachable\""));
}

// --- the facade ---------------------------------------------------------------------------------

class FacadeTest : public SinkTest {
 protected:
  // The backend is loaded before the facade receives it, so its client is ready for the first
  // report. The facade's own load is left to the tests, because one of them needs a level started
  // before it.
  void SetUp() override {
    // Index 5 is listed twice on purpose: the reach-level test counts one event per entry, not per
    // distinct level.
    settings->ReachLevelIndices = {5, 5, 7};
    (void)backend->LoadInitAsync().IsCompletedSuccessfully();
    facade = std::make_unique<TeskAnalytics>();
    facade->Use(settings, backend, std::make_shared<ReachLevel::DayIndexTracker>());
  }
  // Builds a new event on each call, so a start and its end are different objects and the facade
  // has to match them by level index and id. The duration is left alone for the facade to fill in.
  std::shared_ptr<GameEvent> Level(std::int32_t index, const char* id, const char* type) {
    auto event = std::make_shared<GameEvent>(index, id);
    event->ProgressionType = type;
    event->Progression01 = "level_index_" + std::to_string(index);
    event->Progression02 = std::string("level_id_") + id;
    return event;
  }
  std::shared_ptr<AnalyticsSettings> settings = std::make_shared<AnalyticsSettings>();
  std::shared_ptr<TeskPylon::PylonAnalyticsService> backend = std::make_shared<TeskPylon::PylonAnalyticsService>();
  // Declared last, so it is destroyed first, while the settings, the backend and the base
  // fixture's engine still exist.
  std::unique_ptr<TeskAnalytics> facade;
};

// Three stretches of 10 s pass, but the middle one is paused, which leaves 20 s. The tolerance of
// 0.2 s allows for two of the 0.1 s frames.
TEST_F(FacadeTest, LevelTimerStopsWhileTheApplicationIsPaused) {
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  facade->OnGameStarted(Level(1, "a", "First"));
  engine.RunFor(10.0, 0.1);
  // Only the facade is told of the pause; the engine keeps running frames, so it is the facade's
  // timer that has to stop counting.
  facade->OnApplicationPaused(true);
  engine.RunFor(10.0, 0.1);
  facade->OnApplicationPaused(false);
  engine.RunFor(10.0, 0.1);
  auto won = Level(1, "a", "Success");
  // The measured time is written into the event passed in, which is why the test keeps its own
  // pointer to it.
  facade->OnGamePlayed(won);
  EXPECT_NEAR(won->duration, 20.0f, 0.2f);
}

TEST_F(FacadeTest, OnGamePlayedEndsTheNewestMatchingTimerAndKeepsACallersDuration) {
  // Started before the facade's load, to show that the timer already counts from here.
  facade->OnGameStarted(Level(5, "a", "First"));
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  engine.RunFor(2.0, 0.1);
  facade->OnGameStarted(Level(5, "a", "First"));
  engine.RunFor(1.0, 0.1);
  auto won = Level(5, "a", "Success");
  facade->OnGamePlayed(won);
  // Two timers run for the same level: the older has counted 2 + 1 = 3 s, the newer 1 s. Ending
  // the level takes the newer one and leaves the older running.
  EXPECT_NEAR(won->duration, 1.0f, 0.05f);
  ASSERT_EQ(facade->Durations().size(), 1u);
  EXPECT_NEAR(facade->Durations()[0].Duration(), 3.0f, 0.05f);

  auto other = Level(5, "A", "Fail");
  facade->OnGamePlayed(other);
  EXPECT_EQ(other->duration, 0.0f);  // ids differ in case: no timer
  // A duration the caller has set is not overwritten, yet the matching timer is still ended;
  // otherwise it would stay in the list and be matched by a later end of this level.
  auto given = Level(5, "a", "Fail");
  given->duration = 7.0f;
  facade->OnGamePlayed(given);
  EXPECT_EQ(given->duration, 7.0f);
  EXPECT_TRUE(facade->Durations().empty());
}

// Level 5 is started twice and listed twice, giving 2 * 2 = 4 events. Level 6 is not listed and
// sends none, and starting a level again does not suppress the repeat.
TEST_F(FacadeTest, EveryStartOfAListedLevelSendsItsReachLevelOncePerEntry) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  facade->OnGameStarted(Level(5, "a", "First"));
  facade->OnGameStarted(Level(5, "a", "First"));
  facade->OnGameStarted(Level(6, "b", "First"));
  std::vector<std::string> reach;
  for (const auto& record : Sent("events")) {
    if (record.Name.rfind("reach_level_", 0) == 0) reach.push_back(record.Name);
  }
  EXPECT_EQ(reach, (std::vector<std::string>(4, "reach_level_5")));
}

// One level start is followed into the event, backend, progression and crash sinks, which each
// store it in their own shape.
TEST_F(FacadeTest, LevelStartReachesEverySinkAsJsonText) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  auto start = Level(1, "Dna", "First");
  start->EventParams.Set("placement", "level_gift");
  // An empty parameter is left out of what is sent and leaves a line in the log, checked at the
  // end of the test.
  start->EventParams.Set("empty", "");
  facade->OnGameStarted(start);

  // Values are JSON texts, so strings carry their own quotes. The progression value is itself JSON
  // and is then written as a string, hence the escaped inner quotes. The id "Dna" is lower-cased
  // on this path.
  const AnalyticsParameters expected{{"progression01", "\"level_index_1\""},
                                     {"progression02", "\"level_id_dna\""},
                                     {"progression_value", R"("[{\"key\":\"first_attempt\",\"value\":1.0}]")"},
                                     {"placement", "\"level_gift\""}};
  EXPECT_EQ(Sent("events").back().Fields, expected);
  EXPECT_EQ(Sent("backend").back().Name, "custom_level_start");
  EXPECT_EQ(*Sent("backend").back().Fields.Find("placement"), AnalyticsValue("\"level_gift\""));
  // User properties ride on backend events under the "up." prefix, but the device id must not be
  // among them.
  EXPECT_FALSE(Sent("backend").back().Fields.Has("up.idfa"));
  EXPECT_TRUE(Sent("backend").back().Fields.Has("up.is_new_user"));
  // This sink gets the level id with its case kept, and in the first progression slot, although
  // the event holds it in the second.
  const auto progression = Sent("progression");
  EXPECT_EQ(progression.back().Call, "progression_event");
  EXPECT_EQ(progression.back().Fields, (AnalyticsParameters{{"progression01", "level_id_Dna"}}));
  EXPECT_EQ(AnalyticsSdks::Current().crashKeys.Find("levelNumber")->As<std::string>(), "1");
  const auto lines = log.MessagesTagged("TeskAnalytics");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Event parameters can not be null or empty!"), lines.end());
}

// The same status takes three forms: the text "2" for the event sink, the integer 2 for the
// backend and the number 2.0 as the progression sink's value. The name goes out as given, neither
// quoted as JSON nor lower-cased.
TEST_F(FacadeTest, LogProgressKeepsItsIntegerStatus) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  facade->TrackLogProgress("pylon_init-Error", 2);
  EXPECT_EQ(Sent("events").back().Fields, (AnalyticsParameters{{"progress_name", "pylon_init-Error"}, {"progress_status", "2"}}));
  EXPECT_EQ(*Sent("backend").back().Fields.Find("progress_status"), AnalyticsValue(2));
  EXPECT_EQ(Sent("progression").back().Value, 2.0);
}

// --- the facade's ad reports -------------------------------------------------------------------

constexpr const char* kMediation = "stand_in";
constexpr const char* kPlacement = "level_end";

// Carries a type and a revenue that must not show up in ad events: the type sent there follows
// from which facade method was called, not from this data.
ImpressionData Shown() {
  ImpressionData data;
  data.MediationType = kMediation;
  data.Placement = kPlacement;
  data.ADType = "ignored_by_ad_events";
  data.Revenue = 3.0;
  return data;
}

// What a report made each SDK do: "sink call name" and the fields without the backend's "up."
// entries.
struct Reached {
  std::string what;
  AnalyticsParameters fields;
  // Compares both members, which lets EXPECT_EQ check whole vectors of these.
  bool operator==(const Reached&) const = default;
};
void PrintTo(const Reached& r, std::ostream* out) { *out << r.what << ' ' << r.fields; }

struct AdCase {
  const char* name;
  std::function<void(TeskAnalytics&)> report;
  // In the order the SDKs were called; empty means that the report must send nothing at all.
  std::vector<Reached> reached;
};
void PrintTo(const AdCase& c, std::ostream* out) { *out << c.name; }

class AdReportTable : public FacadeTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdReportTable, ReachesTheSinksItsKindNames) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  // Taken after the load steps, so that whatever they recorded stays out of the comparison.
  const std::size_t before = AnalyticsSdks::Current().Records().size();
  GetParam().report(*facade);

  std::vector<Reached> reached;
  const auto& records = AnalyticsSdks::Current().Records();
  for (std::size_t i = before; i < records.size(); ++i) {
    AnalyticsParameters fields;
    for (const auto& [name, value] : records[i].Fields) {
      // Drops the user properties the backend adds to its events, so one expected field list can
      // serve all three sinks.
      if (name.rfind("up.", 0) != 0) fields.Set(name, value);
    }
    // Records of the different sinks share one list, so the comparison also checks the order in
    // which the sinks are reached.
    reached.push_back({records[i].Sink + ' ' + records[i].Call + ' ' + records[i].Name, fields});
  }
  EXPECT_EQ(reached, GetParam().reached);
}

// Ad events go to the progression sink alone. In the table below the shown reports send action 2
// and the clicked ones action 1.
std::vector<Reached> AdEvent(int action, int type) {
  return {{std::string("progression ad_event ") + kPlacement,
           {{"ad_action", action}, {"ad_type", type}, {"mediation_type", kMediation}, {"placement", kPlacement}}}};
}

// A named event reaches the progression sink as a design event, the event sink and the backend,
// each with the same JSON texts.
std::vector<Reached> Named(const std::string& event, const AnalyticsParameters& fields) {
  // The order matters, because the records are compared as one sequence: progression, then events,
  // then backend.
  return {{"progression design_event " + event, fields}, {"events event " + event, fields}, {"backend event " + event, fields}};
}

// Overloads of one name behave differently: OnRewardedShown with impression data sends an ad
// event, with a placement text a named event, and OnInterstitialShown with only a placement sends
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdReportTable,
    ::testing::Values(
        AdCase{"RewardedShown", [](TeskAnalytics& f) { f.OnRewardedShown(Shown()); }, AdEvent(2, 2)},
        AdCase{"RewardedClicked", [](TeskAnalytics& f) { f.OnRewardedClicked(Shown()); }, AdEvent(1, 2)},
        AdCase{"InterstitialShown", [](TeskAnalytics& f) { f.OnInterstitialShown(Shown()); }, AdEvent(2, 4)},
        AdCase{"InterstitialClicked", [](TeskAnalytics& f) { f.OnInterstitialClicked(Shown()); }, AdEvent(1, 4)},
        // App-open ads are unknown to the SDK.
        AdCase{"AppOpenShown", [](TeskAnalytics& f) { f.OnAppOpenShown(Shown()); }, AdEvent(2, 0)},
        AdCase{"AppOpenClicked", [](TeskAnalytics& f) { f.OnAppOpenClicked(Shown()); }, AdEvent(1, 0)},
        AdCase{"BannerShow", [](TeskAnalytics& f) { f.OnBannerShow(Shown()); }, AdEvent(2, 6)},
        AdCase{"BannerClick", [](TeskAnalytics& f) { f.OnBannerClick(Shown()); }, AdEvent(1, 6)},
        AdCase{"RewardedTrigger",
               [](TeskAnalytics& f) { f.OnRewardedShown("level_gift", AnalyticsParameters{{"level_index", 3}}); },
               Named("rewarded_trigger", {{"placement", "\"level_gift\""}, {"level_index", "3"}})},
        AdCase{"PortfolioTrigger", [](TeskAnalytics& f) { f.OnPortfolioShown("menu"); },
               Named("portfolio_trigger", {{"placement", "\"menu\""}})},
        // The SDK's ad unit and placement stay out; an extra repeating a fixed name is dropped.
        AdCase{"MediationRevenue",
               [](TeskAnalytics& f) {
                 // The extra revenue of 9.0 loses to the fixed 0.25, while level_id, which repeats
                 // no fixed name, is added. Here ad_type is the format passed in; the other two
                 // revenue reports put the ad unit there.
                 f.OnMediationImpressionTracked(0.25, "net", "unit_7", "REWARDED", "sdk_place", kPlacement,
                                                AnalyticsParameters{{"level_id", "dna"}, {"revenue", 9.0}});
               },
               Named("custom_ad_impression", {{"ad_type", "\"REWARDED\""},
                                              {"revenue", "0.25"},
                                              {"networkName", "\"net\""},
                                              {"placement", "\"level_end\""},
                                              {"level_id", "\"dna\""}})},
        AdCase{"PylonRevenueNamesTheAdUnit",
               [](TeskAnalytics& f) { f.OnPylonImpressionTracked(1.0, "net", "unit_7", "sdk_place", kPlacement); },
               Named("custom_ad_impression", {{"ad_type", "\"unit_7\""},
                                              {"revenue", "1.0"},
                                              {"networkName", "\"net\""},
                                              {"placement", "\"level_end\""}})},
        AdCase{"SecondMediationRevenueNamesTheAdUnit",
               [](TeskAnalytics& f) {
                 f.OnSecondMediationImpressionTracked(0.5, "", "unit_8", "sdk_place", kPlacement);
               },
               // An empty network name is logged and left out, as every empty parameter is.
               Named("custom_ad_impression",
                     {{"ad_type", "\"unit_8\""}, {"revenue", "0.5"}, {"placement", "\"level_end\""}})},
        AdCase{"BannerRefreshSendsNothing", [](TeskAnalytics& f) { f.OnBannerRefresh(); }, {}},
        AdCase{"RewardedCompleteSendsNothing", [](TeskAnalytics& f) { f.OnRewardedComplete(kPlacement); }, {}},
        AdCase{"InterstitialPlacementSendsNothing", [](TeskAnalytics& f) { f.OnInterstitialShown(kPlacement); },
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ImpressionCase {
  const char* name;
  std::function<void(TeskAnalytics&, const AnalyticsParameters&)> report;
  // The type as it must appear in the raised data, unchanged from what the report passed in.
  std::string adType;
  bool banner;
  bool interstitial;
  bool rewarded;
};
void PrintTo(const ImpressionCase& c, std::ostream* out) { *out << c.name; }

class ImpressionDataTable : public FacadeTest, public ::testing::WithParamInterface<ImpressionCase> {};

constexpr double kRevenue = 0.0125;

// Fixes the other arguments, so the cases that use it differ only in the ad type.
void Mediation(TeskAnalytics& f, const std::string& adType, const AnalyticsParameters& extras) {
  f.OnMediationImpressionTracked(kRevenue, "net", "unit_7", adType, "sdk_place", kPlacement, extras);
}

TEST_P(ImpressionDataTable, RaisedAfterTheEventWithTheReportsKind) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  engine::testing::EventWatcher<const ImpressionData&> watcher(facade->OnImpressionTracked());
  // The handler notes the newest backend event at the moment of the raise. Finding the impression
  // event there proves it was sent before listeners were told; raising first would leave an older
  // name.
  std::string sentBeforeRaise;
  const auto order = engine::Connect(facade->OnImpressionTracked(),
                                     [&](const ImpressionData&) { sentBeforeRaise = Sent("backend").back().Name; });
  const AnalyticsParameters extras{{"level_index", 4}};
  GetParam().report(*facade, extras);

  // Stops the test here if nothing was raised, since the checks below read the first raise.
  ASSERT_TRUE(watcher.RaisedOnce());
  EXPECT_EQ(sentBeforeRaise, "custom_ad_impression");
  const ImpressionData& data = watcher.Arg<0>(0);
  EXPECT_EQ(data.ADType, GetParam().adType);
  EXPECT_EQ(data.MediationType, "");
  // Compared exactly, because the revenue should pass through without any arithmetic.
  EXPECT_EQ(data.Revenue, kRevenue);
  EXPECT_EQ(data.NetworkName, "net");
  EXPECT_EQ(data.Placement, kPlacement);
  EXPECT_EQ(data.Extras, extras);
  EXPECT_EQ(data.IsBanner(), GetParam().banner);
  EXPECT_EQ(data.IsInterstitial(), GetParam().interstitial);
  EXPECT_EQ(data.IsRewarded(), GetParam().rewarded);
}

// " REWARDED " keeps its spaces in the data and still counts as rewarded, so trimming is done for
// the classification only. A match inside a longer name is enough: "REWARDED_INTER" is both kinds,
// and "banner_unit" is a banner because two of the reports use the ad unit as the type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpressionDataTable,
    ::testing::Values(
        ImpressionCase{"Banner", [](TeskAnalytics& f, const auto& x) { Mediation(f, "BANNER", x); }, "BANNER", true,
                       false, false},
        ImpressionCase{"Leader", [](TeskAnalytics& f, const auto& x) { Mediation(f, "Leader", x); }, "Leader", true,
                       false, false},
        ImpressionCase{"Interstitial", [](TeskAnalytics& f, const auto& x) { Mediation(f, "INTER", x); }, "INTER",
                       false, true, false},
        ImpressionCase{"Rewarded", [](TeskAnalytics& f, const auto& x) { Mediation(f, " REWARDED ", x); },
                       " REWARDED ", false, false, true},
        ImpressionCase{"RewardedInterstitial",
                       [](TeskAnalytics& f, const auto& x) { Mediation(f, "REWARDED_INTER", x); }, "REWARDED_INTER",
                       false, true, true},
        ImpressionCase{"AppOpenIsNoneOfThem", [](TeskAnalytics& f, const auto& x) { Mediation(f, "APPOPEN", x); },
                       "APPOPEN", false, false, false},
        ImpressionCase{"PylonTakesTheAdUnit",
                       [](TeskAnalytics& f, const auto& x) {
                         f.OnPylonImpressionTracked(kRevenue, "net", "rewarded_unit", "sdk_place", kPlacement, x);
                       },
                       "rewarded_unit", false, false, true},
        ImpressionCase{"SecondMediationTakesTheAdUnit",
                       [](TeskAnalytics& f, const auto& x) {
                         f.OnSecondMediationImpressionTracked(kRevenue, "net", "banner_unit", "sdk_place", kPlacement,
                                                              x);
                       },
                       "banner_unit", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacadeTest, PostInstallEventReachesOnlyTheBackendsAttribution) {
  AnalyticsAppWrapper step;
  (void)step.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade->LoadInitAsync().IsCompletedSuccessfully();
  const std::size_t before = AnalyticsSdks::Current().Records().size();
  facade->LogPostInstallEvent("first_purchase");

  const auto& records = AnalyticsSdks::Current().Records();
  // Counted over the records of every sink, so one more record means that no sink besides the
  // backend was reached.
  ASSERT_EQ(records.size(), before + 1);
  EXPECT_EQ(records.back().Sink, "backend");
  EXPECT_EQ(records.back().Name, "attribution_info");
  // The client's own event: no user properties ride on it.
  EXPECT_EQ(records.back().Fields, (AnalyticsParameters{{"event", "first_purchase"}}));

  // Without its client the backend drops it; without a backend the facade has nowhere to send it.
  backend->Dispose();
  facade->LogPostInstallEvent("second");
  TeskAnalytics alone;
  alone.Use(settings, nullptr, std::make_shared<ReachLevel::DayIndexTracker>());
  alone.LogPostInstallEvent("third");
  EXPECT_EQ(AnalyticsSdks::Current().Records().size(), before + 1);
}

// --- reach-day milestones -----------------------------------------------------------------------

struct DayCase {
  const char* name;
  // Seconds as text, the way the tracker reads it from the preferences; text that is not a number
  // yields no milestones.
  std::string firstOpen;
  std::int64_t nowUs;
  std::vector<AnalyticsSettings::ReachDay> days;
  // Day indices in the order handed out, with one entry per milestone, so an index can repeat.
  std::vector<std::int32_t> due;
};
void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }

class ReachDayTable : public ::testing::TestWithParam<DayCase> {
 protected:
  engine::Engine engine;
};

// The day is the time since first open in whole days, and only milestones for exactly that day are
// handed out. What was handed out is remembered, so the second call yields nothing.
TEST_P(ReachDayTable, HandsOutTodaysUnsentMilestones) {
  // Both the stored date and the clock are set before the tracker is initialized, because that
  // call works out the day from them.
  engine::Preferences::SetString(ReachLevel::DayIndexTracker::FirstOpenDateKey, GetParam().firstOpen);
  engine.SetEpochUs(GetParam().nowUs);
  auto settings = std::make_shared<AnalyticsSettings>();
  settings->HasReachDays = true;
  settings->ReachDays = GetParam().days;
  ReachLevel::DayIndexTracker tracker;
  tracker.Construct(settings);
  std::vector<std::int32_t> due;
  // The result may hold no list at all, which counts here the same as an empty one.
  if (auto days = tracker.Initialize()) {
    for (const auto& day : *days) due.push_back(day.DayIndex);
  }
  EXPECT_EQ(due, GetParam().due);
  // A second start the same day gets nothing.
  const auto again = tracker.Initialize();
  EXPECT_TRUE(!again || again->empty());
}

// First open at 1000 s and a clock of 1,000,000,000 us are the same moment, so day 0. Three days
// and 5 us give day 3, and the missed day 2 is not made up. One microsecond short of a day is
// still day 0. With the clock a full day before first open, 0 - 86400 s gives day -1, which
// matches a milestone listed for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachDayTable,
    ::testing::Values(DayCase{"FirstDay", "1000", 1000'000'000, {{0, "d0"}}, {0}},
                      DayCase{"DayThreeOnly", "0", 3 * kDayUs + 5, {{2, "d2"}, {3, "d3"}}, {3}},
                      DayCase{"LastSecondOfDayZero", "0", kDayUs - 1, {{0, "d0"}, {1, "d1"}}, {0}},
                      DayCase{"SameIdTwiceSendsTwice", "0", 0, {{0, "x"}, {0, "x"}}, {0, 0}},
                      DayCase{"TwoIds", "0", 0, {{0, "x"}, {0, "y"}}, {0, 0}},
                      DayCase{"NotANumber", "soon", 0, {{0, "x"}}, {}},
                      DayCase{"ClockBeforeFirstOpen", "86400", 0, {{-1, "back"}, {0, "x"}}, {-1}}),
    [](const auto& info) { return std::string(info.param.name); });

// No first-open date is stored here, so the tracker has to treat this start as day 0. The app step
// is not run, which is why the test reads the backend's records.
TEST_F(SinkTest, FirstStartSendsReachDayZeroThroughTheFacade) {
  auto settings = std::make_shared<AnalyticsSettings>();
  settings->HasReachDays = true;
  settings->ReachDays = {{0, "open"}};
  TeskAnalytics facade;
  auto backend = std::make_shared<TeskPylon::PylonAnalyticsService>();
  auto load = backend->LoadInitAsync();
  facade.Use(settings, backend, std::make_shared<ReachLevel::DayIndexTracker>());
  (void)facade.LoadInitAsync().IsCompletedSuccessfully();
  (void)facade.LoadInitAsync().IsCompletedSuccessfully();
  std::vector<std::string> names;
  for (const auto& record : Sent("backend")) names.push_back(record.Name);
  // The facade was loaded twice, yet the milestone went out once: the second load finds it already
  // handed out.
  EXPECT_EQ(names, (std::vector<std::string>{"reach_day_0"}));
}

}  // namespace
}  // namespace Corvane::Framework::Analytics
