// Each step of the autopsy report on its own times: the view finder after the opening wait with
// a greyed photo button, the snap onto the required frame, one photo however often the button is
// pressed, the done button on the first frame the traced ratio reaches the desired one, and the
// hints and the vibration that follow the finger.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "engine/tween/Tweens.h"
#include "tests/minigames/AutopsyReport/AutopsyReportTestLevel.h"

namespace Corvane::MiniGames::AutopsyReport {
namespace autopsy_report_steps_test {

using namespace Testing;

// The delay is checked from both sides: nothing is up on the last frame before it ends, and
// everything is up one frame later.
TEST(AutopsyReportStepsTest, TheViewFinderComesUpTwoSecondsAfterTheStartWithTheDragHintAndAGreyedPhotoButton) {
  LevelSession session(AutopsyReportLevelAsset);
  // The run stops as soon as the handler exists, not when the level plays, so that the watcher is
  // attached before the start event is raised. Its frame is the zero point for the times below.
  ASSERT_TRUE(session.RunUntil([&session] { return Handler(session) != nullptr; }, kStepSeconds));
  engine::testing::EventWatcher<std::int32_t> started(Handler(session)->OnLevelStart());
  ASSERT_TRUE(session.RunUntil([&started] { return started.Count() > 0; }, kStepSeconds));
  const std::int64_t start = started.FrameAt(0);
  const std::int64_t up = start + FramesFor(AutopsyReportMiniGameHandler::kViewFinderDelay, session.dt);
  AutopsyReportUIHandler& ui = Ui(session);
  engine::Button& photo = *ui.enablePhotoButton;

  // Steps to the frame just before the view finder is due, counted from the current frame because
  // the session may already be past the start. With a start at frame 100, a delay of 120 frames
  // and the session at frame 100, this steps 119 frames to 219.
  session.Step(static_cast<int>(up - 1 - session.Frame()));
  EXPECT_FALSE(ViewFinderUp(session));
  EXPECT_FALSE(Finder(session).ViewPlaneObject()->activeSelf());
  EXPECT_EQ(Handler(session)->DragTutorial(), nullptr);
  EXPECT_EQ(photo.transform().localScale(), glm::vec3(0.0f));
  session.Step();
  EXPECT_TRUE(ViewFinderUp(session));
  EXPECT_TRUE(Finder(session).ViewPlaneObject()->activeSelf());
  ASSERT_NE(Handler(session)->DragTutorial(), nullptr) << "the drag hint comes with the view finder";
  EXPECT_EQ(Handler(session)->DragTutorial()->To(), AutopsyReportMiniGameHandler::kDragHintTo);

  // The button was at scale zero until the view finder came up, so reaching exactly one here shows
  // that the growth starts on that same frame and lasts the given time.
  session.Step(FramesFor(AutopsyReportUIHandler::kPhotoButtonGrowSeconds, session.dt));
  EXPECT_EQ(photo.transform().localScale(), glm::vec3(1.0f)) << "grown in";
  EXPECT_FALSE(photo.interactable) << "greyed until the snap";
  EXPECT_EQ(photo.GetComponent<engine::Image>()->sprite.name, ui.disablePhotoSprite.name);
  // The state is the evidence that the tap was ignored: an accepted one would have moved it on
  // from SnapPhoto. The extra frame gives a late reaction time to show.
  session.Tap(photo.gameObject());
  session.Step();
  EXPECT_EQ(Handler(session)->GetMiniGameState(), MiniGameState::SnapPhoto) << "a greyed button takes no tap";
}

// One way of bringing the frame to the body. The sex of the body decides which required frame is
// expected, and the offset decides the side the frame arrives from.
struct SnapCase {
  const char* name;
  bool isMale;
  /// Where the frame stands from what its trigger meets when it triggers.
  glm::vec2 offset;
  /// The required frame it snaps onto.
  const char* snapsOnto;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct. It has to stay in the struct's namespace for
// that.
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class AutopsyReportSnapTest : public ::testing::TestWithParam<SnapCase> {};

// Follows one snap through its two stages: the move onto the required frame, then the change of
// colour that goes with the photo button being released.
TEST_P(AutopsyReportSnapTest, TheFrameSnapsOntoTheBodysRequiredFrameInAFiftiethOfASecondAndStaysThere) {
  const SnapCase& c = GetParam();
  LevelSession session(AutopsyReportLevelAsset,
                       [&c](engine::ordered_json& level) { level["miniGameSettings"]["isMale"] = c.isMale; });
  ASSERT_TRUE(session.RunUntilPlaying());
  ASSERT_TRUE(session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds));
  ViewFinder& finder = Finder(session);
  // The cast is to a reference, so a view finder without a RectTransform ends the test with
  // std::bad_cast instead of going on with a null pointer.
  auto& frame = dynamic_cast<engine::RectTransform&>(finder.transform());
  ASSERT_EQ(finder.RequiredRect()->gameObject().name(), c.snapsOnto);
  // Kept by value before the frame is moved, so the later comparisons are made against where the
  // required frame stood at the start.
  const glm::vec2 required = finder.RequiredRect()->anchoredPosition();

