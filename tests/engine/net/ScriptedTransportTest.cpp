/*
 * Checks a transport that answers requests from a script instead of a network. Each test scripts
 * answers by method and path, sends requests whose callbacks write to a log, then calls Poll and
 * compares the log, which covers both what was delivered and in which order. Sending alone runs no
 * callback, so a test can script, hold or cancel between the send and the Poll.
 */
#include "engine/net/ScriptedTransport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"

namespace engine::net {
namespace {

constexpr const char* kBase = "http://backend.test";

HttpRequest Post(const std::string& path, std::string body = "{}") {
  return HttpRequest{"POST", kBase + path, {{"Content-Type", "application/json"}}, std::move(body)};
}

// What each callback saw, in the order callbacks ran.
struct Seen {
  std::vector<std::string> lines;
  // The callback keeps a pointer to this Seen, which must therefore stay in place until the last
  // Poll has run; the name is copied. A reply is logged as "a: 200 A", a request without one as
  // "a: no answer (offline)".
  HttpCallback Record(std::string name) {
    return [this, name](const HttpResult& r) {
      lines.push_back(name + ": " + (r.answered ? std::to_string(r.response.status) + " " + r.response.body
                                                 : "no answer (" + r.error + ")"));
    };
  }
};

TEST(ScriptedTransport, AnswersByMethodAndPathOnlyInsidePoll) {
  ScriptedTransport t;
  Seen seen;
  t.Script("POST", "/a", ScriptedTransport::Reply(200, "A"));
  t.Script("GET", "/a", ScriptedTransport::Reply(404, "no"));
  // The query takes no part in the match: /a?x=1 gets the answer scripted for /a, while the
  // recorded request keeps its full URL.
  t.Send(Post("/a?x=1"), seen.Record("post a"));
  t.Send(HttpRequest{"GET", std::string(kBase) + "/a", {}, ""}, seen.Record("get a"));
  // A route without a script still completes, as a request with no answer whose error names the
  // route, so it does not stay in flight.
  t.Send(Post("/unscripted"), seen.Record("other"));
  EXPECT_TRUE(seen.lines.empty());
  EXPECT_EQ(t.InFlight(), 3u);
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"post a: 200 A", "get a: 404 no",
                                                  "other: no answer (no scripted answer for POST /unscripted)"}));
  EXPECT_EQ(t.InFlight(), 0u);
  ASSERT_EQ(t.RequestsTo("POST", "/a").size(), 1u);
  EXPECT_EQ(t.RequestsTo("POST", "/a")[0].url, "http://backend.test/a?x=1");
  EXPECT_EQ(t.Requests().size(), 3u);
}

TEST(ScriptedTransport, OnceAnswersComeFirstInOrderThenTheLastingOne) {
  ScriptedTransport t;
  Seen seen;
  // Scripted before the one-time answers, to show that they go first even when they are added
  // later.
  t.Script("POST", "/r", ScriptedTransport::Reply(200, "lasting"));
  t.ScriptOnce("POST", "/r", ScriptedTransport::Reply(500, "first"));
  t.ScriptOnce("POST", "/r", ScriptedTransport::NoAnswer("offline"));
  // Four sends meet two one-time answers: 0 and 1 use them up, 2 and 3 fall back to the lasting
  // one.
  for (int i = 0; i < 4; ++i) t.Send(Post("/r"), seen.Record(std::to_string(i)));
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"0: 500 first", "1: no answer (offline)", "2: 200 lasting",
                                                  "3: 200 lasting"}));
}

TEST(ScriptedTransport, AHeldRouteWaitsForItsReleaseWhateverPollsRun) {
  ScriptedTransport t;
  Seen seen;
  t.Script("POST", "/held", ScriptedTransport::Reply(200, "late"));
  t.Script("POST", "/free", ScriptedTransport::Reply(200, "now"));
  t.Hold("POST", "/held");
  t.Send(Post("/held"), seen.Record("held"));
  t.Send(Post("/free"), seen.Record("free"));
  // The held request was sent first but does not block the one behind it, and repeated polls do
  // not free it.
  for (int i = 0; i < 3; ++i) t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"free: 200 now"}));
  EXPECT_EQ(t.InFlight(), 1u);
  // The script at delivery time is the one that answers.
  t.Script("POST", "/held", ScriptedTransport::Reply(200, "changed"));
  t.Release("POST", "/held");
  // Release runs no callback itself; the request is delivered by the Poll that follows.
  EXPECT_EQ(seen.lines.size(), 1u);
  t.Poll();
  EXPECT_EQ(seen.lines.back(), "held: 200 changed");
}

