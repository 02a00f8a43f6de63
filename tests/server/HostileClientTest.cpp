#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "server/Apps.h"
#include "server/Server.h"
#include "server/Signature.h"
#include "server/Store.h"
#include "tests/server/BackendClient.h"
#include "tests/server/RawConnection.h"

namespace Dunmere::Backend {
namespace hostile_client_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using Testing::Client;
using Testing::RawConnection;
using Testing::Reply;
using Testing::TestBackend;

constexpr std::size_t kLargestBody = std::size_t(1) << 20;
constexpr std::size_t kMiB = std::size_t(1) << 20;
// The server's own limits, as a client sees them.
constexpr auto kHeadDeadline = 2000ms;
constexpr auto kIdleTimeout = 2000ms;
constexpr auto kMargin = 1000ms;
// What a refused or read body may add to the peak: a few copies of one limit. Under the address
// sanitizer freed blocks wait in quarantine and every block is padded, so more; buffering the 20 MB
// would exceed either.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPeakGrowthKb = 32 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kPeakGrowthKb = 32 * 1024;
#else
constexpr std::size_t kPeakGrowthKb = 12 * 1024;
#endif
#else
constexpr std::size_t kPeakGrowthKb = 12 * 1024;
#endif

std::string LoginPath(const std::string& clientId) { return "/session/1/apps/" + clientId + "/sessions/login"; }

// A whole request as bytes, closing the connection after its answer.
std::string Request(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// kB of one line of /proc/self/status ("VmHWM", "VmRSS").
std::size_t StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
  }
  ADD_FAILURE() << field << " not in /proc/self/status";
  return 0;
}

struct BodyCase {
  const char* name;
  bool known;      // a path the backend serves
  bool chunked;    // else a Content-Length
  std::size_t bytes;
  int status;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class BodyLimit : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyLimit, HoldsForEveryBodyBeforeItIsBuffered) {
  const BodyCase& c = GetParam();
  TestBackend backend;
  const std::string path = c.known ? LoginPath(backend.ClientId()) : "/session/1/apps/x/elsewhere";
  const std::string piece(kMiB, '[');
  // The peak so far is forgotten, so the peak read after is what this request cost.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = StatusKb("VmRSS");

  RawConnection connection(backend.Port());
  ASSERT_TRUE(connection.connected());
  std::string head =
      "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n";
  head += c.chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: " + std::to_string(c.bytes) + "\r\n\r\n";
  ASSERT_TRUE(connection.Send(head));
  // The server may stop reading once the body is over the limit; what it answers is all that counts.
  // Nothing is allocated while sending, so the peak is the server's.
  for (std::size_t sent = 0; sent < c.bytes;) {
    const std::size_t n = std::min(piece.size(), c.bytes - sent);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", n);
    if (c.chunked && !connection.Send(size, 500ms)) break;
    if (!connection.Send(std::string_view(piece).substr(0, n), 500ms)) break;
    if (c.chunked && !connection.Send("\r\n", 500ms)) break;
    sent += n;
  }
  if (c.chunked) connection.Send("0\r\n\r\n", 500ms);
  const std::string answer = connection.ReadAll(5s);
  EXPECT_EQ(RawConnection::Status(answer), c.status) << answer.substr(0, 200);
  const std::size_t grownKb = StatusKb("VmHWM") > before ? StatusKb("VmHWM") - before : 0;
  EXPECT_LT(grownKb, kPeakGrowthKb) << "peak resident memory grew by " << grownKb << " kB";
  // The server goes on serving.
  EXPECT_EQ(Client(backend).Register().status, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyLimit,
    ::testing::Values(BodyCase{"chunked_20MB", true, true, 20 * kMiB, 413},
                      BodyCase{"declared_20MB", true, false, 20 * kMiB, 413},
                      BodyCase{"chunked_1MB_is_read", true, true, kLargestBody, 400},
                      BodyCase{"declared_1MB_is_read", true, false, kLargestBody, 400},
                      BodyCase{"chunked_1MB_and_a_byte", true, true, kLargestBody + 1, 413},
                      BodyCase{"chunked_20MB_elsewhere", false, true, 20 * kMiB, 404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlowClients, LeaveRoomForOthersAndAreClosedAtTheDeadline) {
  constexpr int kSlow = 64;
  TestBackend backend;
  const auto start = Clock::now();
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.push_back(std::make_unique<RawConnection>(backend.Port()));
    ASSERT_TRUE(slow.back()->connected());
    ASSERT_TRUE(slow.back()->Send("POST " + LoginPath(backend.ClientId()) + " HTTP/1.1\r\nX-Slow: "));
  }
  RawConnection idle(backend.Port());
  // One header byte each, every 200 ms, until the server hangs up.
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done && Clock::now() - start < kHeadDeadline + kIdleTimeout + kMargin) {
      for (auto& connection : slow) connection->Send("x", 10ms);
      std::this_thread::sleep_for(200ms);
    }
  });

  Client client(backend);
  const auto asked = Clock::now();
  const Reply login = client.Login("dummy", "patient-player");
  const auto waited = Clock::now() - asked;
  EXPECT_EQ(login.status, 200);
  // Served beside the slow clients, not once the server had dropped them: a bound on the time
  // alone fails on a loaded machine.
  int closedFirst = 0;
  for (auto& connection : slow) closedFirst += connection->ClosedWithin(0ms) ? 1 : 0;
  EXPECT_EQ(closedFirst, 0) << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
  EXPECT_LT(waited, kHeadDeadline);

  int closed = 0;
  for (auto& connection : slow) closed += connection->ClosedWithin(kHeadDeadline + kMargin) ? 1 : 0;
  EXPECT_EQ(closed, kSlow);
  EXPECT_TRUE(idle.ClosedWithin(kIdleTimeout + kMargin));
  done = true;
  trickle.join();
}