  PlaceFrame(session, c.offset);
  ASSERT_TRUE(session.RunUntil([&finder] { return finder.IsTriggered(); }, kStepSeconds));
  EXPECT_TRUE(finder.IsSnapped());
  EXPECT_FALSE(finder.dragTranslate->enabled()) << "a snapped frame follows no finger";
  // One frame short of the snap time the frame must still be off its target, and the next step
  // must land it. The comparison is exact, so the move has to end on the target position itself
  // and not merely close to it.
  session.Step(FramesFor(ViewFinder::kSnapSeconds, session.dt) - 1);
  EXPECT_NE(frame.anchoredPosition(), required) << "still on its way";
  session.Step();
  EXPECT_EQ(frame.anchoredPosition(), required);

  // The colour is looked at after its own time has passed, counted from the end of the move. The
  // expected value comes from the level's settings, so recolouring the level does not break the
  // test.
  session.Step(FramesFor(ViewFinder::kAcceptSeconds, session.dt));
  const glm::vec4 accept = Handler(session)->CurrentLevel()->miniGameSettings.viewFinderScriptable.acceptColor;
  EXPECT_EQ(finder.outline->color, ToColor(accept));
  for (const auto& corner : finder.Corners()) EXPECT_EQ(corner->color, ToColor(accept));
  EXPECT_TRUE(Ui(session).enablePhotoButton->interactable);
  EXPECT_EQ(Ui(session).enablePhotoButton->GetComponent<engine::Image>()->sprite.name, Ui(session).enablePhotoSprite.name);
  EXPECT_EQ(frame.anchoredPosition(), required) << "snapped, it stays";
}

// Two cases share the male body and differ in direction, which shows that the end position does
// not depend on where the frame came from. The names become part of the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AutopsyReportSnapTest,
    ::testing::Values(SnapCase{"MaleFromTheSide", true, {75.0f, 0.0f}, "RequiredFrameMale"},
                      SnapCase{"MaleFromAbove", true, {0.0f, 30.0f}, "RequiredFrameMale"},
                      SnapCase{"FemaleFromBelow", false, {-40.0f, -70.0f}, "RequiredFrameFemale"}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// The button is tapped three times: once for the photo, again straight after, and again once
// signing is possible. The photo's frame, the file's position and the reports each show whether a
// later tap had an effect.
TEST(AutopsyReportStepsTest, PressingThePhotoButtonAgainTakesNoSecondPhoto) {
  LevelSession session(AutopsyReportLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  ASSERT_TRUE(session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds));
  PlaceFrame(session, {0.0f, 0.0f});
  engine::Button& photo = *Ui(session).enablePhotoButton;
  ASSERT_TRUE(session.RunUntil([&photo] { return photo.interactable; }, kStepSeconds));
  engine::Transform& file = Ui(session).reportFile->transform();
  // A copy taken before the first tap, as the slide is checked as a distance from here.
  const glm::vec3 waiting = file.localPosition();
  session.Tap(photo.gameObject());
  const std::int64_t tapped = session.Frame();
  session.Tap(photo.gameObject());
  ASSERT_TRUE(session.RunUntil([&session] { return Ui(session).CanDrawingSign(); }, kStepSeconds));
  session.Tap(photo.gameObject());
  session.Step(FramesFor(1.0, session.dt));

  const engine::Texture2D& picture = Ui(session).corpsePhoto->texture;
  ASSERT_NE(picture.photo, nullptr) << "the polaroid shows the photo";
  // A photo retaken by either later tap would carry a later frame number than this one.
  EXPECT_EQ(picture.photo->frame, tapped + 1) << "taken the frame after the tap, once";
  EXPECT_EQ(picture.photo->camera.Get(), Handler(session)->photoCamera->PhotoCamera());
  EXPECT_FALSE(Handler(session)->photoCamera->PhotoCamera()->enabled()) << "it draws on demand only";
  // The distance is compared exactly, so a second slide added to the first would show as twice the
  // move.
  EXPECT_EQ(file.localPosition(), waiting + AutopsyReportUIHandler::kReportFileMove) << "the file slid in once";
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"frame snapped", "photo taken"}));
}

