// The evidence board's rule, played by its shipped scripts: every task ticked wins once with the
// reports in order, a board left with open tasks stays unfinished; and what its content check
// reports of a broken level, layout or template.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/CrimeBoard/CrimeBoardContent.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGameHandler.h"
#include "tests/support/content/BrokenAssets.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::CrimeBoard {
namespace {

using LevelSystem::MiniGameScript;

// Plays each script case through its own level session and holds the result, the reports and the
// completion event against what the script declares. The other tests play nothing: they run the
// level's content check, once on the level as authored and then with one JSON edit per case, and
// compare the messages it returns.
class CrimeBoardRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

// The completion watcher must be attached before the script plays, and it needs the handler, which
// exists only once the session has run for a while; hence the wait first. A script whose result is
// not "won" ends at the early return, where no completion and at least one open task are required.
TEST_P(CrimeBoardRuleTest, EveryTaskTickedWinsOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(CrimeBoardLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<CrimeBoardMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  CrimeBoardMiniGameHandler& handler = *session.Handler<CrimeBoardMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  if (script.result != "won") {
    EXPECT_EQ(completed.Count(), 0u) << completed.Dump();
    EXPECT_GT(handler.currentLevel->evidenceManager->NumberOfRemainingTasks(), 0);
    return;
  }
  // A second win of the board reports nothing more: the handler left the event with the level.
  handler.currentLevel->successGame.Invoke();
  // A completion started by the extra win would arrive one frame after the delay, so running two
  // frames past it is enough to show it in the count. Checked at once, a count of 1 would say
  // nothing about the second win.
  session.Step(engine::testing::FramesFor(CrimeBoardMiniGameHandler::kSuccessDelay) + 2);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0));
}

INSTANTIATE_TEST_SUITE_P(Shipped, CrimeBoardRuleTest,
                         ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

TEST(CrimeBoardContentTest, TheShippedLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckCrimeBoardLevel(CrimeBoardLevelAsset), std::vector<std::string>{});
}

TEST(CrimeBoardContentTest, ABrokenLevelOrBoardIsReportedByName) {
  using Content::Testing::BrokenAsset;
  using Edit = std::function<void(engine::ordered_json&)>;
  // Wraps one edit as the list of asset and edit pairs a case takes, here for the board's layout;
  // `level` does the same for the level asset.
  auto layout = [](Edit edit) {
    return std::vector<std::pair<std::string, Edit>>{{CrimeBoardLayoutAsset, std::move(edit)}};
  };
  auto level = [](Edit edit) {
    return std::vector<std::pair<std::string, Edit>>{{CrimeBoardLevelAsset, std::move(edit)}};
  };
  // Messages number tasks from 1 while the JSON counts from 0: erasing entry 1 of tasks[1] leaves
  // that task one item and is expected as "task 2". Items are reported by name, so these rows
  // depend on items[0] being 'Map' and items[3] being 'Note'; reordering the layout means updating
  // them.
  const std::vector<BrokenAsset> cases = {
      {"a board without tasks", layout([](engine::ordered_json& b) { b["tasks"] = engine::ordered_json::array(); }),
       "the board has no tasks"},
      {"a task of one item", layout([](engine::ordered_json& b) { b["tasks"][1]["items"].erase(1); }),
       "task 2 joins fewer than two items"},
      {"a task naming no item on the board",
       layout([](engine::ordered_json& b) { b["tasks"][0]["items"][1] = "Gun"; }),
       "task 1 names an item that is not on the board"},
      {"a pin outside the board's bounds",
       layout([](engine::ordered_json& b) { b["items"][3]["position"] = {1.5, -1.2, 0}; }),
       "the item 'Note''s pin lies outside the board's bounds"},
      {"an unknown kind", layout([](engine::ordered_json& b) { b["items"][0]["matchable"] = engine::ordered_json::array({7}); }),
       "the item 'Map' names the unknown kind 7"},
      {"a level of another board", level([](engine::ordered_json& l) { l["levelPrefab"] = "CrimeBoard/Rope"; }),
       "no board template 'CrimeBoard/Rope'"},
      {"a level of another scene", level([](engine::ordered_json& l) { l["scene"] = "Scenes/LabStack"; }),
       "does not load the evidence board scene"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(CrimeBoardLevelAsset, CheckCrimeBoardLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeBoard
