// The live-operations calendar: its request per calendar id, the start-up's 5-second wait that
// lets the request run on, answers that are no calendar, and a stored copy that cannot be read.
#include "framework/backend/PylonLiveOpsCalendar.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "tests/framework/privacy/ConsentBackend.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::TeskPylon {
namespace live_ops_calendar_test {

using engine::net::ScriptedTransport;
using Framework::testing::ScriptedBackend;

// The slash is deliberate test data: put into the path unescaped it would split the player's id
// into two segments, so the expected path carries player%2F1.
constexpr const char* kPlayer = "player/1";
constexpr const char* kEventsPath = "/eventcalendar/1/apps/dunmere-test/players/player%2F1/events";

// Builds a calendar answer with one event. The doubled braces around the event make "events" an
// array holding one object; a pair fewer would make it a plain object. The config mixes a number
// and a list to show that nested values survive storage.
std::string Calendar(const std::string& id, const std::string& name = "Weekly") {
  return engine::ordered_json{{"calendarId", id},
                              {"calendarName", name},
                              {"events",
                               {{{"id", "e1"},
                                 {"name", "Double coins"},
                                 {"templateId", "t1"},
                                 {"config", {{"multiplier", 2}, {"levels", {1, 2}}}},
                                 {"startDateSec", 100},
                                 {"endDateSec", 200},
                                 {"templateVersion", 3},
                                 {"templateTypeId", "tt"},
                                 {"templateTypeName", "Rewards"}}}}}
      .dump();
}

class LiveOpsCalendarTest : public Privacy::testing::ConsentBackendTest {
 protected:
  // The default argument lets the test framework construct the fixture without parameters. Logging
  // in here sends one request before any test body runs, and the switch is handed over as a
  // function, not as a fixed value.
  explicit LiveOpsCalendarTest(bool enabled = true) {
    LogIn(kPlayer);
    calendar = std::make_shared<PylonLiveOpsCalendar>(
        sessions, LiveOpsCalendarSettings{ScriptedBackend::ClientId, [enabled] { return enabled; }});
  }
  void Answer(int status, const std::string& body) {
    backend.Transport().Script("POST", kEventsPath, ScriptedTransport::Reply(status, body));
  }
  // Filtered by path, so the login request is not counted among the calendar requests.
  std::vector<engine::net::HttpRequest> Sent() { return backend.Transport().RequestsTo("POST", kEventsPath); }

