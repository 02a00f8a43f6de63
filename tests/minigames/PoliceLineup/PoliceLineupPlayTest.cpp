// The line-up played in the shipped game: taps zoom with the camera the tap's height picks and
// drags stay in the clamp; turns keep every suspect busy for their whole time; clues count only
// from their facings; the Guilty button's delays; Go back's pause; the accusation's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/testing/Touches.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "tests/minigames/PoliceLineup/PoliceLineupGame.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

using Testing::FramesFor;
using Testing::Lineup;

constexpr int kGuilty = 1;      // suspect 2, its clue seen from behind
constexpr int kMisleading = 2;  // suspect 3, its clue seen from its left

int Count(const std::vector<std::string>& reports, const std::string& report) {
  return static_cast<int>(std::ranges::count(reports, report));
}

// Searches the whole record of the animator's triggers, so one set earlier in the test counts too.
bool TriggerSet(PoliceLineupCharacterHandler& suspect, const std::string& trigger) {
  const auto triggers = suspect.Animator()->triggersSet();
  return std::ranges::find(triggers, trigger) != triggers.end();
}

struct FacingCase {
  float yaw;
  // Empty when the yaw lies in no band, and the suspect then keeps the facing it had.
  std::optional<CurrentRotation> facing;
  friend void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << c.yaw << " -> " << (c.facing ? ToString(*c.facing) : "unchanged");
  }
};

class FacingTableTest : public ::testing::TestWithParam<FacingCase> {};

TEST_P(FacingTableTest, TheYawReadsAsItsBandOrLeavesTheFacing) {
  EXPECT_EQ(FacingOfYaw(GetParam().yaw), GetParam().facing);
}

// The bands have gaps between them, and their ends do not belong to them: 80 and 95 give nothing,
// while 80.5 and 94.9 give Right. A yaw of 0 gives nothing although 359.9 reads as Backward, so
// the last band does not run on through zero.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FacingTableTest,
    ::testing::Values(FacingCase{80.0f, std::nullopt}, FacingCase{80.5f, CurrentRotation::Right},
                      FacingCase{94.9f, CurrentRotation::Right}, FacingCase{95.0f, std::nullopt},
                      FacingCase{170.0f, std::nullopt}, FacingCase{190.0f, CurrentRotation::Forward},
                      FacingCase{260.0f, std::nullopt}, FacingCase{290.0f, CurrentRotation::Left},
                      FacingCase{350.0f, std::nullopt}, FacingCase{359.9f, CurrentRotation::Backward},
                      FacingCase{0.0f, std::nullopt}));

