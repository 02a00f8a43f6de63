// A player's login (register) and configuration fetch over loopback, against a bare HTTP round
// trip to the same stand-in server in the same run. The login costs a signed register request
// and the configuration fetch a signed, authenticated one, each answered from the server's store
// (the register's new player and tokens written through to the disk, on both sides); the ratio
// says what the protocol, the SDK and the saved changes add over the wire itself.
//
// The bounded ratio is a running app's: one engine and one transport (its connection and worker
// kept) for every login. An app start's login (a new engine and transport each, so a new worker
// thread, connection and data folder) is reported beside it, and so is what one small write and
// sync costs on the disk the store is on, since a login's saved changes wait for a few of them.
//
//   bench_backend     the benchmarks, then the ratios; exits 1 when the running app's is above 10
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/pylon/AppConfiguration.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/Session.h"
#include "server/Server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 10;
// Rounds of the side-by-side measurement, each a run of both; the median round's ratio counts,
// so a burst of load from other processes moves one round, not the figure.
constexpr int kRounds = 7;
constexpr int kBarePerRound = 100;
constexpr int kLoginsPerRound = 20;

struct LoopbackServer {
  LoopbackServer() : folder(std::filesystem::temp_directory_path() / ("dunmere-bench-backend-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    Dunmere::Backend::Server::Options options;
    options.dataDir = folder;
    server = std::make_unique<Dunmere::Backend::Server>(options);
    server->Start();
  }
  ~LoopbackServer() {
    server->Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<Dunmere::Backend::Server> server;
};

LoopbackServer& Server() {
  static LoopbackServer server;
  return server;
}

void BareRoundTrip(engine::net::IHttpTransport& transport) {
  bool done = false;
  engine::net::HttpRequest request{"GET", Server().server->Url() + "/", {}, ""};
  transport.Send(std::move(request), [&done](const engine::net::HttpResult&) { done = true; });
  while (!done) transport.Poll();
}

// The SDK set up on the current engine, talking to the server through `transport`.
void UseTransport(std::shared_ptr<engine::net::IHttpTransport> transport) {
  Pylon::SdkSettings::SetTransport(std::move(transport));
  Pylon::SdkSettings::SetRegistryKey(std::string(32, 'b'));
}

// Register a new player, then fetch the configuration, on the current engine.
bool LoginAndConfiguration() {
  Pylon::IdentitySessionParameters parameters;
  parameters.ServerUrl = Server().server->Url();
  parameters.ClientId = "dunmere-dev";
  parameters.ClientSecret = "dunmere-dev-client-secret";
  parameters.ClientVersion = "1.0";
  parameters.DistributionChannel = "Maltra";
  parameters.BuildId = "Android";
  auto session = Pylon::Session::Create(parameters);
  bool registered = false;
  bool failed = false;
  session->RegisterPlayer([&registered] { registered = true; }, [&failed](Pylon::Session::ErrorCode) { failed = true; });
  while (!registered && !failed) Pylon::MainThreadQueue::Pump();
  if (failed) return false;
  Pylon::AppConfiguration configuration(session);
  bool fetched = false;
  configuration.FetchDetailed([&fetched](const Pylon::AppConfiguration::ConfigurationDetails&) { fetched = true; },
                              [&failed](Pylon::AppConfiguration::ErrorCode, const std::string&) { failed = true; });
  while (!fetched && !failed) Pylon::MainThreadQueue::Pump();
  return fetched;
}

// One app start's login: its own engine and transport.
bool LoginAndConfigurationAtAppStart() {
  engine::Engine engine;
  UseTransport(std::make_shared<engine::net::HttpClientTransport>());
  return LoginAndConfiguration();
}

void BM_BareRoundTrip(benchmark::State& state) {
  engine::Engine engine;
  engine::net::HttpClientTransport transport;
  for (auto _ : state) BareRoundTrip(transport);
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_LoginAndConfiguration(benchmark::State& state) {
  engine::Engine engine;
  UseTransport(std::make_shared<engine::net::HttpClientTransport>());
  for (auto _ : state) {
    if (!LoginAndConfiguration()) state.SkipWithError("the login or the fetch failed");
  }
}
BENCHMARK(BM_LoginAndConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoginAndConfigurationAtAppStart(benchmark::State& state) {
  for (auto _ : state) {
    if (!LoginAndConfigurationAtAppStart()) state.SkipWithError("the login or the fetch failed");
  }
}
BENCHMARK(BM_LoginAndConfigurationAtAppStart)->Unit(benchmark::kMillisecond);

template <class F>
double SecondsPer(int runs, F&& run) {
  const auto t0 = Clock::now();
  for (int i = 0; i < runs; ++i) run();
  return std::chrono::duration<double>(Clock::now() - t0).count() / runs;
}

// One 4 KiB write and data sync of a file in the server's folder.
double SecondsPerSync() {
  const auto file = Server().folder / "sync-probe";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const std::string page(4096, 's');
  const double seconds = SecondsPer(kLoginsPerRound, [&] {
    if (::pwrite(fd, page.data(), page.size(), 0) != ssize_t(page.size()) || ::fdatasync(fd) != 0) std::abort();
  });
  ::close(fd);
  std::filesystem::remove(file);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();

  std::vector<double> bare;
  std::vector<double> running;
  std::vector<double> atStart;
  std::vector<double> runningRatio;
  std::vector<double> atStartRatio;
  std::vector<double> sync;
  for (int round = 0; round < kRounds; ++round) {
    {
      engine::Engine engine;
      auto transport = std::make_shared<engine::net::HttpClientTransport>();
      UseTransport(transport);
      bare.push_back(SecondsPer(kBarePerRound, [&transport] { BareRoundTrip(*transport); }));
      running.push_back(SecondsPer(kLoginsPerRound, [] { LoginAndConfiguration(); }));
    }
    atStart.push_back(SecondsPer(kLoginsPerRound, [] { LoginAndConfigurationAtAppStart(); }));
    sync.push_back(SecondsPerSync());
    runningRatio.push_back(running.back() / bare.back());
    atStartRatio.push_back(atStart.back() / bare.back());
  }
  const double ratio = Median(runningRatio);
  std::printf("bare round trip: %.3f ms\n", Median(bare) * 1e3);
  std::printf("login and configuration, running app: %.3f ms, ratio %.1f (at most %.0f)\n", Median(running) * 1e3,
              ratio, kMaxRatio);
  std::printf("login and configuration, app start: %.3f ms, ratio %.1f\n", Median(atStart) * 1e3,
              Median(atStartRatio));
  std::printf("a 4 KiB write and sync on the store's disk: %.3f ms\n", Median(sync) * 1e3);
  benchmark::Shutdown();
  if (ratio > kMaxRatio) {
    std::fprintf(stderr, "bench_backend: a login and configuration fetch took more than %.0fx a bare round trip\n",
                 kMaxRatio);
    return 1;
  }
  return 0;
}
