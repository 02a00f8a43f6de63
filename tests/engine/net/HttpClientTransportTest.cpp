#include "engine/net/HttpClientTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::net {
namespace http_client_transport_test {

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
// 150 ms, "/gate" once the gate opens. It keeps connections open for many requests and notes
// the client port of each request.
class TinyServer {
 public:
  TinyServer() {
    server_.set_keep_alive_max_count(1000);
    server_.set_tcp_nodelay(true);
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(portsMutex_);
      ports_.push_back(req.remote_port);
      return httplib::Server::HandlerResponse::Unhandled;
    });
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
  /// The client port of every request served so far: one per connection.
  std::vector<int> ClientPorts() {
    std::lock_guard lock(portsMutex_);
    return ports_;
  }

  Gate gate;

 private:
  std::mutex portsMutex_;
  std::vector<int> ports_;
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

// Threads of this process now.
std::size_t ThreadCount() {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
  return n;
}

TEST(HttpClientTransport, KeepsOneConnectionAndOneWorkerForItsLife) {
  constexpr int kOneByOne = 10;
  constexpr int kAtOnce = 10;
  TinyServer server;
  HttpClientTransport t;
  std::vector<std::string> bodies;
  const auto send = [&] {
    t.Send(HttpRequest{"GET", server.Url("/fast"), {}, ""}, [&](const HttpResult& r) { bodies.push_back(r.response.body); });
  };
  send();
  t.Poll();
  const std::size_t threads = ThreadCount();
  for (int i = 0; i < kOneByOne; ++i) {
    send();
    t.Poll();
  }
  for (int i = 0; i < kAtOnce; ++i) send();
  EXPECT_EQ(ThreadCount(), threads);
  t.Poll();
  EXPECT_EQ(bodies, std::vector<std::string>(1 + kOneByOne + kAtOnce, "fast"));
  const std::vector<int> ports = server.ClientPorts();
  ASSERT_EQ(ports.size(), std::size_t(1 + kOneByOne + kAtOnce));
  EXPECT_EQ(ports, std::vector<int>(ports.size(), ports.front()));
}

// What a hand-made server does with the n-th request (from 0) on its c-th connection (from 0).
enum class Serve { Answer, AnswerAndClose, ReadAndClose, ReadAndKeepSilent };

// A loopback server that speaks just enough HTTP for body-less requests, one connection at a
// time, and answers each with the number of its connection, keeping the connection open unless
// told otherwise (and never saying it closes).
class HandMadeServer {
 public:
  explicit HandMadeServer(Serve (*policy)(int connection, int request)) : policy_(policy) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~HandMadeServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
  int connections() const { return connections_; }
  int requests() const { return requests_; }

 private:
  // Waits for bytes, a slice at a time so a stop is noticed; false on stop.
  bool Readable(int fd) const {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  void Run() {
    while (Readable(listener_)) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      const int connection = connections_++;
      std::string pending;
      for (int request = 0;; ++request) {
        std::size_t end = std::string::npos;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos && Readable(fd)) {
          char buffer[1024];
          const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          pending.append(buffer, std::size_t(n));
        }
        if (end == std::string::npos) break;
        pending.erase(0, end + 4);
        ++requests_;
        const Serve serve = policy_(connection, request);
        if (serve == Serve::ReadAndClose) break;
        if (serve == Serve::ReadAndKeepSilent) {
          // Until the client gives up.
          char sink[64];
          while (Readable(fd) && ::recv(fd, sink, sizeof sink, 0) > 0) {
          }
          break;
        }
        const std::string body = std::to_string(connection);
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        if (serve == Serve::AnswerAndClose) break;
      }
      ::close(fd);
    }
  }

  Serve (*policy_)(int, int);
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

struct ReconnectCase {
  const char* name;
  Serve (*policy)(int connection, int request);
  /// The second request's result: its body, or none when it got no answer.
  std::optional<std::string> second;
  int connections;
  int requests;
};

void PrintTo(const ReconnectCase& c, std::ostream* os) { *os << c.name; }

class Reconnect : public ::testing::TestWithParam<ReconnectCase> {};

// Two requests one after the other, the second on the connection the first left open.
TEST_P(Reconnect, GoesOnceOverANewConnectionWhenTheServerClosedTheKeptOne) {
  const ReconnectCase& c = GetParam();
  HandMadeServer server(c.policy);
  HttpClientTransport::Options options;
  options.readTimeoutSeconds = 0.3;
  HttpClientTransport t(options);
  std::vector<HttpResult> results;
  for (int i = 0; i < 2; ++i) {
    t.Send(HttpRequest{"GET", server.Url(), {}, ""}, [&](const HttpResult& r) { results.push_back(r); });
    t.Poll();
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].response.body, "0");
  EXPECT_EQ(results[1].answered, c.second.has_value()) << results[1].error;
  if (c.second) {
    EXPECT_EQ(results[1].response.body, *c.second);
  }
  EXPECT_EQ(server.connections(), c.connections);
  EXPECT_EQ(server.requests(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, Reconnect,
    ::testing::Values(
        ReconnectCase{"kept_open", [](int, int) { return Serve::Answer; }, "0", 1, 2},
        // Closed before the next request is sent: it goes on a new connection at once.
        ReconnectCase{"closed_after_the_answer", [](int, int) { return Serve::AnswerAndClose; }, "1", 2, 2},
        // Closed as the next request arrived, unanswered: sent again once.
        ReconnectCase{"closed_as_the_request_came",
                      [](int, int request) { return request == 0 ? Serve::Answer : Serve::ReadAndClose; }, "1", 2, 3},
        // The new connection fails too: no third try.
        ReconnectCase{"closed_again_on_the_new_connection",
                      [](int connection, int request) {
                        return connection == 0 && request == 0 ? Serve::Answer : Serve::ReadAndClose;
                      },
                      std::nullopt, 2, 3},
        // No answer in time may mean it was served: not sent again.
        ReconnectCase{"silent_until_the_read_timeout",
                      [](int, int request) { return request == 0 ? Serve::Answer : Serve::ReadAndKeepSilent; },
                      std::nullopt, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace http_client_transport_test
}  // namespace engine::net
