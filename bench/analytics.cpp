// The analytics facade's cost per level event (a start and an end, through the progression,
// event and crash sinks and the backend service) against one recorder call in the same run; and
// one flush of 1,000 queued events (gzip and post over loopback to the stand-in backend, which
// inflates, checks the token and stores them) against a bare round trip to the same server.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClientTransport.h"
#include "framework/analytics/AnalyticsAppWrapper.h"
#include "framework/analytics/AnalyticsSdks.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/analytics/TeskAnalytics.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Player.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/Session.h"
#include "server/Server.h"

namespace {

using Corvane::Framework::Analytics::AnalyticsSdks;
using Corvane::Framework::Analytics::GameEvent;

// The yardstick for the level-event bound: one record stored directly, with no facade or service
// in between.
void BM_RecorderCall(benchmark::State& state) {
  engine::Engine engine;
  auto& sdks = AnalyticsSdks::Current();
  for (auto _ : state) {
    sdks.Record({"events", "event", "custom_level_start", {{"progression01", "\"level_index_1\""}}, {}});
    // Records pile up with each call, so they are dropped at 10,000 with the clock stopped;
    // neither their growth nor the clearing weighs on the result.
    if (sdks.Records().size() >= 10000) {
      state.PauseTiming();
      AnalyticsSdks::Current().ClearRecords();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecorderCall);

void BM_LevelEventThroughAllSinks(benchmark::State& state) {
  engine::Engine engine;
  Corvane::Framework::Analytics::AnalyticsAppWrapper app;
  auto appLoad = app.LoadInitAsync();
  auto backend = std::make_shared<Corvane::Framework::TeskPylon::PylonAnalyticsService>();
  auto backendLoad = backend->LoadInitAsync();
  Corvane::Framework::Analytics::TeskAnalytics facade;
  // The facade is given its settings, the backend service and the day tracker before its own load
  // starts.
  facade.Use(std::make_shared<Corvane::Framework::Analytics::AnalyticsSettings>(), backend,
             std::make_shared<Corvane::Framework::Analytics::ReachLevel::DayIndexTracker>());
  auto load = facade.LoadInitAsync();
  // One iteration is a whole level, a start and an end, so the ratio sets two events through the
  // facade against a single recorder call.
  for (auto _ : state) {
    auto start = std::make_shared<GameEvent>(1, "dna_match");
    start->ProgressionType = "First";
    start->Progression01 = "level_index_1";
    start->Progression02 = "level_id_dna_match";
    facade.OnGameStarted(start);
    auto end = std::make_shared<GameEvent>(1, "dna_match");
    end->ProgressionType = "Success";
    end->Progression01 = "level_index_1";
    end->Progression02 = "level_id_dna_match";
    facade.OnGamePlayed(end);
    // Both the facade and the recorder are emptied here, off the clock, so a long run measures the
    // same work as a short one.
    if (AnalyticsSdks::Current().Records().size() >= 10000) {
      state.PauseTiming();
      facade.Clear();
      AnalyticsSdks::Current().ClearRecords();
      state.ResumeTiming();
    }
  }
  // Two events per iteration, shown as a total and not as a rate: 500 iterations print 1,000.
  state.counters["events"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelEventThroughAllSinks);

// A backend server on a temporary data folder of its own. The process id in the folder's name
// keeps two bench programs running at once from sharing data.
struct LoopbackServer {
  LoopbackServer()
      : folder(std::filesystem::temp_directory_path() / ("dunmere-bench-analytics-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    Dunmere::Backend::Server::Options options;
    options.dataDir = folder;
    server = std::make_unique<Dunmere::Backend::Server>(options);
    server->Start();
  }
  ~LoopbackServer() {
    // The server stops before its folder is removed. The removal takes an error code, so a failure
    // there does not throw out of the destructor.
    server->Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<Dunmere::Backend::Server> server;
};

// Started by the first call and kept until the program exits, so both network benchmarks talk to
// the same server, and a run that filters them out never starts one.
LoopbackServer& Server() {
  static LoopbackServer server;
  return server;
}

// Sends a request and polls without sleeping until its callback has run. The callback writes to a
// local of the iteration, which stays valid because the loop cannot end before it.
void BM_BareRoundTrip(benchmark::State& state) {
  engine::Engine engine;
  engine::net::HttpClientTransport transport;
  for (auto _ : state) {
    bool done = false;
    transport.Send(engine::net::HttpRequest{"GET", Server().server->Url() + "/", {}, ""},
                   [&done](const engine::net::HttpResult&) { done = true; });
    while (!done) transport.Poll();
  }
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMicrosecond);

// Registers a player with the loopback server first, then measures only posting the events. The
// transport and registry key are set before the session is created.
void BM_Flush1000Events(benchmark::State& state) {
  engine::Engine engine;
  auto transport = std::make_shared<engine::net::HttpClientTransport>();
  Pylon::SdkSettings::SetTransport(transport);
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
  // The answer arrives through the main-thread queue, so pumping it is what sets one of the two
  // flags and ends the wait.
  session->RegisterPlayer([&registered] { registered = true; }, [&failed](Pylon::Session::ErrorCode) { failed = true; });
  while (!registered && !failed) Pylon::MainThreadQueue::Pump();
  if (failed) {
    state.SkipWithError("the register failed");
    return;
  }
  Pylon::AnalyticsClient::Context context;
  // A borrowed pointer: the shared transport is declared before the client and so outlives it.
  context.transport = transport.get();
  Pylon::SdkRequest request;
  request.Service = "hoarder";
  request.Version = "2";
  request.Endpoint = "events/player";
  context.url = request.Url(parameters);
  // The token, player id and app environment are handed over as functions that ask the session
  // when called; each holds a share of the session, which keeps it alive.
  context.accessToken = [session] { return session->GetAccessTokenString(); };
  context.playerId = [session] { return session->GetCurrentPlayer()->GetPlayerId(); };
  context.appEnv = [session] { return session->GetEncodedAppEnv(); };
  bool posted = false;
  // Success is read from the client's log text and must match exactly. If that wording changes, or
  // another line follows it, posted is false and the benchmark reports a refusal.
  context.log = [&posted](const std::string& line) { posted = line == "Successfully posted events"; };
  Pylon::AnalyticsClient client(std::move(context));
  const engine::ordered_json parameters1{{"progression01", "\"level_index_1\""}, {"up.is_new_user", "1"}};
  for (auto _ : state) {
    // Queueing the 1,000 events is kept off the clock, and posted is reset so that an earlier
    // round's success cannot pass for this one's.
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) client.Log("custom_level_start", parameters1);
    posted = false;
    state.ResumeTiming();
    // The timed part runs from the flush until no post is in flight; the polling is what moves the
    // post along.
    client.Flush();
    while (client.PostInFlight()) transport->Poll();
    // An error here also makes the whole program exit with 1, since the recorder notes a failed
    // benchmark.
    if (!posted) state.SkipWithError("the post was refused");
  }
}
BENCHMARK(BM_Flush1000Events)->Unit(benchmark::kMillisecond);

}  // namespace

// The bounds compare seconds per iteration, so the different display units do not matter: with a
// round trip of 100 microseconds, a flush may take up to 80 milliseconds. The names must match the
// registered benchmarks, because a bound whose name is not found is passed over without a message.
int main(int argc, char** argv) {
  return bench::RunWithBounds(
      argc, argv,
      {{"level event through every sink / one recorder call", "BM_LevelEventThroughAllSinks", "BM_RecorderCall",
        1500.0},
       {"flush of 1,000 events / bare round trip", "BM_Flush1000Events", "BM_BareRoundTrip", 800.0}});
}
