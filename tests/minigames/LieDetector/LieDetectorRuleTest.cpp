// The interrogation's rule, played by its shipped scripts: the right verdict wins the level and
// the wrong one fails it, the result reported once, and the reports come as the registration
// says, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

using GameSystem::GameState;
using LevelSystem::MiniGameScript;

// Tallies each recorded change to the given state, so a state entered twice counts as 2 and one
// never entered as 0. That lets the test tell a single win or failure from a repeated one.
int CountOf(const engine::testing::EventWatcher<GameState>& states, GameState state) {
  int count = 0;
  for (std::size_t i = 0; i < states.Count(); ++i) count += states.Arg<0>(i) == state ? 1 : 0;
  return count;
}

using Content::Testing::ScriptCase;

// Carries one ScriptCase per instance and holds no state itself, so each script is played in a
// level session that its test body creates.
class LieDetectorRuleTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LieDetectorRuleTest, TheVerdictWinsOrFailsTheLevelOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(LieDetectorLevelAsset);
  // The handler exists only some time after the session starts. The wait is an ASSERT because the
  // next line dereferences it.
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<LieDetectorMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  LieDetectorMiniGameHandler& handler = *session.Handler<LieDetectorMiniGameHandler>();
  // Both watchers are attached before the script plays, so the counts below cover the script's own
  // verdict as well as the extra ones.
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());
  engine::testing::EventWatcher<GameState> states(Tesk::GetService<GameSystem::GameService>()->OnGameStateChanged);

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);

  // A second verdict, either way, neither reports nor decides again.
  LieDetectorUIHandler& ui = *handler.UIHandler();
  // Both buttons are pressed because the script may have ended on either verdict: one call repeats
  // its choice and the other contradicts it.
  ui.GuiltyButton();
  ui.InnocentButton();
  // Results come only after completeLevelDelay. Stepping two frames past it gives a wrongly
  // accepted second verdict time to show up in the counts.
  session.Step(engine::testing::FramesFor(handler.MiniGameSettings()->completeLevelDelay) + 2);
  const bool failed = script.result == "failed";
  // Stops here unless exactly one completion was recorded, since the next line reads record 0.
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  // The event's second argument is true for a failure, so a "won" script expects false here, one
  // Won state and no Failed state.
  EXPECT_EQ(completed.Arg<1>(0), failed);
  EXPECT_EQ(CountOf(states, GameState::Won), failed ? 0 : 1) << states.Dump();
  EXPECT_EQ(CountOf(states, GameState::Failed), failed ? 1 : 0) << states.Dump();
  EXPECT_EQ(session.Reports(), script.reports);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LieDetectorRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::LieDetector