TEST(PoliceLineupPlayTest, ATapZoomsWithTheCameraItsHeightPicksAndDragsStayInTheClamp) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupCharacterHandler& suspect = lineup.Suspect(0);
  auto& cameras = *suspect.GetComponent<PoliceLineupCameraHandler>();
  const glm::vec2 tap = lineup.BodyOnScreen(0);
  lineup.Tap(tap);
  // Screen height grows upwards, so a tap above the decider must pick the upper camera; a tap
  // exactly on it picks the lower one.
  const int expected = tap.y > cameras.scriptable->screenPositionCameraDecider ? PoliceLineupCameraHandler::kUpperCamera
                                                                               : PoliceLineupCameraHandler::kLowerCamera;
  EXPECT_EQ(cameras.CameraDecider(), expected);
  EXPECT_TRUE(cameras.ZoomCamera(expected)->enabled());
  EXPECT_EQ(lineup.handler->SelectedCharacterCameraHandler(), &cameras);
  // The tapped suspect is switched off with the others, so no body takes a hit while zoomed in.
  for (int i = 0; i < kPoliceLineupSuspects; ++i) {
    EXPECT_FALSE(lineup.Suspect(i).GetComponent<engine::SelectableObject>()->enabled()) << "suspect " << i + 1;
  }
  EXPECT_FALSE(cameras.ZoomDone()) << "only once the blend has ended";
  ASSERT_TRUE(lineup.Settle());
  // One more step lets the handlers notice the ended blend before ZoomDone is read.
  lineup.Step();
  ASSERT_TRUE(cameras.ZoomDone());
  ASSERT_NE(lineup.handler->DragHandTutorial(), nullptr);
  lineup.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(lineup.Ui().GoBackButton()->transform().localScale().x,
                  lineup.Ui().GoBackButton()->scriptable->appearAmount);

  // Finger up moves the camera down, to the clamp and no further; then up to the other bound.
  const auto& tuning = *cameras.scriptable;
  engine::Transform& zoom = cameras.ZoomCamera(expected)->transform();
  const float height = static_cast<float>(engine::Screen::height());
  // Pulses may have been recorded before the drag, so only the growth of the list counts for it.
  const std::size_t before = engine::Haptics::Pulses().size();
  constexpr int kDragFrames = 20;
  engine::testing::Drag(lineup.session.engine, {{540.0f, 100.0f}, {540.0f, height - 100.0f}}, kDragFrames);
  EXPECT_FLOAT_EQ(zoom.position().y, tuning.verticalMinClampY);
  EXPECT_TRUE(lineup.handler->IsDragTutorialHiding());
  // The finger is on the screen for the drag's frames and its release frame.
  const auto haptics = static_cast<std::size_t>((kDragFrames + 1) * lineup.session.dt /
                                                PoliceLineupMiniGameHandler::kHapticInterval);
  // The cast drops the fraction: if the 21 frames of touch lasted 3.5 haptic intervals, 3 pulses
  // would be expected.
  ASSERT_EQ(engine::Haptics::Pulses().size() - before, haptics);
  EXPECT_EQ(engine::Haptics::Pulses().back().preset, engine::HapticPreset::MediumImpact);
  // One screen's drag moves less than the clamp's span; two go past it.
  for (int i = 0; i < 2; ++i) {
    engine::testing::Drag(lineup.session.engine, {{540.0f, height - 100.0f}, {540.0f, 100.0f}}, 20);
  }
  EXPECT_FLOAT_EQ(zoom.position().y, tuning.verticalMaxClampY);

  // Back in the overview the camera stands where it stood at the first frame.
  lineup.handler->CheckInnocent();
  ASSERT_TRUE(lineup.Settle());
  lineup.Step();
  const glm::vec3 original =
      expected == PoliceLineupCameraHandler::kUpperCamera ? cameras.CameraUpOriginalPosition() : cameras.CameraDownOriginalPosition();
  // The drags left the camera at its upper bound, so equality here shows a real reset, read once
  // the return blend is over.
  EXPECT_EQ(zoom.position(), original);
}

TEST(PoliceLineupPlayTest, ATurnKeepsEverySuspectBusyItsWholeTimeAndIgnoresRequestsMeanwhile) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupCharacterHandler& suspect = lineup.Suspect(kMisleading);
  const float delay = suspect.scriptable->turnDelay;
  lineup.handler->TurnLeft();
  // The steps bracket two moments by a frame on each side. With a delay of 18 frames and a turn of
  // 75, the suspect is read at frames 17 and 19 around the trigger and at 74 and 76 around the
  // turn's end.
  lineup.Step(FramesFor(delay) - 1);
  EXPECT_FALSE(TriggerSet(suspect, PoliceLineupCharacterHandler::kTurnLeft)) << "not before the turn delay";
  // Both directions are asked for while the turn runs. A request that was queued or taken over
  // would show below as a further trigger or another facing.
  lineup.handler->TurnRight();
  lineup.handler->TurnLeft();
  lineup.Step(2);
  EXPECT_TRUE(TriggerSet(suspect, PoliceLineupCharacterHandler::kTurnLeft));
  EXPECT_TRUE(suspect.StartTurning());
  lineup.Step(FramesFor(kTurnSeconds - delay) - 2);
  EXPECT_TRUE(suspect.StartTurning()) << "busy for the whole turn";
  lineup.Step(2);
  EXPECT_FALSE(suspect.StartTurning());
  EXPECT_EQ(suspect.Facing(), CurrentRotation::Left);
  EXPECT_EQ(suspect.Animator()->triggersSet(), std::vector<std::string>{PoliceLineupCharacterHandler::kTurnLeft})
      << "the requests during the turn were ignored";
  lineup.handler->TurnRight();
  lineup.StepSeconds(kTurnSeconds + 0.05);
  EXPECT_EQ(suspect.Facing(), CurrentRotation::Forward);
}

