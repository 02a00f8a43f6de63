// The content check of the authored corpse make-up level, and that it names what is broken.
#include "minigames/CorpseMakeup/CorpseMakeupContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::CorpseMakeup {
namespace {

// Checks the shipped assets twice: the content check must list no problem, and the scene's own
// numbers must give the lipstick a resting place that does not paint by itself.
TEST(CorpseMakeupContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCorpseMakeupLevel(CorpseMakeupLevelAsset), std::vector<std::string>{});
  // Resting where it starts, the lipstick paints none of the lips.
  const auto scene = LoadScene();
  ASSERT_NE(scene, nullptr);
  // Any overlap here would add lip coverage before the player has moved the lipstick.
  EXPECT_EQ(LipFractionUnder(*scene, scene->lipstick.start, scene->lipstick.radius), 0.0f);
  // A brush of radius 1 on the lips' centre covers them whole, so the zero above comes from where
  // the lipstick rests and not from a measure that finds no lips anywhere.
  EXPECT_EQ(LipFractionUnder(*scene, scene->lipCenter, 1.0f), 1.0f);
}

using Edit = std::function<void(engine::ordered_json&)>;

// Pairs one edit of the level's JSON with the problem text that the check has to give for it.
Content::Testing::BrokenAsset Level(std::string name, Edit edit, std::string problem) {
  return {std::move(name), {{CorpseMakeupLevelAsset, std::move(edit)}}, std::move(problem)};
}
Content::Testing::BrokenAsset Scene(std::string name, Edit edit, std::string problem) {
  return {std::move(name), {{CorpseMakeupSceneAsset, std::move(edit)}}, std::move(problem)};
}
// Takes the asset's name as well, because the level has two shop sets, one for the lipsticks and
// one for the sponges, while the level and the scene are one asset each.
Content::Testing::BrokenAsset Shop(std::string name, const char* set, Edit edit, std::string problem) {
  return {std::move(name), {{set, std::move(edit)}}, std::move(problem)};
}

// Each case makes one thing wrong in otherwise shipped data, so the expected text can be traced to
// that edit. The two ratio cases, 1.2 and 1.01, both lie above the upper bound of 1, the second
// only just.
TEST(CorpseMakeupContentTest, ABrokenLevelSceneOrShopSetIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/ChalkOutline"; },
            "does not load the corpse make-up scene"),
      Level("one shop set", [](auto& level) { level["inGameShopDataSet"] = {"Shop/Lipsticks"}; },
            "no shop set 1 for the foundation"),
      Scene("a lip ratio above 1", [](auto& scene) { scene["lipstick"]["higherRatio"] = 1.2; },
            "a ratio of the lipstick lies outside 0 to 1"),
      Scene("a face ratio above 1", [](auto& scene) { scene["foundation"]["higherRatio"] = 1.01; },
            "a ratio of the foundation lies outside 0 to 1"),
      Scene("a lipstick resting on the lips", [](auto& scene) {
              // Place and radius are set together, so the overlap with the lips does not hang on
              // the shipped brush size.
              scene["lipstick"]["start"] = {0.0, -0.1};
              scene["lipstick"]["radius"] = 0.1;
            },
            "the resting lipstick paints the lips to their ratio"),
      Scene("a sponge off the head", [](auto& scene) { scene["foundation"]["start"] = {0.5, 0.0}; },
            "the foundation starts off the head"),
      Scene("a brush of no size", [](auto& scene) { scene["foundation"]["radius"] = 0.0; },
            "the foundation paints nothing"),
      Scene("no lip texels", [](auto& scene) { scene["lipTexels"] = 0; }, "the lips cannot be painted"),
      Scene("an unreadable value", [](auto& scene) { scene["faceSize"] = "wide"; },
            "the scene data 'CorpseMakeup/Morgue' does not read"),
      Shop("a lipstick without a model", "Shop/Lipsticks",
           [](auto& shop) { shop["buyableObjects"][0]["objectTemplates"] = {"CorpseMakeup/Lipstick/Gold"}; },
           "lipstick variant '1_lipstickUnlockable' has no model"),
      Shop("no rewarded sponge", "Shop/Foundations", [](auto& shop) { shop["rewardedObjects"] = engine::ordered_json::array(); },
           "the foundation shop set lacks '1_foundationRewarded'"),
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CorpseMakeupLevelAsset, CheckCorpseMakeupLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::CorpseMakeup
