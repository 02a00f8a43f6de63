// The content check of the authored morgue level, and that it names what is broken.
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(CauseOfDeathContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCauseOfDeathLevel(CauseOfDeathLevelAsset), std::vector<std::string>{});
}

struct BrokenCase {
  const char* name;
  std::function<void(engine::ordered_json& level, engine::ordered_json& room)> breakIt;
  const char* problem;
};

TEST(CauseOfDeathContentTest, ABrokenLevelOrRoomIsReportedByName) {
  const std::vector<BrokenCase> cases = {
      {"one mark", [](auto& level, auto&) { level["hintPFList"] = {"CauseOfDeath/Mark/Bruise"}; }, "fewer than two marks"},
      {"an unknown mark", [](auto& level, auto&) { level["hintPFList"][1] = "CauseOfDeath/Mark/Tattoo"; },
       "no mark 'CauseOfDeath/Mark/Tattoo'"},
      {"no correct answer", [](auto&, auto& room) { room["marks"][1]["correctChoice"] = false; }, "no mark is a correct choice"},
      {"a mark out of the lamp's reach",
       [](auto&, auto& room) { room["marks"][0]["position"] = {0.5, 0.6, 0}; },
       "the lamp's ray cannot reach mark 'CauseOfDeath/Mark/Bruise'"},
      {"a mark outside the lamp's bounds",
       [](auto&, auto& room) { room["marks"][2]["position"] = {-1.3, 1.06, 0}; },
       "the lamp's ray cannot reach mark 'CauseOfDeath/Mark/Puncture'"},
      {"no verdict asset", [](auto& level, auto&) { level["hintHelper"] = "CauseOfDeath/Nothing"; },
       "no verdict asset 'CauseOfDeath/Nothing'"},
      {"edit mode", [](auto& level, auto&) { level["editMode"] = true; }, "edit mode"},
      {"no shop set", [](auto& level, auto&) { level["inGameShopDataSet"] = engine::ordered_json::array(); },
       "no shop set for the lamp"},
      {"no lamp", [](auto&, auto& room) { room.erase("lamp"); }, "no lamp in the room data"},
      {"a vector of the wrong length", [](auto&, auto& room) { room["lamp"]["bounds"] = {1.0, 0.4, 0.0}; },
       "the room data 'CauseOfDeath/Morgue' does not read: 'lamp.bounds': expected 2 numbers, got 3 items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    auto level = *engine::Resources::LoadJson(CauseOfDeathLevelAsset);
    auto room = *engine::Resources::LoadJson(CauseOfDeathRoomAsset);
    c.breakIt(level, room);
    engine::Resources::RegisterAsset(CauseOfDeathLevelAsset, level);
    engine::Resources::RegisterAsset(CauseOfDeathRoomAsset, room);
    Content::RegisterContent(engine);
    EXPECT_THAT(CheckCauseOfDeathLevel(CauseOfDeathLevelAsset), Contains(HasSubstr(c.problem)));
  }
}

// The code does not test content as it plays; where it reads a list or an asset, a broken one
// fails with an error naming it instead of reading past its end.
TEST(CauseOfDeathContentTest, AMissingMarkTemplateOrVerdictAssetIsLoggedByNameWhenTheLevelReadsIt) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  Content::RegisterContent(engine);
  auto json = *engine::Resources::LoadJson(CauseOfDeathLevelAsset);
  json["hintPFList"] = {"CauseOfDeath/Mark/Bruise", "CauseOfDeath/Mark/Tattoo"};
  json["hintHelper"] = "CauseOfDeath/Nothing";
  engine::Resources::RegisterAsset(CauseOfDeathLevelAsset, json);
  LevelSystem::LevelAssets::Cache cache;
  auto level = std::dynamic_pointer_cast<CauseOfDeathMiniGame>(LevelSystem::LevelAssets::Load(CauseOfDeathLevelAsset, cache));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->UniqueHintInstances().size(), 1u);
  EXPECT_TRUE(log.Contains("CauseOfDeath: the level 'cause_of_death_01' needs the prefab 'CauseOfDeath/Mark/Tattoo'"));
  EXPECT_EQ(level->GetHintHelper().correctChoiceSuffix, "Most probable cause of death");
  EXPECT_TRUE(log.Contains("no verdict asset 'CauseOfDeath/Nothing'"));
}

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