  Framework::testing::TeskLogCapture log;
  std::shared_ptr<PylonLiveOpsCalendar> calendar;
};

struct UrlCase {
  const char* name;
  std::string calendarId;
  std::string suffix;
};

// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const UrlCase& c) { return out << c.name; }

class LiveOpsCalendarUrlTest : public LiveOpsCalendarTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(LiveOpsCalendarUrlTest, PostsAnEmptyBodyWithTheTokenHeadersToThePlayersEvents) {
  Answer(200, Calendar("weekly"));
  auto fetch = calendar->FetchCalendar(GetParam().calendarId, {});
  Finish(fetch);
  ASSERT_EQ(backend.Transport().Requests().size(), 2u);  // the login, then the fetch
  const auto& request = backend.Transport().Requests().back();
  EXPECT_EQ(request.method, "POST");
  // The id travels only in the query string; the player in the path comes from the session. An
  // empty id adds no query at all.
  EXPECT_EQ(request.url, std::string(ScriptedBackend::ServerUrl) + kEventsPath + GetParam().suffix);
  EXPECT_EQ(request.body, "");
  EXPECT_EQ(engine::net::FindHeader(request.headers, "Content-Type"), "application/json");
  EXPECT_EQ(engine::net::FindHeader(request.headers, "Maltra-Access-Token"), session->GetAccessTokenString());
  EXPECT_EQ(engine::net::FindHeader(request.headers, "Maltra-App-Env"), session->GetEncodedAppEnv());
}

// The last case needs every reserved character escaped: the space becomes %20, & becomes %26, =
// becomes %3D and / becomes %2F. Left raw, the & would end the parameter after "a b".
INSTANTIATE_TEST_SUITE_P(Ids, LiveOpsCalendarUrlTest,
                         ::testing::Values(UrlCase{"default", "", ""},
                                           UrlCase{"named", "weekly", "?defaultCalendarId=weekly"},
                                           UrlCase{"escaped", "a b&c=d/e", "?defaultCalendarId=a%20b%26c%3Dd%2Fe"}),
                         [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST_F(LiveOpsCalendarTest, AFetchKeepsTheCalendarAcrossRunsAndAnErrorThatIsNoCalendarChangesNothing) {
  Answer(200, Calendar("weekly"));
  auto fetch = calendar->FetchCalendar("", {});
  Finish(fetch);
  EXPECT_TRUE(fetch.Result());
  EXPECT_TRUE(calendar->IsReady());

  // This replaces the earlier answer for the same path. The body is valid JSON but no calendar, so
  // the fetch has to yield false and leave the stored copy alone.
  Answer(500, R"({"message":"down"})");
  auto failed = calendar->FetchCalendar("weekly", {});
  Finish(failed);
  EXPECT_FALSE(failed.Result());
  // A reverse search limited to position 0 returns 0 only when the line starts with this prefix;
  // the rest of the message is left unchecked.
  EXPECT_EQ(log.MessagesTagged(PylonLiveOpsCalendar::Tag).back().rfind("Something went wrong: ", 0), 0u);

  // A new service reads what the first one stored; the event's free-form config survives whole.
  PylonLiveOpsCalendar later(sessions, LiveOpsCalendarSettings{ScriptedBackend::ClientId, [] { return true; }});
  CalendarData stored;
  ASSERT_TRUE(later.TryGetCalendarById("weekly", stored));
  ASSERT_EQ(stored.events.size(), 1u);
  EXPECT_EQ(stored.events[0].config, (engine::ordered_json{{"multiplier", 2}, {"levels", {1, 2}}}));
  EXPECT_EQ(stored.events[0].templateVersion, 3);
  // Finding a stored calendar does not make a service ready. This instance has not fetched
  // anything itself.
  EXPECT_FALSE(later.IsReady());
}

TEST_F(LiveOpsCalendarTest, WithoutAnAccessTokenNothingIsSent) {
  // The provider claims to be ready but has no adapter, so it is the lack of a token that stops
  // the fetch, not the ready flag.
  sessions->adapter = nullptr;
  sessions->ready = true;
  auto fetch = calendar->FetchCalendar("weekly", {});
  EXPECT_TRUE(fetch.IsCompleted());
  EXPECT_FALSE(fetch.Result());
  auto none = calendar->GetDefaultCalendar({});
  Finish(none);
  // The missing calendar is reported as a null pointer, not as an exception.
  EXPECT_EQ(none.Result(), nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(calendar->IsReady());
}

TEST_F(LiveOpsCalendarTest, TheDefaultCalendarIsFetchedOnce) {
  Answer(200, Calendar("weekly"));
  auto first = calendar->GetDefaultCalendar({});
  Finish(first);
  auto second = calendar->GetDefaultCalendar({});
  Finish(second);
  ASSERT_NE(first.Result(), nullptr);
  // Compares pointers, so the second call must hand out the very object the first one returned.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(LiveOpsCalendarTest, TheStartUpWaitsFiveSecondsAndTheLateAnswerIsStillKept) {
  // The answer is held back while the clock runs: at 4.9 s the step still waits, and at 5.1 s it
  // has given up.
  backend.Transport().Hold("POST", kEventsPath);
  Answer(200, Calendar("late"));
  auto step = calendar->PostLoadInitAsync();
  e.RunFor(PylonLiveOpsCalendar::FetchTimeoutSeconds - 0.1);
  EXPECT_FALSE(step.IsCompleted());
  e.RunFor(0.2);
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_TRUE(step.IsFaulted());
  EXPECT_THROW(step.Result(), engine::TimeoutException);
  EXPECT_EQ(log.MessagesTagged(PylonLiveOpsCalendar::Tag).back().rfind("Pylon PylonLiveOpsCalendar Fetch Exception. ", 0),
            0u);

  // The timeout ended only the waiting, not the request. Once released, the answer is stored and
  // makes the service ready, although the start-up step has already faulted.
  backend.Transport().Release("POST", kEventsPath);
  e.RunFor(0.1);
  CalendarData kept;
  EXPECT_TRUE(calendar->TryGetCalendarById("late", kept));
  EXPECT_TRUE(calendar->IsReady());
}

TEST_F(LiveOpsCalendarTest, TheStartUpNeedsTheSessionAndItsSwitch) {
  sessions->ready = false;
  auto step = calendar->PostLoadInitAsync();
  // The call itself does not throw. The error sits in the returned step and appears when its
  // result is read.
  ASSERT_TRUE(step.IsFaulted());
  EXPECT_THROW(step.Result(), engine::InvalidOperationException);

  // The session is still not ready at this point, so the switch must be looked at first: a service
  // switched off becomes ready without needing a session.
  PylonLiveOpsCalendar off(sessions, LiveOpsCalendarSettings{ScriptedBackend::ClientId, [] { return false; }});
  auto inert = off.PostLoadInitAsync();
  EXPECT_TRUE(inert.IsCompleted());
  EXPECT_TRUE(off.IsReady());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LiveOpsCalendarTest, AnUnreadableStoredCopyIsResetToNoCalendars) {
  // Written after the service was constructed, so the damaged text is met on the read below, not
  // in the constructor.
  engine::Preferences::SetString(PylonLiveOpsCalendar::CacheKey, "{not json");
  EXPECT_TRUE(calendar->Calendars().empty());
  EXPECT_EQ(log.MessagesTagged(PylonLiveOpsCalendar::Tag).back().rfind("Calendar data get exception: ", 0), 0u);
  // The store is overwritten with an empty object, so the next read parses instead of failing
  // again.
  EXPECT_EQ(engine::Preferences::GetString(PylonLiveOpsCalendar::CacheKey), "{}");
}

}  // namespace live_ops_calendar_test
}  // namespace Corvane::Framework::TeskPylon
