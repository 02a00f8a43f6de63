// The content check of the authored footprints level, and that it names what is broken.
#include "minigames/FollowFootprints/FollowFootprintsContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::FollowFootprints {
namespace {

// Registration comes first so that the check can find the level by its asset name. The expected
// value is an empty problem list, and a failure prints whatever problems the check returned.
TEST(FollowFootprintsContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckFollowFootprintsLevel(LevelAsset), std::vector<std::string>{});
}

// Wraps an edit of the scene asset, which most cases below need. The case that points the level at
// another scene edits the level asset, so it is written out in full.
Content::Testing::BrokenAsset Scene(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{SceneAsset, std::move(edit)}}, std::move(problem)};
}

// Each case breaks one rule and names the text that must be reported for it. Cases that edit a
// target or footprint by index rely on the authored order: target 0 is 'Knife', target 1 is 'Body'
// and footprint 0 is 'Print1'.
TEST(FollowFootprintsContentTest, ABrokenLevelOrSceneIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      {"another scene", {{LevelAsset, [](auto& level) { level["scene"] = "Scenes/FindClues"; }}}, "footprints scene"},
      // The unfinished script relies on this: untouched, the level is not won.
      Scene("every target in the opening fan",
            [](auto& scene) {
              // Taken by reference so the edit reaches the scene data. All targets land on one
              // point two units along +z, inside the fan the detective starts with.
              for (auto& target : scene["targets"]) target["position"] = {0.0, 0.0, 2.0};
            },
            "the opening fan finds every target"),
      Scene("a fan of one ray", [](auto& scene) { scene["walker"]["rayCount"] = 1; }, "at least two rays"),
      Scene("rays of no length", [](auto& scene) { scene["walker"]["footprintGaze"] = 0; }, "reach nowhere"),
      Scene("a walk that does not move", [](auto& scene) { scene["walker"]["walkSpeedMultiplier"] = 0; },
            "a joystick step does not move the detective"),
      Scene("a target of another kind", [](auto& scene) { scene["targets"][1]["type"] = "Weapon"; },
            "target 'Body' is neither a body nor a hint"),
      Scene("a target above the rays", [](auto& scene) { scene["targets"][0]["position"] = {3.5, 1.0, 0.0}; },
            "target 'Knife' lies off the height the sight rays run at"),
      Scene("two targets of one name", [](auto& scene) { scene["targets"][2]["name"] = "Knife"; },
            "target 'Knife' has no name of its own"),
      Scene("no targets", [](auto& scene) { scene["targets"] = engine::ordered_json::array(); }, "no targets"),
      Scene("a footprint under the floor", [](auto& scene) { scene["footprints"][0]["position"] = {0.5, -0.2, 0.1}; },
            "footprint 'Print1' lies off the height the sight rays run at"),
      Scene("a vector of the wrong length", [](auto& scene) { scene["walker"]["position"] = {0, 0}; },
            "the scene data 'FollowFootprints/Scene' does not read: 'walker.position'"),
  };
  // The check is always given the level, even where the scene is what was edited, so it must
  // follow the level to its scene. An empty string means that no case went unreported.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LevelAsset, CheckFollowFootprintsLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::FollowFootprints
