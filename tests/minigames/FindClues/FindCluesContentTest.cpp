// The content check of the authored search level, and that it fails loudly on broken data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/FindClues/FindCluesContent.h"

namespace Corvane::MiniGames::FindClues {
namespace {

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

engine::ordered_json AuthoredLevel() {
  return *engine::Resources::LoadJson(LevelAsset);
}

struct BrokenCase {
  const char* name;
  std::function<void(engine::ordered_json& level, engine::ordered_json& room)> breakIt;
  const char* problem;
  /// What the read of the broken asset logs, where the check cannot say more than that it is gone.
  const char* logged = nullptr;
};

TEST(FindCluesContentTest, ABrokenLevelOrRoomIsReportedByName) {
  const std::vector<BrokenCase> cases = {
      {"holder index past the room", [](auto& level, auto&) { level["clueHolderIndex"][1] = 9; }, "holder index 9"},
      {"one index short", [](auto& level, auto&) { level["clueHolderIndex"].erase(2); }, "not one holder index per clue"},
      {"random placement, too few holders",
       [](auto& level, auto& room) {
         level["randomPlacement"] = true;
         room["holders"].erase(0);
         room["holders"].erase(0);
       },
       "fewer holders than clues"},
      {"a clue without points", [](auto&, auto& room) { room["clues"][0]["points"] = engine::ordered_json::array(); },
       "has no sample points"},
      {"an unknown clue", [](auto& level, auto&) { level["clues"][0] = "FindClues/Clue/Teapot"; }, "no clue"},
      {"a vector of two numbers", [](auto&, auto& room) { room["furniture"][0]["position"] = {1, 2}; }, "no room",
       "expected 3 numbers, got 2 items"},
      {"an unknown furniture kind", [](auto&, auto& room) { room["furniture"][1]["kind"] = "Sofa"; }, "no room"},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    auto level = AuthoredLevel();
    auto room = *engine::Resources::LoadJson(RoomAsset);
    c.breakIt(level, room);
    engine::Resources::RegisterAsset(LevelAsset, level);
    engine::Resources::RegisterAsset(RoomAsset, room);
    Content::RegisterContent(engine);
    const std::string found = Join(CheckFindCluesLevel(LevelAsset));
    EXPECT_NE(found.find(c.problem), std::string::npos) << c.name << ":\n" << found;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
  }
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
