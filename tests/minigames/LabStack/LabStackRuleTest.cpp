// The test-tube level's rule, played by its shipped scripts: every tube fitted wins the level once,
// a tube left loose leaves it unfinished, with the registration's reports in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/LabStack/LabStackContent.h"
#include "minigames/LabStack/LabStackMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::LabStack {
namespace {

using LevelSystem::MiniGameScript;

// The parameter is one whole script case, so each shipped script runs as a test of its own. The
// fixture keeps no state, and the session is built afresh in the test body.
class LabStackRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(LabStackRuleTest, FittingEveryTubeWinsOnceAndALooseTubeLeavesTheLevelOpen) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(LabStackLevelAsset);
  // The handler is null until the level has one, and the assertion ends the test before the
  // dereference below.
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<LabStackMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  LabStackMiniGameHandler& handler = *session.Handler<LabStackMiniGameHandler>();
  // Watching starts before the script plays, so a completion raised during the play is counted
  // too.
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  // Two seconds past the completion delay leave time for a second completion, or for a wrong one
  // after a loose tube, to show up in the count.
  session.Step(engine::testing::FramesFor(handler.Settings()->completeMiniGameDelay + 2.0f));
  ASSERT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
  if (completed.Count() == 1) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LabStackRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::LabStack
