// A player's login (register) and configuration fetch over loopback, against a bare HTTP round
// trip to the same stand-in server in the same run. The login costs a signed register request
// and the configuration fetch a signed, authenticated one, each answered from the server's store;
// the ratio says what the protocol and the SDK add over the wire itself.
//
//   bench_backend     the benchmarks, then "login and configuration / bare round trip: R"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/pylon/AppConfiguration.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/Session.h"
#include "server/Server.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// One engine per login, as one app start: register, then fetch the configuration.
bool LoginAndConfiguration() {
  engine::Engine engine;
  Pylon::SdkSettings::SetTransport(std::make_shared<engine::net::HttpClientTransport>());
  Pylon::SdkSettings::SetRegistryKey(std::string(32, 'b'));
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

void BM_BareRoundTrip(benchmark::State& state) {
  engine::Engine engine;
  engine::net::HttpClientTransport transport;
  for (auto _ : state) BareRoundTrip(transport);
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMillisecond);

void BM_LoginAndConfiguration(benchmark::State& state) {
  for (auto _ : state) {
    if (!LoginAndConfiguration()) state.SkipWithError("the login or the fetch failed");
  }
}
BENCHMARK(BM_LoginAndConfiguration)->Unit(benchmark::kMillisecond);

template <class F>
double SecondsPer(int runs, F&& run) {
  const auto t0 = Clock::now();
  for (int i = 0; i < runs; ++i) run();
  return std::chrono::duration<double>(Clock::now() - t0).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  constexpr int kRuns = 50;
  double bare = 0;
  {
    engine::Engine engine;
    engine::net::HttpClientTransport transport;
    bare = SecondsPer(kRuns, [&transport] { BareRoundTrip(transport); });
  }
  const double login = SecondsPer(kRuns, [] { LoginAndConfiguration(); });
  std::printf("login and configuration: %.3f ms, bare round trip: %.3f ms, ratio %.1f\n", login * 1e3, bare * 1e3,
              login / bare);
  benchmark::Shutdown();
  return 0;
}
