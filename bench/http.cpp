// One bare HTTP round trip to the stand-in backend over loopback: the game's transport sends a
// request the server answers at once (an unknown path, 404, no store work) on its kept connection
// and one lockstep Poll delivers it. The floor under every backend request's cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/net/HttpClientTransport.h"
#include "server/Server.h"

namespace {

void BM_HttpRoundTrip(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("dunmere-bench-http-" + std::to_string(::getpid()));
  Dunmere::Backend::Server::Options options;
  options.dataDir = dir;
  Dunmere::Backend::Server server(options);
  server.Start();
  engine::net::HttpClientTransport transport;
  const std::string url = server.Url() + "/";
  int answered = 0;
  for (auto _ : state) {
    transport.Send(engine::net::HttpRequest{"GET", url, {}, ""},
                   [&answered](const engine::net::HttpResult& r) { answered += r.answered ? 1 : 0; });
    transport.Poll();
  }
  if (answered != state.iterations()) state.SkipWithError("a request got no answer");
  server.Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HttpRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
