// Preference store: a Save of 1,000 keys (serialise, write, fsync, rename, fsync of the
// folder) and a cold read of them by a new engine over the same folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks use the same folder path, one after the other, and each removes it when done.
// The first keeps one engine and times repeated saves; the second saves once, then times a new
// engine and its first read in every round.
constexpr int kKeys = 1000;

fs::path Folder() {
  auto dir = fs::temp_directory_path() / ("dunmere-bench-prefs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Goes through the static Preferences calls and is handed no engine, so callers create one first.
void Fill() {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "Game.Key" + std::to_string(i);
    // Three value kinds in turn: key 3 is the int 23757, key 4 a float near 0.4, key 5 a small
    // JSON string.
    switch (i % 3) {
      case 0: engine::Preferences::SetInt(key, i * 7919); break;
      case 1: engine::Preferences::SetFloat(key, static_cast<float>(i) * 0.1f); break;
      default: engine::Preferences::SetString(key, "{\"level\":" + std::to_string(i) + ",\"done\":true}"); break;
    }
  }
}

void BM_Save1000Keys(benchmark::State& state) {
  const auto dir = Folder();
  {
    engine::Engine e(engine::Engine::Options{dir});
    Fill();
    int n = 0;
    for (auto _ : state) {
      engine::Preferences::SetInt("Game.Key0", ++n);  // something to write
      engine::Preferences::Save();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(dir / engine::PreferenceStore::kFileName));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Save1000Keys)->Unit(benchmark::kMillisecond);

void BM_ColdRead1000Keys(benchmark::State& state) {
  const auto dir = Folder();
  {
    // This engine is gone before the timed loop, so the values read there come from the file.
    engine::Engine e(engine::Engine::Options{dir});
    Fill();
    engine::Preferences::Save();
  }
  for (auto _ : state) {
    // Building and destroying the engine is part of the time measured.
    engine::Engine e(engine::Engine::Options{dir});
    benchmark::DoNotOptimize(engine::Preferences::GetString("Game.Key999"));
    if (e.Get<engine::PreferenceStore>().Entries().size() != kKeys) state.SkipWithError("lost keys");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ColdRead1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
