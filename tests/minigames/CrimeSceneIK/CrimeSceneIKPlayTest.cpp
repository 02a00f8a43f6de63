// The crime reconstruction played through its parts: scrubbing to the crime moment, posing each
// character in turn by dragging its targets, the snap, and the playback that wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "engine/ui/UiObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "tests/minigames/CrimeSceneIK/CrimeSceneIKGame.h"

namespace Corvane::MiniGames::CrimeSceneIK {
namespace {

using Testing::FramesFor;
using Testing::Scene;

// A finger that lands and lifts away from the slider, the targets and the shell's buttons.
constexpr glm::vec2 kElsewhere{540.0f, 1500.0f};
// Screen pixels of target movement per pixel of finger movement at the phone's density.
float TargetPixelsPerFingerPixel() { return IKTarget::kDragGain * 200.0f / 440.0f; }

// Matches a whole report, not a part of one, among those of the session so far.
bool Reported(const Scene& scene, const std::string& report) {
  const auto reports = scene.session.Reports();
  return std::find(reports.begin(), reports.end(), report) != reports.end();
}

// Counts over the pulses recorded so far, so a test compares the count before and after an action
// instead of expecting an absolute number.
int PresetsOf(engine::HapticPreset preset) {
  const auto& pulses = engine::Haptics::Pulses();
  return static_cast<int>(std::count_if(pulses.begin(), pulses.end(), [preset](const engine::HapticPulse& p) {
    return p.kind == engine::HapticPulse::Kind::Preset && p.preset == preset;
  }));
}

// One release time around the crime moment and whether it ends scrubbing. The time is the moment
// plus `tolerances` times the accepted offset plus `margin`, so the cases stay on the edges when
// the level's tuning changes.
struct ReleaseCase {
  std::string name;
  /// Seconds from the crime moment, as a multiple of the tolerance plus a margin.
  float tolerances;
  // Seconds added past an edge. It carries its own sign: -0.01 with a tolerance of -1 lies just
  // before the early edge.
  float margin;
  bool accepted;
};
// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) { return os << c.name; }

class CrimeSceneIKRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The release is judged by the director's time alone: the test sets that time directly and taps
// away from the slider, so neither the slider's value nor the finger's position can account for
// the result.
TEST_P(CrimeSceneIKRelease, AFingerLiftedAnywhereEndsScrubbingOnlyWithinTheToleranceOfTheCrimeMoment) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  ASSERT_TRUE(scene.RunUntilScrubbing());
  const TimelineController::Authored& tuning = scene.Timeline().authored;
  // The slider shows the start time: 8.3 s of the 10 s timeline.
  EXPECT_FLOAT_EQ(scene.Slider().value(), tuning.startDuration / static_cast<float>(scene.Director().duration));
  EXPECT_FLOAT_EQ(static_cast<float>(scene.Director().time()), tuning.startDuration);