TEST(PoliceLineupPlayTest, AClueCountsOnlyFromItsFacingsAndTheGuiltyButtonWaitsForAZoomingTap) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  Clue& clue = *lineup.Suspect(kGuilty).Clues().front().Get();
  ButtonHandler& guilty = *lineup.Ui().GuiltyButton();
  // Suspects start facing forward, so the first left turn gives Left and the second Backward, the
  // side on which this clue shows.
  lineup.TurnLeft(1);
  EXPECT_FALSE(clue.CanSelected()) << "facing left, the back is not seen";
  // The clue's own selectable follows the facing, so from the wrong side it takes no hits.
  EXPECT_FALSE(clue.GetComponent<engine::SelectableObject>()->enabled());
  lineup.TurnLeft(1);
  ASSERT_EQ(lineup.Suspect(kGuilty).Facing(), CurrentRotation::Backward);
  EXPECT_TRUE(clue.CanSelected());

  // From the overview the body is hit first: the tap zooms, and the clue under it shows Guilty later.
  lineup.Tap(lineup.ClueOnScreen(kGuilty));
  // The whole list is compared: one tap reports the clue first and the zoom second, and nothing
  // else.
  EXPECT_EQ(lineup.session.Reports(), (std::vector<std::string>{"lineup clue 2", "lineup zoom 2"}));
  // The button is read shortly before and after the delay: still without size, then pulsing at
  // full size or more.
  lineup.Step(FramesFor(PoliceLineupUIHandler::kGuiltyAfterZoomDelay) - 2);
  EXPECT_EQ(guilty.transform().localScale(), glm::vec3(0.0f));
  lineup.Step(2);
  EXPECT_TRUE(guilty.IsLoopStarted());
  EXPECT_GE(guilty.transform().localScale().x, 1.0f);

  // Zoomed in, the bodies take no hits: the clue itself is selected and shows the button at once.
  ASSERT_TRUE(lineup.Settle());
  lineup.Step();
  ASSERT_TRUE(lineup.Suspect(kGuilty).GetComponent<PoliceLineupCameraHandler>()->ZoomDone());
  // Hidden again first, so that its next appearance can be put down to the tap on the clue.
  lineup.Ui().DisappearGuilty();
  lineup.StepSeconds(guilty.scriptable->disappearDuration + 0.05);
  ASSERT_FALSE(guilty.IsLoopStarted());
  lineup.Tap(lineup.ClueOnScreen(kGuilty));
  lineup.Step();
  EXPECT_TRUE(guilty.IsLoopStarted());
  EXPECT_EQ(Count(lineup.session.Reports(), "lineup clue 2"), 2);
  EXPECT_EQ(Count(lineup.session.Reports(), "lineup zoom 2"), 1) << "a tap on the clue never zooms";
}

TEST(PoliceLineupPlayTest, AfterGoBackTheSuspectsTakeNoTapsForHalfASecond) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  lineup.Tap(lineup.BodyOnScreen(0));
  ASSERT_TRUE(lineup.Settle());
  lineup.Step();
  const auto selectable = [&](int i) { return lineup.Suspect(i).GetComponent<engine::SelectableObject>()->enabled(); };
  lineup.handler->CheckInnocent();
  // For a delay of 30 frames the suspects are read at frames 29 and 31: all off, then all on.
  lineup.Step(FramesFor(PoliceLineupMiniGameHandler::kReselectDelay) - 1);
  for (int i = 0; i < kPoliceLineupSuspects; ++i) EXPECT_FALSE(selectable(i)) << "suspect " << i + 1;
  lineup.Step(2);
  for (int i = 0; i < kPoliceLineupSuspects; ++i) EXPECT_TRUE(selectable(i)) << "suspect " << i + 1;
  // The body's screen point is worked out from the camera as it stands, so the camera must have
  // stopped before the tap.
  ASSERT_TRUE(lineup.Settle());
  lineup.Tap(lineup.BodyOnScreen(2));
  EXPECT_EQ(Count(lineup.session.Reports(), "lineup zoom 3"), 1);
}

