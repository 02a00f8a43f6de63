// The DNA level's rule, played by its shipped scripts: matching every fragment wins once the
// scan ends, a wrong slot leaves it unfinished, the result reported once with the reports in
// order; and what its content check reports of broken content.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/DnaMatch/DnaMatchContent.h"
#include "minigames/DnaMatch/DnaMatchMiniGameHandler.h"
#include "tests/support/content/BrokenAssets.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::DnaMatch {
namespace {

using LevelSystem::MiniGameScript;

class DnaMatchRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(DnaMatchRuleTest, MatchingEveryFragmentWinsOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(DnaMatchLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<DnaMatchMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  DnaMatchMiniGameHandler& handler = *session.Handler<DnaMatchMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);

  if (script.result != "won") {
    EXPECT_EQ(completed.Count(), 0u) << completed.Dump();
    return;
  }
  // A second end of the scan reports nothing more: the handler left the event with the level.
  handler.UIHandler()->OnCompleted.Invoke();
  session.Step(2);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0));
}

INSTANTIATE_TEST_SUITE_P(Shipped, DnaMatchRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

TEST(DnaMatchContentTest, TheShippedLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckDnaMatchLevel(DnaMatchLevelAsset), std::vector<std::string>{});
}

TEST(DnaMatchContentTest, ABrokenLevelOrTemplateIsReportedByName) {
  using Content::Testing::BrokenAsset;
  auto settings = [](const std::function<void(engine::ordered_json&)>& edit) {
    return std::vector<std::pair<std::string, std::function<void(engine::ordered_json&)>>>{
        {DnaMatchLevelAsset, [edit](engine::ordered_json& level) { edit(level["miniGameSettings"]); }}};
  };
  const std::vector<BrokenAsset> cases = {
      {"two slots", settings([](engine::ordered_json& s) { s["staticDnaDatas"].erase(2); }),
       "has 2 slots, the stack needs 3"},
      {"a fragment without its slot",
       settings([](engine::ordered_json& s) { s["playableDnaDatas"].push_back("DnaMatch/Fragment1"); }),
       "has 4 fragments for 3 slots"},
      {"a missing fragment template",
       settings([](engine::ordered_json& s) { s["playableDnaDatas"][1] = "DnaMatch/NoSuchFragment"; }),
       "no fragment 2 'DnaMatch/NoSuchFragment'"},
      {"a slot template that is a fragment",
       settings([](engine::ordered_json& s) { s["staticDnaDatas"][0] = "DnaMatch/Fragment1"; }),
       "no slot 1 'DnaMatch/Fragment1'"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(DnaMatchLevelAsset, CheckDnaMatchLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::DnaMatch