TEST(ScriptedTransport, CancelledCallbacksNeverRunEvenFromAnEarlierCallback) {
  ScriptedTransport t;
  Seen seen;
  t.Script("POST", "/c", ScriptedTransport::Reply(200));
  // Declared ahead of the first send because that callback reads it by reference; it receives its
  // id below, before Poll runs the callback.
  RequestId second = 0;
  t.Send(Post("/c"), [&](const HttpResult&) {
    seen.lines.push_back("first");
    t.Cancel(second);
  });
  second = t.Send(Post("/c"), seen.Record("second"));
  const RequestId third = t.Send(Post("/c"), seen.Record("third"));
  t.Cancel(third);
  t.Cancel(9999);  // unknown: ignored
  // The third request is already gone, but the second still counts: it is cancelled only when Poll
  // runs the first callback.
  EXPECT_EQ(t.InFlight(), 2u);
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"first"}));
  EXPECT_EQ(t.InFlight(), 0u);
}

TEST(ScriptedTransport, ASendFromACallbackIsDeliveredByTheNextPoll) {
  ScriptedTransport t;
  Seen seen;
  t.Script("POST", "/first", ScriptedTransport::Reply(401));
  t.Script("POST", "/again", ScriptedTransport::Reply(200, "ok"));
  t.Send(Post("/first"), [&](const HttpResult& r) {
    seen.lines.push_back("first " + std::to_string(r.response.status));
    t.Send(Post("/again"), seen.Record("again"));
  });
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"first 401"}));
  // The request sent while Poll was delivering is waiting for the next one.
  EXPECT_EQ(t.InFlight(), 1u);
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"first 401", "again: 200 ok"}));
}

TEST(ScriptedTransport, AThrowingCallbackIsReportedAndTheRestStillRun) {
  // The transport is never handed this engine, yet the thrown error is read back from its console,
  // so the engine has to be alive while Poll runs.
  Engine e;
  ScriptedTransport t;
  Seen seen;
  t.Script("POST", "/x", ScriptedTransport::Reply(200, "ok"));
  t.Send(Post("/x"), [](const HttpResult&) { throw InvalidOperationException("handler broke"); });
  t.Send(Post("/x"), seen.Record("after"));
  t.Poll();
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"after: 200 ok"}));
  EXPECT_EQ(e.Console().UnhandledErrors(), (std::vector<std::string>{"InvalidOperationException: handler broke"}));
}

TEST(ScriptedTransport, ADownloadWritesSuccessfulBodiesAndWhatArrivedBeforeABreakToItsFile) {
  ScriptedTransport t;
  // The process id in the name keeps test processes that run at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("dunmere-scripted-" + std::to_string(::getpid()));
  const auto read = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The four downloads below use these up in this order, across three polls.
  t.ScriptOnce("GET", "/f", ScriptedTransport::BrokenOff("abc"));
  t.ScriptOnce("GET", "/f", ScriptedTransport::Reply(206, "def"));
  t.ScriptOnce("GET", "/f", ScriptedTransport::Reply(404, "gone"));
  t.ScriptOnce("GET", "/f", ScriptedTransport::Reply(200, "new"));
  Seen seen;
  // With false in the target the file is started anew, with true the body is appended to what is
  // there.
  t.Download(HttpRequest{"GET", std::string(kBase) + "/f", {}, ""}, DownloadTarget{file, false}, seen.Record("break"));
  t.Poll();
  EXPECT_EQ(read(), "abc");
  t.Download(HttpRequest{"GET", std::string(kBase) + "/f", {}, ""}, DownloadTarget{file, true}, seen.Record("rest"));
  // The 404 body goes to the callback and not to the file, which stays at "abcdef". A successful
  // body goes to the file instead, so its log line ends after the status, as in "rest: 206 ".
  t.Download(HttpRequest{"GET", std::string(kBase) + "/f", {}, ""}, DownloadTarget{file, true}, seen.Record("error"));
  t.Poll();
  EXPECT_EQ(read(), "abcdef");
  // The old content must go entirely: overwriting only the first three of its six bytes would
  // leave "newdef".
  t.Download(HttpRequest{"GET", std::string(kBase) + "/f", {}, ""}, DownloadTarget{file, false}, seen.Record("anew"));
  t.Poll();
  EXPECT_EQ(read(), "new");
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"break: no answer (Connection reset)", "rest: 206 ", "error: 404 gone",
                                                  "anew: 200 "}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::net