TEST(NetworkLinks, AnotherCredentialForAKnownNetworkIdIsRefused) {
  TestBackend backend;
  Client client(backend);
  const Reply linked = client.LoginAs("gamecenter", "G:1001", "proof-of-1001");
  ASSERT_EQ(linked.status, 200) << linked.body;
  const std::string player = linked.body["player"]["playerId"];
  EXPECT_EQ(linked.body["player"]["networks"], (json{{"gamecenter", "G:1001"}}));

  struct Case {
    const char* name;
    Reply reply;
    int status;
  };
  const Case cases[] = {
      {"same credential", client.LoginAs("gamecenter", "G:1001", "proof-of-1001"), 200},
      {"another credential", client.LoginAs("gamecenter", "G:1001", "guessed"), 403},
      {"a near miss", client.LoginAs("gamecenter", "G:1001", "proof-of-1001 "), 403},
      {"the id as its own credential", client.Login("gamecenter", "G:1001"), 403},
      {"the same id on another network", client.LoginAs("steam", "G:1001", "guessed"), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reply.status, c.status) << c.reply.body;
    if (c.status == 403) {
      EXPECT_EQ(c.reply.body, (json{{"message", "Network credentials do not match"}}));
    }
  }
  EXPECT_EQ(cases[0].reply.body["player"]["playerId"], player);
  EXPECT_NE(cases[4].reply.body["player"]["playerId"], player);
  EXPECT_EQ(backend.PlayerCount(), 2);
}

TEST(NetworkLinks, ALinkMadeBeforeCredentialsWereKeptTakesItsIdAsTheCredential) {
  TestBackend backend;
  {
    Store store(backend.DataDir() / Server::kStoreFileName);
    PlayerRecord older;
    older.playerId = "older-player";
    store.AddPlayer(older);
    store.LinkNetwork("dummy", "older-id", "older-player");
  }
  Client client(backend);
  const Reply same = client.Login("dummy", "older-id");
  EXPECT_EQ(same.status, 200) << same.body;
  EXPECT_EQ(same.body["player"]["playerId"], "older-player");
  EXPECT_EQ(client.LoginAs("dummy", "older-id", "anything").status, 403);
}