// Stamps the signature one point a frame, each before the frame that reads the ratio.
struct DoneCase {
  const char* name;
  float desiredRatio;
  /// Stamp radius: a wide one covers the whole signature.
  float radius;
};

void PrintTo(const DoneCase& c, std::ostream* os) { *os << c.name; }

class AutopsyReportDoneTest : public ::testing::TestWithParam<DoneCase> {};

// Paints the signature stamp by stamp and compares the button with the ratio after each, so a
// button that shows a frame early or a frame late fails at the stamp where it happens.
TEST_P(AutopsyReportDoneTest, TheDoneButtonShowsOnTheFirstFrameTheRatioReachesTheDesiredOneAndOnlyOnce) {
  const DoneCase& c = GetParam();
  LevelSession session(AutopsyReportLevelAsset);
  // The layout is edited before the session is run, so that the level comes up with this case's
  // ratio and brush.
  EditLayout([&c](engine::ordered_json& layout) {
    layout["desiredRatio"] = c.desiredRatio;
    layout["brushRadius"] = c.radius;
  });
  ASSERT_TRUE(RunUntilSigning(session));
  AutopsyReportUIHandler& ui = Ui(session);
  SignArea& area = *ui.signArea;
  engine::DecalPainter& brush = *area.SignBrush()->GetComponent<engine::DecalPainter>();
  engine::Button& done = *ui.doneSigningButton;
  // Stamps follow the first stroke alone, which needs at least two points for the interpolation
  // below. A signature with no strokes makes at() throw.
  const auto& stroke = Handler(session)->CurrentLevel()->miniGameSettings.signAreaScriptable.sign.strokes.at(0);
  const auto layout = LoadLayout();

  int shownAt = -1;
  constexpr int kStamps = 40;
  // The bound is inclusive, giving 41 stamps, so that the first falls on the stroke's first point
  // and the last on its final point.
  for (int i = 0; i <= kStamps; ++i) {
    // Along the stroke, from its first point to its last.
    const float along = static_cast<float>(i) / kStamps * static_cast<float>(stroke.size() - 1);
    // Picks the segment the stamp lies on. For a stroke of 5 points, stamp 5 has along = 0.5,
    // which is halfway from point 0 to point 1. Stamp 40 has along = 4.0; the limit holds from at
    // 3, so the next line ends exactly on point 4 and does not read a point 5.
    const std::size_t from = std::min(static_cast<std::size_t>(along), stroke.size() - 2);
    const glm::vec2 uv = stroke[from] + (stroke[from + 1] - stroke[from]) * (along - static_cast<float>(from));
    // Texture coordinates run from 0 to 1 with the middle at 0.5, while the area's local origin is
    // its centre and it lies flat in x and z. For an area of 4 by 2, the point (0.75, 0.5) becomes
    // (1, 0, 0).
    const glm::vec3 local{(uv.x - 0.5f) * layout->signArea.size.x, 0.0f, (uv.y - 0.5f) * layout->signArea.size.y};
    brush.PaintAt(area.transform().TransformPoint(local));
    // Read after the stamp and before the step, so it is the value the stepped frame has to act
    // on. Reading it after the step would no longer show which frame the button answered.
    const float ratio = area.ChangeCounter()->Ratio();
    session.Step();
    EXPECT_EQ(ui.DoneSigning(), ratio >= c.desiredRatio) << "stamp " << i << ", ratio " << ratio;
    // Keeps the first appearance only. The full scale is checked on that frame because the pulse
    // changes it afterwards.
    if (ui.DoneSigning() && shownAt < 0) {
      shownAt = i;
      EXPECT_EQ(done.transform().localScale(), glm::vec3(1.0f)) << "shown at full size on that frame";
    }
  }
  ASSERT_GE(shownAt, 0) << "the signature was traced to " << area.ChangeCounter()->Ratio();
  // Still pulsing from that one appearance: later stamps did not start it again.
  EXPECT_NE(done.transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(done.interactable);
}

// The thin brush passes one half partway along the stroke, which tests the moment of showing. The
// wide one has to bring the ratio to exactly 1.0, so a counter that left out a single texel of the
// signature would never show the button.
INSTANTIATE_TEST_SUITE_P(Ratios, AutopsyReportDoneTest,
                         ::testing::Values(DoneCase{"PartOfTheSignature", 0.5f, 0.012f},
                                           DoneCase{"EveryTexelExactly", 1.0f, 0.05f}),
                         [](const ::testing::TestParamInfo<DoneCase>& info) { return std::string(info.param.name); });

// The lower limit of the setting: an unpainted signature has a ratio of 0, and 0 already reaches a
// desired ratio of 0. Showing the button and allowing the signature are separate states, so one
// can hold without the other.
TEST(AutopsyReportStepsTest, ADesiredRatioOfZeroShowsTheDoneButtonOnTheFirstFrameBeforeSigningIsPossible) {
  LevelSession session(AutopsyReportLevelAsset);
  EditLayout([](engine::ordered_json& layout) { layout["desiredRatio"] = 0.0; });
  // Stops at the first frame with a handler, well before the level plays, to catch the button on
  // the earliest frame it can be asked about.
  ASSERT_TRUE(session.RunUntil([&session] { return Handler(session) != nullptr; }, kStepSeconds));
  EXPECT_TRUE(Ui(session).DoneSigning()) << "on the frame the level's scene came up";
  EXPECT_FALSE(Ui(session).CanDrawingSign());
  ASSERT_TRUE(session.RunUntilPlaying());
  session.Step(FramesFor(1.0, session.dt));
  EXPECT_TRUE(Ui(session).doneSigningButton->interactable);
}

TEST(AutopsyReportStepsTest, TheFigureEightHintGoesAtTheFirstPaintedTexelNotAtTheFirstTouch) {
  LevelSession session(AutopsyReportLevelAsset);
  ASSERT_TRUE(RunUntilSigning(session));
  // The hint is looked for one frame after signing becomes possible, which leaves a frame for it
  // to be created.
  session.Step();
  AutopsyReportMiniGameHandler& handler = *Handler(session);
  ASSERT_NE(handler.EightTutorial(), nullptr) << "shown when signing becomes possible";
  // On the report, well away from the signature.
  engine::testing::Hold(session.engine, SignScreenPoint(session, {0.5f, 3.0f}), 10, session.dt);
  // Confirms that the touch really painted nothing. Without this the hint's staying would prove
  // little about what hides it.
  EXPECT_EQ(Ui(session).signArea->ChangeCounter()->Ratio(), 0.0f);
  EXPECT_FALSE(Ui(session).IsStartDrawing());
  EXPECT_TRUE(handler.EightTutorial()->IsVisible()) << "a touch that paints nothing leaves it";
  const std::vector<glm::vec2> path = SignaturePath(session);
  // The first two points of the path are enough: the hint depends on the first paint and not on
  // how much is traced.
  engine::testing::Drag(session.engine, {path[0], path[1]}, 4, session.dt);
  EXPECT_TRUE(Ui(session).IsStartDrawing());
  // The fade takes its full duration, and the one frame more lets the handler drop the hint, after
  // which it returns null.
  session.Step(FramesFor(TutorialSystem::BaseHandTutorial::kFadeDuration, session.dt) + 1);
  EXPECT_EQ(handler.EightTutorial(), nullptr) << "hidden and gone";
}

// The same tap is made before and after the hint appears. The early one must not be remembered, or
// the hint would be gone within the second that follows its appearance.
TEST(AutopsyReportStepsTest, AFingerDownBeforeTheDragHintLeavesItToComeAndOneAfterItHidesIt) {
  LevelSession session(AutopsyReportLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  engine::testing::Tap(session.engine, glm::vec2(540.0f, 1500.0f), session.dt);
  ASSERT_TRUE(session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds));
  ASSERT_NE(Handler(session)->DragTutorial(), nullptr);
  session.Step(FramesFor(1.0, session.dt));
  EXPECT_TRUE(Handler(session)->DragTutorial()->IsVisible());
  engine::testing::Tap(session.engine, glm::vec2(540.0f, 1500.0f), session.dt);
  session.Step(FramesFor(TutorialSystem::BaseHandTutorial::kFadeDuration, session.dt) + 1);
  EXPECT_EQ(Handler(session)->DragTutorial(), nullptr);
}

// The vibration a finger starts, as the haptics record it.
struct HapticCase {
  const char* name;
  /// Take the photo first (the report is then on the screen); else snap first or not.
  bool photo;
  // Read only when photo is false, since the way to the signature includes the snap already.
  bool snapFirst;
  /// The finger moves (else it is held still), over the body or the signature.
  bool moves;
  bool raised;
};

void PrintTo(const HapticCase& c, std::ostream* os) { *os << c.name; }

class AutopsyReportHapticTest : public ::testing::TestWithParam<HapticCase> {};

// Compares the pulses recorded during a single touch with what the case expects. The setup differs
// by case, but the touch always lasts from finger down to finger lifted, so the stop can be
// checked too.
TEST_P(AutopsyReportHapticTest, AMovingFingerOverWhatCanBeFramedOrSignedRaisesTheVibrationUntilItIsLifted) {
  const HapticCase& c = GetParam();
  LevelSession session(AutopsyReportLevelAsset);
  std::vector<glm::vec2> path;
  if (c.photo) {
    ASSERT_TRUE(RunUntilSigning(session));
    path = SignaturePath(session);
  } else {
    ASSERT_TRUE(session.RunUntilPlaying());
    ASSERT_TRUE(session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds));
    if (c.snapFirst) {
      PlaceFrame(session, {0.0f, 0.0f});
      ASSERT_TRUE(session.RunUntil([&session] { return Finder(session).IsSnapped(); }, kStepSeconds));
    }
    // Over the body, clear of the frame and the buttons.
    session.Step(FramesFor(1.0, session.dt));
    // A point on the body in the world is projected to the screen, so the finger follows the
    // camera if its view changes. The path runs 60 pixels to either side of it, 120 in all.
    const glm::vec3 body = engine::Camera::main()->WorldToScreenPoint({0.0f, 1.12f, 10.4f});
    path = {{body.x - 60.0f, body.y}, {body.x + 60.0f, body.y}};
  }
  // The record also holds pulses from the setup, such as those of earlier taps, so the count is
  // taken here and the copy below starts at that index. With 3 pulses before the touch, the copy
  // begins with the fourth.
  const std::size_t before = engine::Haptics::Pulses().size();
  if (c.moves) {
    engine::testing::Drag(session.engine, {path[0], path[1]}, 10, session.dt);
  } else {
    engine::testing::Hold(session.engine, path[0], 10, session.dt);
  }
  std::vector<engine::HapticPulse> pulses(engine::Haptics::Pulses().begin() + static_cast<std::ptrdiff_t>(before),
                                          engine::Haptics::Pulses().end());
  // Other kinds of pulse may be raised during the touch and are left out, as the rule concerns the
  // constant vibration alone. The size check that follows also guards the call to front().
  std::erase_if(pulses, [](const engine::HapticPulse& p) { return p.kind != engine::HapticPulse::Kind::Constant; });
  ASSERT_EQ(pulses.size(), 1u) << "one vibration per touch";
  const engine::HapticPulse& touch = pulses.front();
  EXPECT_EQ(touch.amplitude, 0.0f) << "silent until raised";
  EXPECT_TRUE(touch.stopped) << "the finger's lift stops it";
  if (c.raised) {
    ASSERT_FALSE(touch.changes.empty());
    // Raising may be recorded as more than one change, so the rule is not a single entry but a
    // single frame for all of them.
    for (const auto& change : touch.changes) {
      EXPECT_EQ(change.frame, touch.changes.front().frame) << "raised once; nothing lowers it while the finger is down";
    }
    EXPECT_EQ(touch.currentAmplitude(), AutopsyReportMiniGameHandler::kRaisedAmplitude);
    EXPECT_EQ(touch.currentFrequency(), AutopsyReportMiniGameHandler::kRaisedFrequency);
  } else {
    // The vibration still starts and stops with the finger in this case; an empty list of changes
    // means it stayed at amplitude zero throughout.
    EXPECT_TRUE(touch.changes.empty());
  }
}

// The two silent cases each take away one condition of the first: the finger's movement, or a
// frame that is still free to be placed.
INSTANTIATE_TEST_SUITE_P(
    Fingers, AutopsyReportHapticTest,
    ::testing::Values(HapticCase{"MovingOverTheBody", false, false, true, true},
                      HapticCase{"HeldStillOverTheBody", false, false, false, false},
                      HapticCase{"MovingOverTheBodyOnceSnapped", false, true, true, false},
                      HapticCase{"MovingOverTheSignature", true, false, true, true}),
    [](const ::testing::TestParamInfo<HapticCase>& info) { return std::string(info.param.name); });

}  // namespace autopsy_report_steps_test
}  // namespace Corvane::MiniGames::AutopsyReport
