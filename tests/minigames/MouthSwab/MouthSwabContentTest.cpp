// The content check of the authored mouth swab level, and that it names what is broken.
#include "minigames/MouthSwab/MouthSwabContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::MouthSwab {
namespace {

// Comparing with an empty list, instead of checking a flag, makes a failure print each problem the
// check found.
TEST(MouthSwabContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckMouthSwabLevel(MouthSwabLevelAsset), std::vector<std::string>{});
}

// Builds a case that edits the level asset alone. The problem is the text the check is expected to
// report for that edit.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{MouthSwabLevelAsset, std::move(edit)}}, std::move(problem)};
}
// Builds a case that edits the shared zones asset and leaves the level as authored. The check is
// still run on the level, so it has to follow the level's zones to find the damage.
Content::Testing::BrokenAsset Zones(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{MouthSwabZonesAsset, std::move(edit)}}, std::move(problem)};
}

// Each case breaks one rule and names the message expected for it. Zones are edited by index but
// reported by name, while patches are reported by their index from 0: editing patches[1] of
// zones[0] must give "the patch 1 of the zone 'Palate'". Reordering the authored zones therefore
// breaks these expectations. The target of 100 marks the limit of the ratio rule, as a target has
// to be exceeded and not just reached.
TEST(MouthSwabContentTest, ABrokenLevelOrZoneIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("no zones", [](auto& level) { level["mouthSalivaControllers"] = engine::ordered_json::array(); },
            "the level has no zones"),
      Level("an unknown zone", [](auto& level) { level["mouthSalivaControllers"] = {"MouthSwab/Zone/Nose"}; },
            "no zone 'MouthSwab/Zone/Nose'"),
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/AutopsyReport"; },
            "the level does not load the mouth swab scene"),
      Zones("a zone without patches", [](auto& zones) { zones["zones"][1]["patches"] = engine::ordered_json::array(); },
            "the zone 'Cheek' has no patches"),
      Zones("a zone without a camera", [](auto& zones) { zones["zones"][0]["camera"] = nullptr; },
            "the zone 'Palate' has no virtual camera"),
      Zones("a patch without a renderer", [](auto& zones) { zones["zones"][0]["patches"][1]["renderer"] = false; },
            "the patch 1 of the zone 'Palate' has no renderer"),
      Zones("a patch without a mesh collider", [](auto& zones) { zones["zones"][1]["patches"][0]["collider"] = false; },
            "the patch 0 of the zone 'Cheek' has no mesh collider"),
      Zones("a target no wipe exceeds", [](auto& zones) { zones["zones"][1]["patches"][0]["targetSalivaRatio"] = 100; },
            "the patch 0 of the zone 'Cheek' has a target it cannot exceed"),
  };
  // The helper returns text, and an empty result means that no case went unreported.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(MouthSwabLevelAsset, CheckMouthSwabLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::MouthSwab
