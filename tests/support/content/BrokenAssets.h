#pragma once
// The one way a content test breaks authored data case by case: each case edits some assets of a
// fresh game, then the level's content check must name the problem.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"

namespace Corvane::Content::Testing {

struct BrokenAsset {
  /// What is broken, for the failure message.
  std::string name;
  /// Each asset it edits, with the edit.
  std::vector<std::pair<std::string, std::function<void(engine::ordered_json&)>>> edits;
  /// A text the check's problems must contain.
  std::string problem;
};

/// One line per case whose problem `check` (run on `levelAsset` after the content is registered)
/// did not report, with what it reported instead; empty when every broken asset was reported.
inline std::string UnreportedBrokenAssets(
    const std::string& levelAsset, const std::function<std::vector<std::string>(std::string_view)>& check,
    const std::vector<BrokenAsset>& cases) {
  std::string unreported;
  for (const BrokenAsset& c : cases) {
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    for (const auto& [asset, edit] : c.edits) {
      auto json = engine::Resources::LoadJson(asset);
      if (!json) {
        unreported += c.name + ": no asset '" + asset + "' to break\n";
        continue;
      }
      edit(*json);
      engine::Resources::RegisterAsset(asset, *json);
    }
    RegisterContent(engine);
    std::string found;
    for (const std::string& problem : check(levelAsset)) found += problem + "\n";
    if (found.find(c.problem) == std::string::npos) {
      unreported += c.name + ": '" + c.problem + "' not reported; the check said:\n" + found;
    }
  }
  return unreported;
}

}  // namespace Corvane::Content::Testing
