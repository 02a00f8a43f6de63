// Guilty on the right suspect and on wrong ones: the suspect's reaction, the wrong-person mark
// with or without the background's fade, the end's haptic and the result on the level's times.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/testing/EventWatcher.h"
#include "minigames/Photofit/PhotoFitCharacterHandler.h"
#include "tests/minigames/Photofit/PhotofitGame.h"

namespace Corvane::MiniGames::Photofit {
namespace {

using Testing::FramesFor;
using Testing::Game;

struct VerdictCase {
  const char* name;
  /// Steps before Guilty: true for Next, false for Prev.
  std::vector<bool> steps;
  // Written into the level before it starts. It delays the mark on a wrong pick only, so the right
  // pick with willFade set still expects no fade.
  bool willFade;
  bool fail;
  /// The animator trigger set on Guilty; empty for a suspect without a controller.
  std::vector<std::string> triggers;
  engine::HapticPreset haptic;
  friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
};

class PhotofitVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(PhotofitVerdictTest, ShowsTheReactionAndTheMarkThenReportsTheResultOnce) {
  const VerdictCase& c = GetParam();
  Game game([&c](engine::ordered_json& level) { level["miniGameSettings"]["willFade"] = c.willFade; });
  ASSERT_TRUE(game.Start());
  PhotofitMiniGameHandler& h = *game.handler;
  engine::testing::EventWatcher<std::int32_t, bool> completed(h.OnLevelComplete());
  for (bool next : c.steps) {
    game.Tap(next ? game.Next() : game.Prev());
    // The carousel has to be ready again before the next tap, and the enabled Guilty button is the
    // sign of it; five seconds without it end the test.
    ASSERT_TRUE(game.session.RunUntil([&] { return game.Guilty().enabled(); }, 5.0));
  }
  PhotoFitCharacterHandler& suspect = *h.ActiveCharacter();
  engine::Animator* animator = suspect.CharacterAnimator();
  // The animator's record may already hold triggers from the steps, so that many entries are cut
  // off the front later. With one before and two after, only the second is compared.
  const std::vector<std::string> before = animator->triggersSet();
  game.Tap(game.Guilty());
  // The later times count from the frame of this report; -1 stands for no such report.
  const std::int64_t decided = game.FrameOf(c.fail ? "verdict wrong" : "verdict right");
  ASSERT_GE(decided, 0) << ::testing::PrintToString(game.session.Reports());
  std::vector<std::string> set = animator->triggersSet();
  set.erase(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(before.size()));
  EXPECT_EQ(set, c.triggers);
  for (engine::Button* button : {&game.Next(), &game.Prev(), &game.Guilty()}) EXPECT_FALSE(button->enabled());

  PhotofitUIHandler& ui = *h.UIHandler();
  const int feedback = FramesFor(PhotofitMiniGameHandler::kFeedbackDelay);
  const int fade = c.fail && c.willFade ? FramesFor(PhotofitUIHandler::kFadeDuration) : 0;
  // Stops one frame before the feedback is due: with the verdict at frame 100, a delay of 30 and
  // the session at frame 101, it steps 28 frames to 129.
  game.session.Step(static_cast<int>(decided + feedback - game.session.Frame()) - 1);
  EXPECT_FLOAT_EQ(ui.wrongPerson->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(game.Guilty().transform().localScale().x, 0.0f);
  // The 2 makes up for the frame held back above and adds a spare one, so the mark has finished
  // growing when it is read.
  game.session.Step(fade + FramesFor(PhotofitUIHandler::kWrongPersonDuration) + 2);
  EXPECT_FLOAT_EQ(ui.wrongPerson->transform().localScale().x, c.fail ? 1.0f : 0.0f);
  EXPECT_FLOAT_EQ(ui.fadeBackground->alpha(), c.fail && c.willFade ? PhotofitUIHandler::kFadeAlpha : 0.0f);
  ASSERT_FALSE(engine::Haptics::Pulses().empty());
  EXPECT_EQ(engine::Haptics::Pulses().back().preset, c.haptic);
  // The haptic comes with the feedback delay and does not wait for the background's fade.
  EXPECT_NEAR(static_cast<double>(engine::Haptics::Pulses().back().frame - decided), feedback, 2.0);

  ASSERT_TRUE(game.session.RunUntil([&] { return completed.Count() > 0; }, 5.0));
  // The fade is left out here too: the result follows the feedback delay and the level's own
  // delay, give or take three frames.
  const int result = feedback + FramesFor(h.MiniGameSettings()->completeLevelStartDelay);
  EXPECT_NEAR(static_cast<double>(completed.FrameAt(0) - decided), result, 3.0);
  EXPECT_EQ(completed.Arg<1>(0), c.fail);
  game.session.Step();
  EXPECT_EQ(game.session.Result(), c.fail ? "failed" : "won");
  game.session.Step(FramesFor(2.0));
  EXPECT_EQ(completed.Count(), 1u);
}

// The taps pick the suspect: one Next reaches the guilty one, one Prev or no tap a wrong one, and
// two Next the one without a controller, whose trigger list stays empty.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, PhotofitVerdictTest,
    ::testing::Values(
        VerdictCase{"RightSuspectIsSad", {true}, true, false, {"Sad"}, engine::HapticPreset::Success},
        VerdictCase{"WrongSuspectIsAngryAfterTheFade", {false}, true, true, {"Angry"}, engine::HapticPreset::Failure},
        VerdictCase{"WrongSuspectWithoutFade", {}, false, true, {"Angry"}, engine::HapticPreset::Failure},
        VerdictCase{"SuspectWithoutControllerGetsNoTrigger", {true, true}, true, true, {},
                    engine::HapticPreset::Failure}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::MiniGames::Photofit
