// A 10 MB asset downloaded over loopback by the SDK's asset client (catalogue request, the body
// streamed to its ".tmp" file, the MD5 of the file, the rename and the checksum registry written
// and synced) against a bare transfer of the same bytes through the same transport into memory;
// and a download resumed after a transfer that broke off half-way against the whole download.
// A download's extra time is the MD5 of the whole file and the registry's syncs; on a journalled
// file system a sync also writes out the file just downloaded, so a busy disk can make that the
// larger part. A resumed download hashes the whole file too, so it saves only the transfer of
// the first half and one registry sync: it must never cost more than the whole.
//
//   bench_assets     the benchmarks, then the ratios; exits 1 when the download is above 15 times
//                    the bare transfer, or the resumed half above the whole
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/backend/pylon/Assets.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/Session.h"
#include "server/AssetEndpoints.h"
#include "server/Server.h"
#include "server/ServerHooks.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kAssetBytes = 10u << 20;
constexpr const char* kClientId = "dunmere-dev";
constexpr const char* kAssetName = "evidence.bin";

// Breaks asset transfers off while set.
class BreakOff final : public Dunmere::Backend::IServerHooks {
 public:
  std::optional<std::size_t> BreakOffFileAfter() override {
    const std::size_t bytes = after.load();
    return bytes == 0 ? std::nullopt : std::optional<std::size_t>(bytes);
  }
  std::atomic<std::size_t> after{0};
};

struct LoopbackServer {
  LoopbackServer() : folder(fs::temp_directory_path() / ("dunmere-bench-assets-" + std::to_string(::getpid()))) {
    const fs::path files = folder / Dunmere::Backend::AssetEndpoints::kFolderName / kClientId;
    fs::create_directories(files);
    std::string bytes(kAssetBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(files / kAssetName, std::ios::binary) << bytes;
    Dunmere::Backend::Server::Options options;
    options.dataDir = folder;
    options.hooks = &hooks;
    server = std::make_unique<Dunmere::Backend::Server>(options);
    server->Start();
  }
  ~LoopbackServer() {
    server->Stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  BreakOff hooks;
  std::unique_ptr<Dunmere::Backend::Server> server;
};

LoopbackServer& Server() {
  static LoopbackServer server;
  return server;
}

std::string FileUrl() { return Server().server->Url() + "/apdrive/files/" + kClientId + "/" + kAssetName; }

// One engine with the SDK logged in on the server, and an asset client on its session.
struct Client {
  Client() {
    Pylon::SdkSettings::SetTransport(transport);
    Pylon::SdkSettings::SetRegistryKey(std::string(32, 'b'));
    Pylon::IdentitySessionParameters parameters;
    parameters.ServerUrl = Server().server->Url();
    parameters.ClientId = kClientId;
    parameters.ClientSecret = "dunmere-dev-client-secret";
    parameters.ClientVersion = "1.0";
    parameters.DistributionChannel = "Maltra";
    parameters.BuildId = "Android";
    session = Pylon::Session::Create(parameters);
    bool done = false;
    session->RegisterPlayer([&done] { done = true; }, [&done](Pylon::Session::ErrorCode) { done = true; });
    while (!done) Pylon::MainThreadQueue::Pump();
    assets = std::make_shared<Pylon::Assets>(session, true);
  }

  /// One Load of the asset; false when it failed.
  bool Load() {
    bool done = false;
    bool ok = false;
    assets->Load(
        {kAssetName},
        [&](const std::map<std::string, std::string>&) { done = ok = true; },
        [&](const std::vector<std::string>&, const std::vector<std::string>&, Pylon::Assets::ErrorCode,
            const std::string&) { done = true; });
    while (!done) Pylon::MainThreadQueue::Pump();
    return ok;
  }

  engine::Engine engine;
  std::shared_ptr<engine::net::HttpClientTransport> transport = std::make_shared<engine::net::HttpClientTransport>();
  std::shared_ptr<Pylon::Session> session;
  std::shared_ptr<Pylon::Assets> assets;
};

void BM_BareTransfer(benchmark::State& state) {
  engine::Engine engine;
  engine::net::HttpClientTransport transport;
  for (auto _ : state) {
    std::size_t received = 0;
    transport.Send(engine::net::HttpRequest{"GET", FileUrl(), {}, ""},
                   [&received](const engine::net::HttpResult& r) { received = r.response.body.size() + 1; });
    while (received == 0) transport.Poll();
    if (received != kAssetBytes + 1) state.SkipWithError("the transfer was short");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAssetBytes));
}
BENCHMARK(BM_BareTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssetDownload(benchmark::State& state) {
  Client client;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove(Pylon::Assets::Folder() / kAssetName, ec);
    state.ResumeTiming();
    if (!client.Load()) state.SkipWithError("the download failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAssetBytes));
}
BENCHMARK(BM_AssetDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResumedSecondHalf(benchmark::State& state) {
  Client client;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove(Pylon::Assets::Folder() / kAssetName, ec);
    Server().hooks.after = kAssetBytes / 2;
    const bool broke = !client.Load();
    Server().hooks.after = 0;
    if (!broke) state.SkipWithError("the first half did not break off");
    state.ResumeTiming();
    if (!client.Load()) state.SkipWithError("the resumed download failed");
  }
}
BENCHMARK(BM_ResumedSecondHalf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBounds(
      argc, argv,
      {{"download with its MD5 check / bare transfer", "BM_AssetDownload/real_time", "BM_BareTransfer/real_time", 15.0},
       {"resumed second half / whole download", "BM_ResumedSecondHalf/real_time", "BM_AssetDownload/real_time", 1.0}});
}
