// Any remote level-set text gives the authored fallback set or a choice among the authored
// pool: each level at most once, in the text's order, the set id naming exactly those levels.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "template/core/levels/DynamicLevelSetup.h"

namespace {

using namespace Corvane::LevelSystem;

std::shared_ptr<BaseLevel> Level(std::string id, bool canRepeat) {
  auto level = std::make_shared<BaseLevel>();
  level->id = std::move(id);
  level->canRepeat = canRepeat;
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One engine for the run: the log lines go to its console, which keeps only the newest.
  static engine::Engine engine;
  static const auto pool = std::vector<std::shared_ptr<BaseLevel>>{Level("autopsy", false), Level("dna", true),
                                                                   Level("lineup", true), Level("a-b", false)};
  const std::string text(reinterpret_cast<const char*>(data), size);

  DynamicLevelSetup setup;
  setup.levelPool = pool;
  auto fallback = std::make_shared<LevelSet>();
  fallback->data.SetID("fallback");
  fallback->AddLevel(pool[0]);
  setup.fallbackList = fallback;
  setup.SetLevelSetupJson(text);

  const LevelSetData* set = setup.LevelSet();
  if (!set || set->Levels().empty()) std::abort();
  if (set == &fallback->data) return 0;

  std::set<const BaseLevel*> seen;
  std::string expectedId = "generated_";
  for (const auto& level : set->Levels()) {
    bool inPool = false;
    for (const auto& authored : pool) inPool = inPool || authored == level;
    if (!inPool || !seen.insert(level.get()).second) std::abort();
    if (seen.size() > 1) expectedId += "-";
    expectedId += level->ID();
  }
  if (set->ID() != expectedId) std::abort();

  // The reader without JSON never fails either.
  (void)DynamicLevelSetup::Deserialize(text);
  return 0;
}
