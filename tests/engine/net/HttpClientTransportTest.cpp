#include "engine/net/HttpClientTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net {
namespace {

using namespace std::chrono_literals;

// A gate a server handler waits at until the test opens it.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void WaitUntilArrived() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 10s, [this] { return arrived_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
  bool open_ = false;
};

// A loopback server on an ephemeral port: "/echo" answers with what it got, "/slow" after
// 150 ms, "/gate" once the gate opens.
class TinyServer {
 public:
  TinyServer() {
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_header("X-Seen-Header", req.get_header_value("X-Test"));
      res.set_content(req.method + " " + req.path + " " + req.body, "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(150ms);
      res.set_content("slow", "text/plain");
    });
    server_.Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
    server_.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
      gate.Wait();
      res.set_content("through", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TinyServer() {
    gate.Open();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  Gate gate;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A port nothing listens on: bound without listening, then released.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST(HttpClientTransport, RoundTripsARequestAndRunsItsCallbackOnlyInPoll) {
  TinyServer server;
  HttpClientTransport t;
  std::vector<HttpResult> results;
  t.Send(HttpRequest{"POST", server.Url("/echo?q=1"), {{"X-Test", "yes"}, {"Content-Type", "application/json"}},
                     "{\"a\":1}"},
         [&](const HttpResult& r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(t.InFlight(), 1u);
  t.Poll();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].answered);
  EXPECT_EQ(results[0].response.status, 201);
  EXPECT_EQ(results[0].response.body, "POST /echo {\"a\":1}");
  EXPECT_EQ(FindHeader(results[0].response.headers, "x-seen-header"), "yes");
  EXPECT_EQ(t.InFlight(), 0u);
}

TEST(HttpClientTransport, NoAnswerIsReportedApartFromEveryStatus) {
  HttpClientTransport t;
  std::vector<HttpResult> results;
  t.Send(HttpRequest{"GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", {}, ""},
         [&](const HttpResult& r) { results.push_back(r); });
  t.Send(HttpRequest{"GET", "file:///etc/passwd", {}, ""}, [&](const HttpResult& r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());  // even the URL refused at once waits for Poll
  t.Poll();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_FALSE(r.answered);
    EXPECT_EQ(r.response.status, 0);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(results[1].error, "Unsupported or malformed URL");
}

TEST(HttpClientTransport, LockstepPollDeliversEverySentRequestInSendOrder) {
  TinyServer server;
  HttpClientTransport t;
  std::vector<std::string> bodies;
  t.Send(HttpRequest{"GET", server.Url("/slow"), {}, ""}, [&](const HttpResult& r) { bodies.push_back(r.response.body); });
  t.Send(HttpRequest{"GET", server.Url("/fast"), {}, ""}, [&](const HttpResult& r) {
    bodies.push_back(r.response.body);
    // Sent from a callback: not part of this Poll.
    t.Send(HttpRequest{"GET", server.Url("/fast"), {}, ""}, [&](const HttpResult&) { bodies.push_back("next"); });
  });
  t.Poll();
  EXPECT_EQ(bodies, (std::vector<std::string>{"slow", "fast"}));
  EXPECT_EQ(t.InFlight(), 1u);
  t.Poll();
  EXPECT_EQ(bodies, (std::vector<std::string>{"slow", "fast", "next"}));
}

TEST(HttpClientTransport, WithoutLockstepPollDeliversOnlyWhatHasFinished) {
  TinyServer server;
  HttpClientTransport::Options options;
  options.lockstep = false;
  HttpClientTransport t(options);
  std::vector<std::string> bodies;
  t.Send(HttpRequest{"GET", server.Url("/gate"), {}, ""}, [&](const HttpResult& r) { bodies.push_back(r.response.body); });
  server.gate.WaitUntilArrived();
  t.Poll();
  EXPECT_TRUE(bodies.empty());
  EXPECT_EQ(t.InFlight(), 1u);
  server.gate.Open();
  for (int i = 0; i < 500 && bodies.empty(); ++i) {
    std::this_thread::sleep_for(10ms);
    t.Poll();
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"through"}));
}

TEST(HttpClientTransport, ACancelledRequestNeverCallsBack) {
  TinyServer server;
  HttpClientTransport t;
  int calls = 0;
  const RequestId id = t.Send(HttpRequest{"GET", server.Url("/gate"), {}, ""}, [&](const HttpResult&) { ++calls; });
  server.gate.WaitUntilArrived();
  t.Cancel(id);
  EXPECT_EQ(t.InFlight(), 0u);
  server.gate.Open();
  t.Poll();  // lockstep does not wait for a cancelled request
  t.Poll();
  EXPECT_EQ(calls, 0);
}

TEST(HttpClientTransport, DestroyingItWithRequestsOnTheWireReturnsWithoutCallbacks) {
  TinyServer server;
  int calls = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    HttpClientTransport t;
    t.Send(HttpRequest{"GET", server.Url("/gate"), {}, ""}, [&](const HttpResult&) { ++calls; });
    server.gate.WaitUntilArrived();
  }
  EXPECT_EQ(calls, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace engine::net
