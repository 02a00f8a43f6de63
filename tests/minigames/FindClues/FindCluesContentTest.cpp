// The content check of the authored search level, and that it fails loudly on broken data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Content::Testing::BrokenAsset;
using Json = engine::ordered_json;

// Runs the content check on the search level three ways: as authored, with one fault at a time put
// into the level or room data, and with a room vector of the wrong length. Join turns the list of
// problems into one text, a line for each, used to explain a failure and to search for a phrase.
// The last test also records the log, since the reason a room could not be read appears there and
// not in the problem list.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(FindCluesContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  const auto problems = CheckFindCluesLevel(LevelAsset);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FindCluesContentTest, ABrokenLevelOrRoomIsReportedByName) {
  // The last two cases expect "no room" because one unreadable value makes the whole room count as
  // absent, so the check cannot name the bad entry itself.
  const std::vector<BrokenAsset> cases = {
      {"holder index past the room", {{LevelAsset, [](Json& level) { level["clueHolderIndex"][1] = 9; }}},
       "holder index 9"},
      {"one index short", {{LevelAsset, [](Json& level) { level["clueHolderIndex"].erase(2); }}},
       "not one holder index per clue"},
      {"random placement, too few holders",
       {{LevelAsset, [](Json& level) { level["randomPlacement"] = true; }},
        {RoomAsset,
         [](Json& room) {
           // The array closes up after each erase, so erasing index 0 twice removes the first two
           // holders.
           room["holders"].erase(0);
           room["holders"].erase(0);
         }}},
       "fewer holders than clues"},
      {"a clue without points", {{RoomAsset, [](Json& room) { room["clues"][0]["points"] = Json::array(); }}},
       "has no sample points"},
      {"an unknown clue", {{LevelAsset, [](Json& level) { level["clues"][0] = "FindClues/Clue/Teapot"; }}}, "no clue"},
      {"a vector of two numbers", {{RoomAsset, [](Json& room) { room["furniture"][0]["position"] = {1, 2}; }}},
       "no room"},
      {"an unknown furniture kind", {{RoomAsset, [](Json& room) { room["furniture"][1]["kind"] = "Sofa"; }}},
       "no room"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LevelAsset, CheckFindCluesLevel, cases), "");
}

TEST(FindCluesContentTest, AVectorOfTheWrongLengthIsLoggedByTheRoomsRead) {
  engine::Engine engine;
  // Recording starts before the check, so the message logged while the room is read is caught.
  engine::testing::LogRecorder log(engine);
  // A copy of the room is edited and then registered under the same name, which puts it in place
  // of the authored one for the check below.
  auto room = *engine::Resources::LoadJson(RoomAsset);
  room["holders"][0]["positionData"][0]["localScale"] = {1, 1, 1, 1};
  engine::Resources::RegisterAsset(RoomAsset, room);
  Content::RegisterContent(engine);
  EXPECT_NE(Join(CheckFindCluesLevel(LevelAsset)).find("no room"), std::string::npos);
  EXPECT_TRUE(log.Contains("expected 3 numbers, got 4 items"));
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
