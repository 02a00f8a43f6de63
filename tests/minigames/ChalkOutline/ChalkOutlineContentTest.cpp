// The content check of the authored chalk-outline level, that it names what is broken, and that
// a chalk variant without a model is logged by name when it is chosen.
#include "minigames/ChalkOutline/ChalkOutlineContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "tests/minigames/ChalkOutline/ChalkOutlineLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::ChalkOutline {
namespace {

TEST(ChalkOutlineContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  // The check returns one text per broken rule. Comparing with an empty list, rather than asking
  // whether it is empty, makes a failure print the problems themselves.
  EXPECT_EQ(CheckChalkOutlineLevel(ChalkOutlineLevelAsset), std::vector<std::string>{});
}

// This and the two helpers after it pair one edit of one asset with the text its report must
// contain; they differ only in the asset they edit, which is the level, its scene data or its shop
// set.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{ChalkOutlineLevelAsset, std::move(edit)}}, std::move(problem)};
}
Content::Testing::BrokenAsset Scene(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{ChalkOutlineSceneAsset, std::move(edit)}}, std::move(problem)};
}
Content::Testing::BrokenAsset Shop(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{ChalkOutlineShopSet, std::move(edit)}}, std::move(problem)};
}

TEST(ChalkOutlineContentTest, ABrokenLevelSceneOrShopSetIsReportedByName) {
  // Each case breaks one thing. The path of no length has two equal points, so it passes the rule
  // on the number of points and fails only on length. The floor size given as text fails while the
  // data is read, before its value can be judged.
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/CauseOfDeath"; },
            "does not load the chalk-outline scene"),
      Level("no shop set", [](auto& level) { level["inGameShopDataSet"] = engine::ordered_json::array(); },
            "no shop set for the chalk"),
      Scene("a path of one point", [](auto& scene) { scene["outline"] = {{0.0, 0.0, 1.0}}; },
            "fewer than two points"),
      Scene("a path of no length", [](auto& scene) { scene["outline"] = {{0.0, 0.0, 1.0}, {0.0, 0.0, 1.0}}; },
            "the outline path has no length"),
      Scene("a path off the floor", [](auto& scene) { scene["outline"][3] = {3.0, 0.0, 0.0}; },
            "an outline point lies off the floor"),
      Scene("a chalk that does not move", [](auto& scene) { scene["chalkMoveSpeed"] = 0; }, "chalkMoveSpeed"),
      Scene("no photo", [](auto& scene) { scene["photoWidth"] = 0; }, "the photo has no size"),
      Scene("an unreadable value", [](auto& scene) { scene["floorSize"] = "wide"; },
            "the scene data 'ChalkOutline/CrimeScene' does not read"),
      Shop("a chalk without a model", [](auto& shop) { shop["buyableObjects"][0]["objectTemplates"] = {"ChalkOutline/Chalk/Blue"}; },
           "chalk variant '10_greenChalk' has no model"),
      Shop("no gold chalk", [](auto& shop) { shop["rewardedObjects"] = engine::ordered_json::array(); },
           "lacks the green or the gold chalk"),
  };
  // The check is given the level asset in every case, even when the edit is in the scene or the
  // shop set, so it has to follow the level to both.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(ChalkOutlineLevelAsset, CheckChalkOutlineLevel, cases), "");
}

TEST(ChalkOutlineContentTest, AChalkWithoutAModelIsLoggedByNameAndLeavesNoModel) {
  Testing::ChalkOutlineLevel level;
  // The recorder listens to the session's engine, so it is declared after the level and goes
  // before it.
  engine::testing::LogRecorder log(level.session.engine);
  // Start fills in the handler pointer, which is null until then, so the test cannot go on without
  // it.
  ASSERT_TRUE(level.Start());
  // This variant has an id but an empty list of models, so even entry 0 is lacking and the message
  // has to name the chalk by its id.
  UpgradeableObject bare;
  bare.objectID = "10_greenChalk";
  level.handler->ChangeChalk(bare);
  EXPECT_EQ(level.handler->SpawnedObject(), nullptr);
  EXPECT_TRUE(log.Contains("ChalkOutline: the level 'chalk_outline_01' has no model of the chalk '10_greenChalk', entry 0"))
     ;
  // The line still takes the variant's colour.
  EXPECT_EQ(level.handler->texture->color, ChalkOutlineMiniGameHandler::kGreenLine);
  // The other way to lack a model: the list has an entry, but no model is found under that name.
  // The message therefore names the model instead of the chalk.
  UpgradeableObject gone;
  gone.objectTemplates = {"ChalkOutline/Chalk/Blue"};
  level.handler->ChangeChalk(gone);
  EXPECT_TRUE(log.Contains("the chalk model 'ChalkOutline/Chalk/Blue' is not there"));
}

}  // namespace
}  // namespace Corvane::MiniGames::ChalkOutline
