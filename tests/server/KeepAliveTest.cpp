/*
 * Runs the backend inside the test process and checks two things: how many threads it starts, and
 * whether a connection stays usable after a request. The connection tests write raw HTTP through a
 * RawConnection and use a Client only for paths and signed bodies, so the bytes on the wire are
 * the ones each case spells out. ReadAnswer cuts an answer off by its declared length, because a
 * connection kept alive gives no end of stream to wait for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/server/BackendClient.h"
#include "tests/server/RawConnection.h"

namespace Dunmere::Backend {
namespace keep_alive_test {

using namespace std::chrono_literals;
using Testing::Client;
using Testing::RawConnection;
using Testing::Reply;
using Testing::TestBackend;

// Threads of this process now.
std::size_t ThreadCount() {
  std::size_t n = 0;
  // Linux lists one directory per thread here, including threads the test did not start, so
  // callers compare against an earlier count.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
  return n;
}

TEST(Workers, StartAsConnectionsNeedThem) {
  // The server's listener; with one client, the worker serving its connection and the client's own.
  constexpr std::size_t kListener = 1;
  constexpr std::size_t kOneClient = 2;
  const std::size_t before = ThreadCount();
  TestBackend backend;
  // With no client yet only the listener may have been added; workers started in advance would
  // break this bound.
  EXPECT_LE(ThreadCount(), before + kListener);
  Client client(backend);
  for (int i = 0; i < 3; ++i) {
    const Reply reg = client.Register();
    ASSERT_EQ(client.Config(reg.body["accessToken"]).status, 200);
  }
  EXPECT_LE(ThreadCount(), before + kListener + kOneClient);
}

// One answer off the connection: its head, and its body by its length.
std::string ReadAnswer(RawConnection& connection) {
  std::string answer;
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < until) {
    answer += connection.ReadAll(20ms);
    const auto head = answer.find("\r\n\r\n");
    if (head == std::string::npos) continue;
    const auto length = answer.find("Content-Length: ");
    // A missing header gives npos, which is not below head, so the body counts as empty. With head
    // at 60 and a declared length of 5, the answer is complete at 60 + 4 + 5 = 69 bytes.
    const std::size_t body = length < head ? std::stoul(answer.substr(length + 16)) : 0;
    if (answer.size() >= head + 4 + body) break;
  }
  // On timeout this is whatever arrived; Status reads an empty answer as 0, so the caller's check
  // fails instead of hanging.
  return answer;
}

// Sends no Connection header, so the HTTP/1.1 default of keeping the connection open applies.
std::string Post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct KeepCase {
  const char* name;
  std::function<std::string(TestBackend&, Client&)> request;
  int status;
  /// Else the answer says it closes, and it does.
  bool keptOpen;
};

// GoogleTest finds this by the argument's namespace and prints the case name instead of raw bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeptConnection : public ::testing::TestWithParam<KeepCase> {};

// A request, then a register on the same connection.
TEST_P(KeptConnection, ServesTheNextRequestUnlessABodyIsLeftOnIt) {
  const KeepCase& c = GetParam();
  TestBackend backend;
  Client client(backend);
  RawConnection connection(backend.Port());
  ASSERT_TRUE(connection.connected());
  ASSERT_TRUE(connection.Send(c.request(backend, client)));
  const std::string first = ReadAnswer(connection);
  EXPECT_EQ(RawConnection::Status(first), c.status) << first;
  EXPECT_EQ(first.find("Connection: close") != std::string::npos, !c.keptOpen) << first;
  const std::string next = Post(client.Identity("register"), client.IdentityBody().dump());
  if (c.keptOpen) {
    ASSERT_TRUE(connection.Send(next));
    // A 200 shows that the first request was consumed to its last byte, since leftovers would be
    // parsed as the start of this one.
    EXPECT_EQ(RawConnection::Status(ReadAnswer(connection)), 200);
  } else {
    EXPECT_TRUE(connection.ClosedWithin(2s));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, KeptConnection,
    ::testing::Values(
        KeepCase{"register", [](TestBackend&, Client& client) {
                   return Post(client.Identity("register"), client.IdentityBody().dump());
                 },
                 200, true},
        KeepCase{"refused_signature",
                 [](TestBackend&, Client& client) {
                   return Post(client.Identity("register"), client.IdentityBody({{"signature", "x"}}).dump());
                 },
                 400, true},
        KeepCase{"unknown_path_without_a_body",
                 [](TestBackend&, Client&) { return std::string("GET /elsewhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); },
                 404, true},
        // Its body is never read: what follows it on the connection cannot be told apart.
        KeepCase{"unknown_path_with_a_body",
                 [](TestBackend&, Client&) { return Post("/session/1/apps/x/elsewhere", "{}"); }, 404, false},
        KeepCase{"unreadable_chunked_body",
                 [](TestBackend&, Client& client) {
                   // A chunk starts with its size in hexadecimal, which "zz" is not, so the end of
                   // the body cannot be found.
                   return "POST " + client.Identity("register") +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n";
                 },
                 400, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace keep_alive_test
}  // namespace Dunmere::Backend