TEST(Burst, FiveHundredLoginsAreAllAnsweredAndLoggedOneLineEach) {
  constexpr int kBurst = 500;
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 4 * kBurst) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4 * kBurst);
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  // No lock of its own: the server hands lines over one at a time.
  std::vector<std::string> lines;
  TestBackend::Options options;
  options.log = [&](const std::string& line) { lines.push_back(line); };
  TestBackend backend(options);
  Client client(backend);
  const std::string request = Request(LoginPath(backend.ClientId()),
                                      client.IdentityBody({{"network", {{"type", "dummy"}, {"credentials", "burst"}}}}).dump());

  std::vector<std::unique_ptr<RawConnection>> burst;
  for (int i = 0; i < kBurst; ++i) {
    burst.push_back(std::make_unique<RawConnection>(backend.Port()));
    ASSERT_TRUE(burst.back()->connected()) << i;
  }
  for (auto& connection : burst) ASSERT_TRUE(connection->Send(request));
  int answered = 0;
  for (auto& connection : burst) answered += RawConnection::Status(connection->ReadAll(20s)) == 200 ? 1 : 0;
  EXPECT_EQ(answered, kBurst);
  backend.Stop();
  EXPECT_EQ(lines.size(), std::size_t(kBurst));
  for (const auto& line : lines) EXPECT_EQ(line, "POST " + LoginPath(backend.ClientId()) + " 200");
  EXPECT_EQ(backend.PlayerCount(), 1);
}

// The real program, as a child: its port from its first line of output.
class BackendProcess {
 public:
  explicit BackendProcess(const fs::path& dataDir) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "server" / "dunmere-backend";
    int out[2];
    if (!fs::exists(program) || ::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      ::execl(program.c_str(), program.c_str(), "--port", "0", "--data", dataDir.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
    const std::string first = ReadLine(10s);
    std::smatch m;
    if (std::regex_search(first, m, std::regex("listening on http://127\\.0\\.0\\.1:([0-9]+)"))) port_ = std::stoi(m[1]);
  }
  ~BackendProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  int port() const { return port_; }
  void Terminate() { ::kill(pid_, SIGTERM); }
  /// The exit status once it exits within `wait`; -1 when it has not.
  int WaitForExit(std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    int status = 0;
    while (Clock::now() < until) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }
  std::string ReadLine(std::chrono::milliseconds wait) {
    std::string line;
    const auto until = Clock::now() + wait;
    char c = 0;
    while (Clock::now() < until) {
      pollfd p{out_, POLLIN, 10};
      if (::poll(&p, 1, 10) <= 0) continue;
      if (::read(out_, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  bool exited_ = false;
};

TEST(Sigterm, StopsWithinTwoSecondsWithSlowClientsFinishingTheRequestInProgress) {
  const auto dir = fs::temp_directory_path() / ("dunmere-sigterm-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  BackendProcess backend(dir);
  ASSERT_GT(backend.port(), 0) << "build/server/dunmere-backend did not start";

  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawConnection>(backend.port()));
    ASSERT_TRUE(slow.back()->Send("POST /session/1/apps/dunmere-dev/sessions/register HTTP/1.1\r\nX-Slow: x"));
  }
  // A register whose headers are in and whose body is on its way when the signal comes.
  const auto apps = LoadApps(Server::DefaultAppsFile());
  const App& app = apps.begin()->second;
  const std::string env = engine::crypto::Base64Encode(R"({"app":{},"device":{}})");
  const std::string body = json{{"env", env}, {"signature", Sign(app.clientSecret, env)}}.dump();
  const std::string request = Request("/session/1/apps/" + app.clientId + "/sessions/register", body);
  RawConnection inProgress(backend.port());
  ASSERT_TRUE(inProgress.Send(request.substr(0, request.size() - body.size() / 2)));
  std::this_thread::sleep_for(100ms);

  const auto signalled = Clock::now();
  backend.Terminate();
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(inProgress.Send(request.substr(request.size() - body.size() / 2)));
  EXPECT_EQ(RawConnection::Status(inProgress.ReadAll(2s)), 200);
  EXPECT_EQ(backend.WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(2s - (Clock::now() - signalled))), 0);
  EXPECT_LT(Clock::now() - signalled, 2s);
  EXPECT_EQ(backend.ReadLine(1s), "dunmere-backend stopped");
  for (auto& connection : slow) EXPECT_TRUE(connection->ClosedWithin(100ms));
  fs::remove_all(dir);
}

}  // namespace hostile_client_test
}  // namespace Dunmere::Backend
