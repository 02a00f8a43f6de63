// The content check of the authored dusting level, and that it names what is broken.
#include "minigames/WeaponFingerprint/WeaponFingerprintContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::WeaponFingerprint {
namespace {

// The check returns its problems as a list of texts, so comparing it with an empty vector, and not
// just testing its size, makes a failing run print each problem. The content is registered on the
// engine first, and that engine stays alive while the check runs.
TEST(WeaponFingerprintContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckWeaponFingerprintLevel(WeaponFingerprintLevelAsset), std::vector<std::string>{});
}

// Makes a case out of one edit to the level asset's JSON and the text of the problem it has to
// cause.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{WeaponFingerprintLevelAsset, std::move(edit)}}, std::move(problem)};
}
// The same for the scene asset; the level asset stays as authored.
Content::Testing::BrokenAsset Scene(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{WeaponFingerprintSceneAsset, std::move(edit)}}, std::move(problem)};
}

// Each case breaks a single thing, so a problem reported can be traced to its one edit.
TEST(WeaponFingerprintContentTest, ABrokenLevelOrSceneIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/ChalkOutline"; }, "does not load the dusting scene"),
      Level("no weapon", [](auto& level) { level["weaponControllerPrefab"] = "WeaponGone"; }, "the weapon 'WeaponGone'"),
      Scene("no rest point", [](auto& scene) { scene["idlePositions"] = engine::ordered_json::array(); }, "no rest point"),
      Scene("no dust", [](auto& scene) { scene["dustParticles"] = ""; }, "no dust particle system"),
      Scene("a print on no side", [](auto& scene) { scene["prints"][0]["side"] = 7; }, "'PrintGrip' lies on no side"),
      Scene("a print never found", [](auto& scene) { scene["prints"][0]["targetRatio"] = 1.5; }, "'PrintGrip' has a threshold"),
      Scene("no bag path", [](auto& scene) { scene["bagPath"] = engine::ordered_json::array(); }, "the bag has no path"),
  };
  // The check is given the level asset for the scene cases too, so a broken scene has to be
  // noticed by way of its level.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(WeaponFingerprintLevelAsset, CheckWeaponFingerprintLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::WeaponFingerprint