  const ReleaseCase& c = GetParam();
  // For JustTooEarly this is targetDuration - acceptableOffset - 0.01, and for AtTheLateEdge
  // exactly targetDuration + acceptableOffset.
  const float time = tuning.targetDuration + c.tolerances * tuning.acceptableOffset + c.margin;
  scene.Director().SetTime(static_cast<double>(time));
  engine::testing::Tap(scene.session.engine, kElsewhere, scene.session.dt);
  // The icon turns to Pause on any lift, accepted or not. The expectations after it tell the two
  // outcomes apart.
  EXPECT_EQ(scene.handler->iconController.Get()->PreIcon(), TimelineIconType::Pause);
  EXPECT_EQ(Reported(scene, "crime moment found"), c.accepted);
  EXPECT_EQ(scene.Timeline().Listening(), !c.accepted);
  EXPECT_EQ(scene.Slider().interactable, !c.accepted);
  // Acceptance moves the index on to 1 at once, in the frames of the tap, while a refused release
  // leaves it at 0 and the slider still usable.
  EXPECT_EQ(scene.scenario->CharacterIndex(), c.accepted ? 1 : 0);
}

// The edges themselves are accepted, so the comparison is inclusive, and a hundredth of a second
// beyond either one is refused.
INSTANTIATE_TEST_SUITE_P(Times, CrimeSceneIKRelease,
                         ::testing::Values(ReleaseCase{"AtTheMoment", 0.0f, 0.0f, true},
                                           ReleaseCase{"AtTheEarlyEdge", -1.0f, 0.0f, true},
                                           ReleaseCase{"AtTheLateEdge", 1.0f, 0.0f, true},
                                           ReleaseCase{"JustTooEarly", -1.0f, -0.01f, false},
                                           ReleaseCase{"JustTooLate", 1.0f, 0.01f, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST(CrimeSceneIKPlayTest, TheSliderScrubsTheTimelineWithItsIconsUntilTheMomentIsFoundAndThenNoLonger) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  ASSERT_TRUE(scene.RunUntilScrubbing());
  TimelineUIHandler& ui = *scene.handler->iconController.Get();
  engine::ParticleSystem& rewind = *scene.Timeline().rewindEffect.Get();
  const double duration = scene.Director().duration;

  // The slider starts at 0.83, so 0.9 is a move forward and the later 0.5 a move backward. The
  // icon follows the direction from the previous value, not the side of the crime moment.
  scene.Slider().SetValue(0.9f);
  EXPECT_EQ(ui.PreIcon(), TimelineIconType::Forward);
  EXPECT_NEAR(scene.Director().time(), duration * 0.9, 1e-5);
  EXPECT_TRUE(rewind.isPlaying());
  // Both counters are taken before the repeated value, because the time and the icon would look
  // the same even if the timeline were evaluated again.
  const auto evaluations = scene.Director().evaluations();
  const int plays = rewind.playCount();
  scene.Timeline().OnValueChanged(scene.Timeline().PreSliderValue());
  EXPECT_EQ(scene.Director().evaluations(), evaluations) << "the same value again changes nothing";
  EXPECT_EQ(rewind.playCount(), plays);
  scene.Slider().SetValue(0.5f);
  EXPECT_EQ(ui.PreIcon(), TimelineIconType::Backward);
  EXPECT_NEAR(scene.Director().time(), duration * 0.5, 1e-5);

  // A drag on the slider to the crime moment, lifted there.
  scene.ScrubTo(scene.Timeline().authored.targetDuration / static_cast<float>(duration));
  EXPECT_EQ(ui.PreIcon(), TimelineIconType::Pause);
  EXPECT_FALSE(rewind.isPlaying());
  // The effect is cleared as well as stopped, so no particles linger after the lift.
  EXPECT_GT(rewind.clearCount(), 0);
  ASSERT_TRUE(Reported(scene, "crime moment found"));
  // Control is released at the crime moment's pose and the director stopped.
  EXPECT_EQ(scene.Director().state(), engine::PlayState::Stopped);
  // Taken after the release, so any evaluation caused by the slider or by another tap would show.
  // The single report likewise proves that the moment is not found twice.
  const auto after = scene.Director().evaluations();
  scene.Slider().SetValue(0.1f);
  engine::testing::Tap(scene.session.engine, kElsewhere, scene.session.dt);
  EXPECT_EQ(scene.Director().evaluations(), after);
  EXPECT_EQ(scene.session.Reports().size(), 1u);
  // The slider and icon close; the animators get their controllers back.
  scene.StepSeconds(TimelineUIHandler::kScaleSeconds);
  EXPECT_FLOAT_EQ(scene.Slider().transform().localScale().x, 0.0f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(scene.CharacterAt(i).CharacterAnimator()->runtimeAnimatorController(),
              scene.CharacterAt(i).DefaultAnimatorController());
  }
}

// Follows the whole level in order: scrub, pose both characters, play back, win. Each stage waits
// for the one before it, so a stage that never arrives stops the test at its own assertion.
TEST(CrimeSceneIKPlayTest, CharactersArePosedOneGroupAfterAnotherThenThePlaybackWinsOnceItsDurationHasPassed) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  // Attached before the first scrub, so a completion raised too early would be counted too.
  engine::testing::EventWatcher<std::int32_t, bool> completed(scene.handler->OnLevelComplete());
  ASSERT_TRUE(scene.RunUntilScrubbing());
  // Only the timeline poses the characters while scrubbing.
  EXPECT_EQ(scene.CharacterAt(0).CharacterAnimator()->runtimeAnimatorController(), nullptr);
  scene.ScrubTo(scene.Timeline().authored.targetDuration / static_cast<float>(scene.Director().duration));

  for (int character = 0; character < 2; ++character) {
    // Needed before the drags below: it waits for this character's indicators and for the camera
    // to stop blending onto it.
    ASSERT_TRUE(scene.RunUntilPosing(character)) << character;
    CharacterHandler& posed = scene.CharacterAt(character);
    EXPECT_TRUE(posed.Solver()->enabled());
    // The input holds the targets of the character being posed and no others, which is why a drag
    // from an empty part of the screen can reach them.
    EXPECT_EQ(scene.scenario->Input()->targets, posed.IKTargets());
    if (character == 0) {
      EXPECT_EQ(scene.Target(1, 0).SpawnedIndicator(), nullptr) << "the next group waits";
      // The first-pose hint points at a target of the first group, and a finger on it hides it.
      TutorialSystem::SlideHandTutorial* hint = scene.scenario->Tutorial();
      ASSERT_NE(hint, nullptr);
      // Either target may carry the hint, so the test does not depend on which one was chosen.
      EXPECT_TRUE(scene.Target(0, 0).Tutorial() == hint || scene.Target(0, 1).Tutorial() == hint);
    }
    for (int k = 0; k < 2; ++k) {
      scene.DragNextTargetHome(character, k);
      EXPECT_TRUE(scene.Target(character, k).IsCloseEnoughToDestination()) << character << " " << k;
      // Lets the snapped target finish its move before the next drag begins.
      scene.StepSeconds(IKTarget::kMoveSeconds);
    }
    scene.Step();
    // The report counts from one: character 0 gives "1 of 2".
    EXPECT_TRUE(Reported(scene, "crime character posed " + std::to_string(character + 1) + " of 2"));
    EXPECT_EQ(posed.completeParticle.Get()->playCount(), 1);
  }

  // The director was stopped when the moment was found, so its Playing state marks the start of
  // the final playback.
  ASSERT_TRUE(scene.session.RunUntil([&scene] { return scene.Director().state() == engine::PlayState::Playing; },
                                     Content::Testing::kSessionStartSeconds));
  // During the playback touches are off and the first character's solver is disabled, so the
  // timeline alone poses that character.
  EXPECT_FALSE(scene.scenario->Input()->TouchEventsOn());
  EXPECT_FALSE(scene.CharacterAt(0).Solver()->enabled());
  EXPECT_TRUE(scene.handler->iconController.Get()->fixedFrame.Get()->activeSelf());
  const double duration = scene.Director().duration;
  // Stepping half of the duration puts the slider strictly between its ends, which shows that it
  // follows the playback and that the win does not come early.
  scene.StepSeconds(duration / 2.0);
  EXPECT_GT(scene.Slider().value(), 0.0f);
  EXPECT_LT(scene.Slider().value(), 1.0f);
  EXPECT_EQ(completed.Count(), 0u);
  scene.StepSeconds(duration / 2.0);
  // Two frames beyond the duration leave room for the end of the playback to be noticed and the
  // result to be raised.
  scene.Step(2);
  EXPECT_FLOAT_EQ(scene.Slider().value(), 1.0f);
  ASSERT_EQ(completed.Count(), 1u);
  // The flag is false for a win, as the session's result confirms.
  EXPECT_FALSE(completed.Arg<1>(0));
  EXPECT_EQ(scene.session.Result(), "won");
}

// Compares positions in screen space, where the gain applies, and then in world space for the
// return to the limb and for the box.
TEST(CrimeSceneIKPlayTest, ADragMovesTheTargetInTheScreenPlaneByTheGainInsideItsBoxAndALiftReturnsItToTheLimb) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  ASSERT_TRUE(scene.RunUntilScrubbing());
  scene.ScrubTo(scene.Timeline().authored.targetDuration / static_cast<float>(scene.Director().duration));
  ASSERT_TRUE(scene.RunUntilPosing(0));
  IKTarget& target = scene.Target(0, 0);
  const engine::Camera& camera = *Tesk::GetService<CameraService>()->MainCamera();
  const glm::vec3 before = camera.WorldToScreenPoint(target.transform().position());

  // Away from the destination, so it does not snap: the target moves the gain times as far.
  const glm::vec2 finger{-30.0f, -10.0f};
  engine::testing::Drag(scene.session.engine, {kElsewhere, kElsewhere + finger}, Testing::kDragFrames, scene.session.dt);
  const glm::vec3 after = camera.WorldToScreenPoint(target.transform().position());
  EXPECT_NEAR(after.x - before.x, finger.x * TargetPixelsPerFingerPixel(), 0.05f);
  EXPECT_NEAR(after.y - before.y, finger.y * TargetPixelsPerFingerPixel(), 0.05f);
  // The z of a screen point is its distance in front of the camera, so an unchanged z means that
  // the target stayed in a plane facing the camera.
  EXPECT_NEAR(after.z, before.z, 1e-4f) << "at its depth";
  EXPECT_FALSE(target.IsCloseEnoughToDestination());
  // The ratio is 0 at the start distance and rises towards the destination, so a target moved
  // farther away falls below zero.
  EXPECT_LT(target.ProximityRatio(), 0.0f) << "pushed beyond its start distance";

  // The lift tweens it back onto the limb's end, which the solver has kept reaching for it.
  scene.Step(FramesFor(IKTarget::kMoveSeconds) + 1);
  EXPECT_NEAR(glm::length(target.transform().position() - target.AttachedBone()->position()), 0.0f, 1e-4f);

  // A drag far to the left stops at its box.
  const IKTargetConstraint& box = *target.GetComponent<IKTargetConstraint>();
  engine::testing::Drag(scene.session.engine, {kElsewhere, kElsewhere + glm::vec2(-400.0f, 0.0f)}, Testing::kDragFrames,
                        scene.session.dt);
  // Compared for float equality and not for nearness to a drag distance: the position is held at
  // the boundary itself, however far the finger goes on.
  EXPECT_FLOAT_EQ(target.transform().position().x, box.MinBoundary().x);
}

// Places the target by hand and calls its drag with no movement, so that the threshold is the only
// thing that decides whether it snaps.
TEST(CrimeSceneIKPlayTest, ATargetSnapsOnceItsRatioExceedsTheThresholdMovesOntoItsDestinationAndThenIgnoresDrags) {
  Scene scene;
  ASSERT_TRUE(scene.ready);
  ASSERT_TRUE(scene.RunUntilScrubbing());
  scene.ScrubTo(scene.Timeline().authored.targetDuration / static_cast<float>(scene.Director().duration));
  ASSERT_TRUE(scene.RunUntilPosing(0));
  IKTarget& target = scene.Target(0, 0);
  const glm::vec3 destination = target.TargetDestination()->transform().position();
  // Half way to the destination from its start distance.
  const glm::vec3 away = glm::normalize(target.transform().position() - destination);
  // Halving the distance along the same line gives a ratio of 0.5: a target 2 units away ends 1
  // unit away.
  target.transform().SetPosition(destination + away * (target.CurrentDistance() * 0.5f));
  // The ratio is refreshed by a frame and not by setting the position, so without this step the
  // old value would be read.
  scene.Step();
  const float ratio = target.ProximityRatio();
  EXPECT_NEAR(ratio, 0.5f, 1e-5f);
  // A ratio equal to the threshold is not above it; the drag tests the ratio of the last frame
  // before it moves the target.
  target.authored.acceptableProximityRatio = ratio;
  target.OnDrag(glm::vec2(0.0f));
  EXPECT_FALSE(target.IsCloseEnoughToDestination());
  // The nearest float below the ratio, so the ratio now exceeds the threshold by the smallest
  // possible amount.
  target.authored.acceptableProximityRatio = std::nextafter(ratio, 0.0f);
  // Earlier pulses stay in the record, so the snap is proved by a rise of exactly one.
  const int successes = PresetsOf(engine::HapticPreset::Success);
  target.OnDrag(glm::vec2(0.0f));
  EXPECT_TRUE(target.IsCloseEnoughToDestination());
  EXPECT_EQ(PresetsOf(engine::HapticPreset::Success), successes + 1);
  EXPECT_FALSE(target.GetComponent<engine::Collider>()->enabled()) << "no longer hit";

  scene.Step(FramesFor(IKTarget::kMoveSeconds) + 1);
  EXPECT_NEAR(glm::length(target.transform().position() - destination), 0.0f, 1e-5f);
  // Counted once the target's move has ended; the snap must add one completion and no more.
  EXPECT_EQ(scene.CharacterAt(0).CompleteCount(), 1);
  // A later touch takes the next target, and the placed one stays.
  engine::testing::Drag(scene.session.engine, {kElsewhere, kElsewhere + glm::vec2(-20.0f, 0.0f)}, Testing::kDragFrames,
                        scene.session.dt);
  EXPECT_NEAR(glm::length(target.transform().position() - destination), 0.0f, 1e-5f);
}

// A proximity ratio with the look expected for it: the share of the way from the default colour to
// the complete one, and the scale.
struct LookCase {
  float ratio;
  float colorShare;
  float scale;
};
std::ostream& operator<<(std::ostream& os, const LookCase& c) { return os << "ratio " << c.ratio; }

// Needs no level: the indicator is built on a bare image, so only its own arithmetic is tested.
class CrimeSceneIKIndicator : public ::testing::TestWithParam<LookCase> {};

TEST_P(CrimeSceneIKIndicator, ItsColourFollowsTheRatioTimesItsGainAndItsSizeTheRatioEachClamped) {
  engine::Engine engine;
  engine::GameObject& object = engine::UiObject("Indicator").AddImage().object();
  auto& indicator = object.AddComponent<TargetIndicator>();
  indicator.visual = engine::Ref<engine::Image>(*object.GetComponent<engine::Image>());
  indicator.defaultColor = {1.0f, 1.0f, 1.0f, 1.0f};
  indicator.completeColor = {0.0f, 1.0f, 0.0f, 1.0f};
  indicator.SetIndicatorByProximityRatio(GetParam().ratio);
  // Red falls from 1 in the default colour to 0 in the complete one, so it equals one minus the
  // colour's share.
  EXPECT_NEAR(object.GetComponent<engine::Image>()->color.r, 1.0f - GetParam().colorShare, 1e-5f);
  EXPECT_NEAR(object.transform().localScale().x, GetParam().scale, 1e-5f);
}

// The cases cover both clamps. A ratio of -0.4 counts as 0, which leaves the default colour and
// full size. At 1 / kColorGain the colour is just complete while the size is still shrinking, and
// at 1 the colour stays clamped while the size reaches kCompleteScale. The scale of 0.8 at ratio
// 0.5 holds only while kCompleteScale is 0.6, so changing that constant means changing this case.
INSTANTIATE_TEST_SUITE_P(
    Ratios, CrimeSceneIKIndicator,
    ::testing::Values(LookCase{-0.4f, 0.0f, 1.0f}, LookCase{0.5f, 0.5f * TargetIndicator::kColorGain, 0.8f},
                      LookCase{1.0f / TargetIndicator::kColorGain, 1.0f,
                               1.0f - (1.0f - TargetIndicator::kCompleteScale) / TargetIndicator::kColorGain},
                      LookCase{1.0f, 1.0f, TargetIndicator::kCompleteScale}));

}  // namespace
}  // namespace Corvane::MiniGames::CrimeSceneIK
