// The runner level's rule, played on its level alone: no touch, no run; the finish wins 3 s after
// the runner reaches it and a fall fails 1 s after it, each reported once; the runner's turn
// follows the drag and its sideways offset stays within its bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/TouchScript.h"
#include "minigames/ClueRunner/ClueRunnerContent.h"
#include "minigames/ClueRunner/ClueRunnerMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::ClueRunner {
namespace {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;
using Handler = ClueRunnerMiniGameHandler;

// Both delays are written out here instead of being read from the handler, so the ending cases
// expect fixed times. The steering test asserts that the handler's own constants equal them.
constexpr float kWinSeconds = 3.0f;
constexpr float kFailSeconds = 1.0f;
// Long enough to run the whole track several times over.
constexpr double kIdleSeconds = 40.0;

// The session is stepped with no touch script attached. The runner must stay idle at distance
// exactly 0, and the result must still read "unfinished" after the idle time.
TEST(ClueRunnerRuleTest, WithoutATouchTheRunnerNeverStartsAndTheLevelNeverEnds) {
  LevelSession session(ClueRunnerLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->currentLevel.Get(), nullptr);
  const CharacterBase& runner = *handler->currentLevel->character;
  session.engine.RunFor(kIdleSeconds, session.dt);
  EXPECT_EQ(runner.state, PlayerState::Idle);
  EXPECT_EQ(runner.follower->Distance(), 0.0f);
  EXPECT_EQ(session.Result(), "unfinished");
}

// One way to end the run: the touch script that leads there, the one "run ..." report it must
// cause, and the delay in seconds from that report to the level's result.
struct EndingCase {
  const char* name;
  const char* script;
  const char* report;
  float seconds;
  bool isFail;
};
// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class ClueRunnerEndingTest : public ::testing::TestWithParam<EndingCase> {};

// Plays the script frame by frame and notes two frames: the one in which the ending was reported
// and the first one in which the session had a result. Their distance is the delay under test.
TEST_P(ClueRunnerEndingTest, TheResultComesAfterItsDelayOnce) {
  const EndingCase& c = GetParam();
  LevelSession session(ClueRunnerLevelAsset);
  engine::testing::TouchScriptPlayer player(session.engine,
                                            engine::testing::TouchScript::Load(Content::Testing::ShippedScript(c.script)));
  // -1 stands for no result seen yet. `look` fills it once and later calls leave it alone, so it
  // keeps the first frame with a result.
  std::int64_t resulted = -1;
  auto look = [&] {
    if (resulted < 0 && session.Result() != "unfinished") resulted = session.Frame();
  };
  // The player has to act before each step so that its touches belong to that frame. The loop ends
  // when the script has nothing more to play.
  while (player.BeforeFrame()) {
    session.Step();
    look();
  }
  // The delay may outlast the script, so stepping goes on without touches. The frame limit turns a
  // level that never ends into a failed expectation instead of an endless loop.
  for (int i = 0; i < Content::Testing::kScriptResultFrames && resulted < 0; ++i) {
    session.Step();
    look();
  }
  EXPECT_EQ(session.Result(), c.isFail ? "failed" : "won");
  const std::vector<std::string> reports = session.Reports();
  std::int64_t ended = -1;
  int endings = 0;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // `rfind` with position 0 can match only at the start, so this is a prefix test: "run
    // finished" and "run fell" count as endings, other reports are passed over.
    if (reports[i].rfind("run ", 0) != 0) continue;
    ++endings;
    ended = session.reports.FrameAt(i);
    EXPECT_EQ(reports[i], c.report);
  }
  EXPECT_EQ(endings, 1) << session.reports.Dump();
  // The template reports the result a frame after CompleteLevel.
  EXPECT_EQ(resulted, ended + FramesFor(c.seconds, session.dt) + 1);
  // Once: nothing more comes.
  const std::size_t count = reports.size();
  // Both cases wait the win delay, the longer of the two, so a second result started at the ending
  // would have time to show up.
  session.Step(FramesFor(kWinSeconds, session.dt));
  EXPECT_EQ(session.Reports().size(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ClueRunnerEndingTest,
    ::testing::Values(EndingCase{"Finish", "ClueRunnerWin.touch", "run finished", kWinSeconds, false},
                      EndingCase{"Fall", "ClueRunnerFail.touch", "run fell", kFailSeconds, true}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// Steers by calling the runner directly, without touches. The sideways offset is read straight
// after the call, while the turn is read only after enough frames for it to finish.
TEST(ClueRunnerRuleTest, TheDragSteersWithinTheBoundsAndTurnsTheRunnerOnlyPastOnePixel) {
  LevelSession session(ClueRunnerLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  CharacterBase& runner = *handler->currentLevel->character;
  ASSERT_EQ(Handler::kWinSeconds, kWinSeconds);
  ASSERT_EQ(Handler::kFailSeconds, kFailSeconds);
  // One frame more than the turn takes, so the angle is read at rest and not on its way.
  const float turnFrames = static_cast<float>(FramesFor(CharacterBase::kTurnSeconds, session.dt) + 1);
  runner.HorizontalMovement(5.0f);
  session.Step(static_cast<int>(turnFrames));
  EXPECT_NEAR(runner.follower->MotionRotationOffset().y, CharacterBase::kTurnDegrees, 1e-4f);
  // Coming from the full turn of the drag of 5, a drag of exactly the threshold must bring the
  // runner back to 0. The comparison in the runner is therefore strict.
  runner.HorizontalMovement(CharacterBase::kTurnThreshold);
  session.Step(static_cast<int>(turnFrames));
  EXPECT_NEAR(runner.follower->MotionRotationOffset().y, 0.0f, 1e-4f) << "a drag of exactly 1 steers but does not turn";
  // A drag far beyond the track is cut to the bound: `x` is the lower end and `y` the upper. The
  // value and the follower's offset must agree within the same call, with no step between.
  runner.HorizontalMovement(-1e6f);
  EXPECT_EQ(runner.currentHorizontalValue, runner.limitedBoundsX.x);
  EXPECT_EQ(runner.follower->MotionOffset().x, runner.limitedBoundsX.x);
  runner.HorizontalMovement(1e6f);
  EXPECT_EQ(runner.currentHorizontalValue, runner.limitedBoundsX.y);
  session.Step(static_cast<int>(turnFrames));
  EXPECT_NEAR(runner.follower->MotionRotationOffset().y, CharacterBase::kTurnDegrees, 1e-4f);
  EXPECT_EQ(runner.state, PlayerState::Idle) << "steering alone does not start the run";
}

}  // namespace
}  // namespace Corvane::MiniGames::ClueRunner
