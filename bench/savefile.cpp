// "Save.dat" against the preference store on the same work: 1,000 keys (ints and floats)
// written (serialise, write, fsync, rename, fsync of the folder) and read back from the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "template/core/save/SaveService.h"

namespace {

namespace fs = std::filesystem;
using Corvane::SaveSystem::SaveService;

// Both benchmarks fill a store with the same keys and values in a folder of their own, then time
// rounds that change one key, write the file and read it back. Each reports the file's size as
// "bytes", so the two formats can be compared as well as the times. The folder is deleted at the
// end.
constexpr int kKeys = 1000;

fs::path Folder(const char* name) {
  auto dir = fs::temp_directory_path() / ("dunmere-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
  // The process id can be reused, so a folder left by an earlier run is emptied first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Key(int i) { return "Tesk.BenchService.Key" + std::to_string(i); }

void BM_SaveFileWriteAndRead1000Keys(benchmark::State& state) {
  const auto dir = Folder("savefile");
  {
    // The inner block destroys the engine before its folder is removed.
    engine::Engine e(engine::Engine::Options{dir});
    SaveService::Read();
    for (int i = 0; i < kKeys; ++i) {
      // Even keys hold ints, odd ones floats: key 998 gets 7903162, key 3 about 0.3.
      if (i % 2 == 0) SaveService::SetInt(Key(i), i * 7919);
      else SaveService::SetFloat(Key(i), static_cast<float>(i) * 0.1f);
    }
    std::int32_t n = 0;
    for (auto _ : state) {
      // Overwrites an existing key, so each round has a new value to write while the count stays
      // at kKeys.
      SaveService::SetInt(Key(0), ++n);
      SaveService::Write();
      SaveService::Read();
      benchmark::DoNotOptimize(SaveService::GetInt(Key(0), 0));
    }
    if (SaveService::Data().size() != kKeys) state.SkipWithError("the file did not read back");
    state.counters["bytes"] = static_cast<double>(fs::file_size(SaveService::SaveFullPath()));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveFileWriteAndRead1000Keys)->Unit(benchmark::kMillisecond);

void BM_PreferencesWriteAndRead1000Keys(benchmark::State& state) {
  const auto dir = Folder("prefs");
  {
    engine::Engine e(engine::Engine::Options{dir});
    auto& store = e.Get<engine::PreferenceStore>();
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2 == 0) store.SetInt(Key(i), i * 7919);
      else store.SetFloat(Key(i), static_cast<float>(i) * 0.1f);
    }
    int n = 0;
    for (auto _ : state) {
      store.SetInt(Key(0), ++n);
      store.Save();
      // The store that wrote still holds the values in memory, so a fresh one is needed to measure
      // reading the file.
      engine::PreferenceStore reader(e);  // reads the file at its first access
      benchmark::DoNotOptimize(reader.GetInt(Key(0), 0));
      if (reader.Entries().size() != kKeys) state.SkipWithError("the file did not read back");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.FilePath()));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PreferencesWriteAndRead1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