struct AccusationCase {
  const char* name;
  // Index of the suspect, counted from 0, so 1 is suspect 2 in the reports.
  int accused;
  bool failed;
  engine::HapticPreset haptic;
  friend void PrintTo(const AccusationCase& c, std::ostream* os) { *os << c.name; }
};

class AccusationTest : public ::testing::TestWithParam<AccusationCase> {};

TEST_P(AccusationTest, TheAccusedLosesTheOthersWinAndTheResultFollowsTheTwoDelays) {
  const AccusationCase& c = GetParam();
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  // Turns the accused until its clue faces the camera: two left turns show the back of the guilty
  // one, and one shows the left side of the misleading one.
  lineup.TurnLeft(c.accused == kGuilty ? 2 : 1);
  lineup.Tap(lineup.BodyOnScreen(c.accused));
  ASSERT_TRUE(lineup.Settle());
  lineup.StepSeconds(1.0);
  // CheckGuilty takes no suspect, so the zoomed one must be the selected one before it is called.
  ASSERT_EQ(lineup.handler->SelectedCharacterCameraHandler(),
            lineup.Suspect(c.accused).GetComponent<PoliceLineupCameraHandler>());
  const std::size_t pulses = engine::Haptics::Pulses().size();
  lineup.handler->CheckGuilty();
  lineup.Step();
  ASSERT_GT(engine::Haptics::Pulses().size(), pulses);
  // Indexing with the old count gives the first pulse after the accusation, whatever follows it.
  EXPECT_EQ(engine::Haptics::Pulses()[pulses].preset, c.haptic);
  EXPECT_FALSE(lineup.Ui().GuiltyButton()->gameObject().activeSelf());
  const auto& settings = *lineup.handler->Settings();
  // With the single step above, this stops a frame short of the delay: for 60 frames, 1 and 58
  // make 59, and no reaction may have started.
  lineup.Step(FramesFor(settings.startEndAnimationDelay) - 2);
  EXPECT_FALSE(TriggerSet(lineup.Suspect(c.accused), PoliceLineupCharacterHandler::kDefeat));
  // Two frames pass the delay, and the rest lets the face blend to its full weight.
  lineup.Step(2 + FramesFor(PoliceLineupCharacterHandler::kFaceSeconds));
  for (int i = 0; i < kPoliceLineupSuspects; ++i) {
    PoliceLineupCharacterHandler& s = lineup.Suspect(i);
    // The reaction depends on who was accused and not on who is guilty: a wrongly accused suspect
    // is sad too, and the guilty one then celebrates with the other.
    const bool accused = i == c.accused;
    EXPECT_TRUE(TriggerSet(s, accused ? PoliceLineupCharacterHandler::kDefeat : PoliceLineupCharacterHandler::kVictory))
        << "suspect " << i + 1;
    const int shape = accused ? PoliceLineupCharacterHandler::kSadBlendShape : PoliceLineupCharacterHandler::kHappyBlendShape;
    EXPECT_FLOAT_EQ(s.baseBodyRenderer->GetBlendShapeWeight(shape), PoliceLineupCharacterHandler::kFullBlend);
  }
  // The reactions have begun, but the result still waits for the second delay.
  EXPECT_EQ(lineup.session.Result(), "unfinished");
  lineup.StepSeconds(settings.startCompleteLevelDelay + 0.1);
  EXPECT_EQ(lineup.session.Result(), c.failed ? "failed" : "won");
}

INSTANTIATE_TEST_SUITE_P(Both, AccusationTest,
                         ::testing::Values(AccusationCase{"Guilty", kGuilty, false, engine::HapticPreset::Success},
                                           AccusationCase{"Innocent", kMisleading, true, engine::HapticPreset::Failure}),
                         [](const ::testing::TestParamInfo<AccusationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::MiniGames::PoliceLineup
