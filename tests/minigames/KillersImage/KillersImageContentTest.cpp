// The content check of the authored eye level, and that it names what is broken.
#include "minigames/KillersImage/KillersImageContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::KillersImage {
namespace {

TEST(KillersImageContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckKillersImageLevel(LevelAsset), std::vector<std::string>{});
}

Content::Testing::BrokenAsset Scene(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{SceneAsset, std::move(edit)}}, std::move(problem)};
}

TEST(KillersImageContentTest, ABrokenLevelOrSceneIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      {"another scene", {{LevelAsset, [](auto& level) { level["scene"] = "Scenes/FindClues"; }}}, "eye scene"},
      {"no scene data", {{SceneAsset, [](auto& scene) { scene["surfaces"] = "none"; }}}, "does not read"},
      // The unfinished script relies on this: the beam as it leaves does not win the level.
      Scene("the target straight ahead", [](auto& scene) { scene["target"]["position"] = {0.0, 0.0, -0.5}; },
            "the beam reaches the target before any slide"),
      // Without the lens no aim gets back onto the far wall.
      Scene("no lens", [](auto& scene) { scene["surfaces"].erase(1); },
            "no slide aims the beam onto the target within the laser's bounces"),
      Scene("too few bounces", [](auto& scene) { scene["laser"]["bounceCount"] = 2; },
            "no slide aims the beam onto the target within the laser's bounces"),
      // Each leg is cast one unit: a lens farther back is out of reach.
      Scene("a lens beyond a cast", [](auto& scene) { scene["surfaces"][1]["position"] = {0.15, 0.0, 0.5}; },
            "no slide aims the beam onto the target"),
      Scene("no bounce", [](auto& scene) { scene["laser"]["bounceCount"] = 0; }, "the laser has no bounce"),
      Scene("no closing segment", [](auto& scene) { scene["laser"]["lastRayLength"] = 0; },
            "a beam that hits nothing draws nothing"),
      Scene("no aim", [](auto& scene) { scene["laser"]["aimRange"] = 0; }, "a slide does not aim the laser"),
      Scene("no slide", [](auto& scene) { scene["maxSlideDelta"] = 0; }, "no slide reaches full aim"),
      Scene("an instant ring", [](auto& scene) { scene["target"]["completionTime"] = 0; },
            "the target's ring has no fill time"),
      Scene("a flat surface", [](auto& scene) { scene["surfaces"][0]["size"] = {0.68, 0.6, 0.0}; },
            "surface 'Retina' has no size"),
      Scene("two surfaces of one name", [](auto& scene) { scene["surfaces"][1]["name"] = "Retina"; },
            "surface 'Retina' has no name of its own"),
      Scene("a floater of no size", [](auto& scene) { scene["floaters"][0]["radius"] = 0; }, "a floater has no size"),
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LevelAsset, CheckKillersImageLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::KillersImage
