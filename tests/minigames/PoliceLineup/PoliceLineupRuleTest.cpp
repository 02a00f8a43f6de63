// The line-up's rule, played by its shipped scripts: the guilty suspect's clue wins the level and
// an innocent one's fails it, the result reported once, with the registration's reports in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

using Content::Testing::ScriptCase;
using LevelSystem::MiniGameScript;

class PoliceLineupRuleTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PoliceLineupRuleTest, TheAccusationWinsOrFailsTheLevelOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(PoliceLineupLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<PoliceLineupMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  PoliceLineupMiniGameHandler& handler = *session.Handler<PoliceLineupMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);

  // A second accusation neither reports nor decides again.
  handler.CheckGuilty();
  const auto& settings = *handler.Settings();
  session.Step(engine::testing::FramesFor(settings.startEndAnimationDelay + settings.startCompleteLevelDelay) + 2);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_EQ(completed.Arg<1>(0), script.result == "failed");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PoliceLineupRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::PoliceLineup
