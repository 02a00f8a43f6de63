// Start-up cost. From process start to the main scene up, `dunmere --until-ready` on what an
// earlier run left (loading scene, framework composed and started against stand-ins that answer
// at once, the main scene's load, the fade; its output to /dev/null) against a process that runs
// the same number of frames of an empty scene, measured side by side in one run: the ratio must
// stay at or below 2. The same comparison in process (a new engine to the main scene, against a
// new engine running the frames of an empty scene) is reported too; there the fixed costs of the
// framework weigh more, since nothing of the process start is shared.
//
//   bench_startup                      the benchmarks; exits 1 when the process ratio is above 2
//   bench_startup --empty-frames N     (internal) the empty-scene process
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 2.0;

std::filesystem::path SelfPath() { return std::filesystem::read_symlink("/proc/self/exe"); }
std::filesystem::path DunmerePath() { return SelfPath().parent_path().parent_path() / "app" / "dunmere"; }

// The runs keep their data in a folder of the benchmark's, never the user's.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunmere-bench-startup-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~DataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const DataFolder& BenchData() {
  static const DataFolder folder;
  return folder;
}

// Each timed run starts from a copy of what the first run left: a later start after one session.
// Left to grow, every run would start with one more session's unflushed events saved than the
// last, and the figure would depend on the number of runs.
const DataFolder& RunData() {
  static const DataFolder folder;
  return folder;
}

bool ResetRunData() {
  if (RunData().Path().empty()) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(RunData().Path(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
    if (ec) return false;
  }
  if (ec) return false;
  std::filesystem::copy(BenchData().Path(), RunData().Path(), std::filesystem::copy_options::recursive, ec);
  return !ec;
}

void RunEmptyScene(std::int64_t frames) {
  engine::Engine engine;
  engine::SceneManager::AddScene("Scenes/Empty", [](engine::Scene) { engine::GameObject::Create("Root"); });
  engine::SceneManager::Boot();
  engine.RunFrames(static_cast<int>(frames));
}

/// Wall time of one process run, output to /dev/null; negative when it failed.
double TimeProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

/// The frame at which `dunmere --until-ready` reports the main scene up; -1 when it does not.
std::int64_t DunmereReadyFrame() {
  if (BenchData().Path().empty()) return -1;
  const std::string command = DunmerePath().string() + " --until-ready --data-dir '" + BenchData().Path() + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1;
  std::int64_t frame = -1;
  char line[1024];
  while (std::fgets(line, sizeof line, out)) {
    long long f = 0;
    if (std::string(line).find("ready main scene up") != std::string::npos && std::sscanf(line, "[frame %lld", &f) == 1) {
      frame = f;
    }
  }
  return pclose(out) == 0 ? frame : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

bool g_processRatioTooHigh = false;

void BM_ProcessStartToMainScene(benchmark::State& state) {
  const std::int64_t frames = DunmereReadyFrame();
  if (frames < 0) {
    state.SkipWithError("dunmere did not report the main scene up");
    return;
  }
  const std::vector<std::string> dunmere = {DunmerePath().string(), "--until-ready", "--data-dir", RunData().Path()};
  const std::vector<std::string> empty = {SelfPath().string(), "--empty-frames", std::to_string(frames)};
  std::vector<double> startUp;
  std::vector<double> baseline;
  for (auto _ : state) {
    if (!ResetRunData()) {
      state.SkipWithError("the run's data folder could not be prepared");
      return;
    }
    // Alternated, so both see the same machine.
    const double a = TimeProcess(dunmere);
    const double b = TimeProcess(empty);
    if (a < 0 || b < 0) {
      state.SkipWithError("a process failed");
      return;
    }
    startUp.push_back(a);
    baseline.push_back(b);
  }
  const double ratio = Median(startUp) / Median(baseline);
  g_processRatioTooHigh = ratio > kMaxRatio;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["dunmere_us"] = Median(startUp) * 1e6;
  state.counters["empty_us"] = Median(baseline) * 1e6;
  state.counters["ratio"] = ratio;
}
BENCHMARK(BM_ProcessStartToMainScene)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_InProcessToMainScene(benchmark::State& state) {
  std::int64_t frames = 0;
  std::vector<double> startUp;
  std::vector<double> baseline;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      engine::Engine engine;
      Corvane::Content::RegisterContent(engine);
      engine::SceneManager::Boot();
      while (!Corvane::Content::MainSceneIsUp()) engine.Step();
      frames = engine.GetClock().frameCount;
    }
    const auto t1 = Clock::now();
    RunEmptyScene(frames);
    const auto t2 = Clock::now();
    startUp.push_back(std::chrono::duration<double>(t1 - t0).count());
    baseline.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["startup_us"] = Median(startUp) * 1e6;
  state.counters["empty_us"] = Median(baseline) * 1e6;
  state.counters["ratio"] = Median(startUp) / Median(baseline);
}
BENCHMARK(BM_InProcessToMainScene)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--empty-frames") {
    RunEmptyScene(std::atoll(argv[2]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_processRatioTooHigh) {
    std::fprintf(stderr, "bench_startup: dunmere took more than %.0fx the empty scene's time\n", kMaxRatio);
    return 1;
  }
  return 0;
}
