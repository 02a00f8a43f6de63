// The content check of the authored runner level, and that it names what is broken.
#include "minigames/ClueRunner/ClueRunnerContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::ClueRunner {
namespace {

// The check returns its findings as a list of texts, so a level in order gives an empty list.
// Comparing the whole list, not just its size, makes a failure print every problem the check
// found.
TEST(ClueRunnerContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  // The check gets only the level's name, so the content has to be registered on a live engine
  // first.
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckClueRunnerLevel(ClueRunnerLevelAsset), std::vector<std::string>{});
}

// Builds a case whose edit is made to the level asset's JSON; `problem` is the text the check must
// come up with for it.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{ClueRunnerLevelAsset, std::move(edit)}}, std::move(problem)};
}
// The same for the track asset. Its cases still go through the level's check, which therefore has
// to follow the level to its track.
Content::Testing::BrokenAsset Track(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{ClueRunnerTrackAsset, std::move(edit)}}, std::move(problem)};
}

// Each case breaks one thing in one asset, so a report can be tied to a single edit.
TEST(ClueRunnerContentTest, ABrokenLevelOrTrackIsReportedByName) {
  // The edits count from 0 and the messages from 1: `gateSets[1]` with `gates[1]` is reported as
  // "gate set 2 gate 2", and `columnGroups[2]` as "column group 3".
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/ChalkOutline"; },
            "does not load the runner scene"),
      Level("no level object", [](auto& level) { level["levelPrefab"] = "ClueRunnerGone"; },
            "the level object 'ClueRunnerGone' is not there"),
      Track("a division gate by 0", [](auto& track) { track["gateSets"][1]["gates"][1] = {{"x", 0}, {"difficulty", 1}, {"operation", 3}, {"number", 0}}; },
            "gate set 2 gate 2 divides by 0"),
      Track("a division preset by 0", [](auto& track) { track["gateSets"][0]["presets"]["evaluations"]["easyList"][1] = {{"mathOperations", 3}, {"impactValue", 0}}; },
            "gate set 1 easy preset 2 divides by 0"),
      Track("an operation outside the four", [](auto& track) { track["gateSets"][1]["gates"][0]["operation"] = 4; },
            "gate set 2 gate 1 has the operation 4, which is none of the four"),
      Track("easy gates without presets", [](auto& track) { track["gateSets"][0]["presets"]["evaluations"]["easyList"] = engine::ordered_json::array(); },
            "gate set 1 has easy gates and no easy preset"),
      Track("a difficulty outside the three", [](auto& track) { track["gateSets"][0]["gates"][0]["difficulty"] = 3; },
            "gate set 1 gate 1 has no difficulty 3"),
      Track("fewer amounts than columns", [](auto& track) { track["columnGroups"][2]["wall"]["columnInfos"].erase(0); },
            "column group 3 has fewer amounts than columns"),
      Track("a runner that does not run", [](auto& track) { track["moveVerticalSpeed"] = 0; }, "moveVerticalSpeed"),
      Track("a counter without room", [](auto& track) { track["maxProgressBarValue"] = 0; }, "maxProgressBarValue"),
      Track("a track of one point", [](auto& track) { track["track"] = {{0, 0, 0}}; }, "fewer than two points"),
      Track("an unreadable value", [](auto& track) { track["finishAt"] = "far"; },
            "the track data 'ClueRunner/Track' does not read"),
  };
  // One comparison covers all the cases; on a mismatch the returned text is printed and is the
  // clue to the case that failed.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(ClueRunnerLevelAsset, CheckClueRunnerLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::ClueRunner
