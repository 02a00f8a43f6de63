// The content check of the authored morgue level, and that it names what is broken.
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "template/core/levels/BaseLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

// The result is compared with an empty list instead of being tested for emptiness, so a failure
// prints the problems found.
TEST(CauseOfDeathContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  // The check finds the level by its asset name, so the content has to be registered first.
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCauseOfDeathLevel(CauseOfDeathLevelAsset), std::vector<std::string>{});
}

// Each case breaks the level or the room data of a fresh game.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  // The edit is tied to the level asset alone, and `problem` is the text the check has to report
  // for it. `name` tells the cases apart when one goes unreported.
  return {std::move(name), {{CauseOfDeathLevelAsset, std::move(edit)}}, std::move(problem)};
}
// The edit goes to the room data, while the check is still started from the level asset. These
// cases therefore also prove that the check follows the level into its room.
Content::Testing::BrokenAsset Room(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{CauseOfDeathRoomAsset, std::move(edit)}}, std::move(problem)};
}

// Each edit breaks one thing and leaves the rest as authored. The unknown mark replaces the second
// entry, for instance, so the list stays long enough and only the name is wrong. `marks[1]` holds
// the only correct choice, so clearing it leaves none. The vector of three numbers fails while the
// room is being read, so its message gives the path and the count.
TEST(CauseOfDeathContentTest, ABrokenLevelOrRoomIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("one mark", [](auto& level) { level["hintPFList"] = {"CauseOfDeath/Mark/Bruise"}; }, "fewer than two marks"),
      Level("an unknown mark", [](auto& level) { level["hintPFList"][1] = "CauseOfDeath/Mark/Tattoo"; },
            "no mark 'CauseOfDeath/Mark/Tattoo'"),
      Room("no correct answer", [](auto& room) { room["marks"][1]["correctChoice"] = false; }, "no mark is a correct choice"),
      Room("a mark out of the lamp's reach", [](auto& room) { room["marks"][0]["position"] = {0.5, 0.6, 0}; },
           "the lamp's ray cannot reach mark 'CauseOfDeath/Mark/Bruise'"),
      Room("a mark outside the lamp's bounds", [](auto& room) { room["marks"][2]["position"] = {-1.3, 1.06, 0}; },
           "the lamp's ray cannot reach mark 'CauseOfDeath/Mark/Puncture'"),
      Level("no verdict asset", [](auto& level) { level["hintHelper"] = "CauseOfDeath/Nothing"; },
            "no verdict asset 'CauseOfDeath/Nothing'"),
      Level("edit mode", [](auto& level) { level["editMode"] = true; }, "edit mode"),
      Level("no shop set", [](auto& level) { level["inGameShopDataSet"] = engine::ordered_json::array(); },
            "no shop set for the lamp"),
      Room("no lamp", [](auto& room) { room.erase("lamp"); }, "no lamp in the room data"),
      Room("a vector of the wrong length", [](auto& room) { room["lamp"]["bounds"] = {1.0, 0.4, 0.0}; },
           "the room data 'CauseOfDeath/Morgue' does not read: 'lamp.bounds': expected 2 numbers, got 3 items"),
  };
  // An empty string means that no case went unreported; otherwise the text shows which ones did.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CauseOfDeathLevelAsset, CheckCauseOfDeathLevel, cases), "");
}

// The code does not test content as it plays; where it reads a list or an asset, a broken one
// fails with an error naming it instead of reading past its end.
TEST(CauseOfDeathContentTest, AMissingMarkTemplateOrVerdictAssetIsLoggedByNameWhenTheLevelReadsIt) {
  engine::Engine engine;
  // Listening starts before anything is registered or loaded, so no error is missed.
  engine::testing::LogRecorder log(engine);
  Content::RegisterContent(engine);
  auto json = *engine::Resources::LoadJson(CauseOfDeathLevelAsset);
  json["hintPFList"] = {"CauseOfDeath/Mark/Bruise", "CauseOfDeath/Mark/Tattoo"};
  json["hintHelper"] = "CauseOfDeath/Nothing";
  // This replaces the authored level under the same name. It must come after the content is
  // registered, which would otherwise put the authored one back, and before the load below.
  engine::Resources::RegisterAsset(CauseOfDeathLevelAsset, json);
  // A new, empty cache makes the load read the edited asset, not a level kept from before.
  LevelSystem::LevelAssets::Cache cache;
  auto level = std::dynamic_pointer_cast<CauseOfDeathMiniGame>(LevelSystem::LevelAssets::Load(CauseOfDeathLevelAsset, cache));
  ASSERT_NE(level, nullptr);
  // Of the two names only the bruise exists. The missing one is left out of the list, so it does
  // not stand there as an empty entry.
  EXPECT_EQ(level->UniqueHintInstances().size(), 1u);
  EXPECT_TRUE(log.Contains("CauseOfDeath: the level 'cause_of_death_01' needs the prefab 'CauseOfDeath/Mark/Tattoo'"));
  // With no asset to read, the level still gives a helper with a usable suffix, so the caller gets
  // text to show as well as the error in the log.
  EXPECT_EQ(level->GetHintHelper().correctChoiceSuffix, "Most probable cause of death");
  EXPECT_TRUE(log.Contains("no verdict asset 'CauseOfDeath/Nothing'"));
}

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
