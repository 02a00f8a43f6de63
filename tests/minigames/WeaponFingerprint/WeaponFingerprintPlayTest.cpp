// The dusting level as it is played: the brush's steering, the strokes that reveal prints, the
// found test, the turns between sides, the slots, the bag's closing and the win's timing, the
// haptic loop; and the level's rules (won once, never failed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Towards.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "tests/minigames/WeaponFingerprint/WeaponFingerprintLevel.h"

namespace Corvane::MiniGames::WeaponFingerprint {
namespace {

using Testing::WeaponFingerprintLevel;

// The pulses are read from an engine-wide list and not from a level, so the tests take a count
// beforehand and compare differences.
int EmphasisCount() {
  const auto& pulses = engine::Haptics::Pulses();
  return static_cast<int>(std::count_if(pulses.begin(), pulses.end(), [](const engine::HapticPulse& p) {
    return p.kind == engine::HapticPulse::Kind::Emphasis;
  }));
}

// Steer takes a movement in pixels, while the point it moves is in viewport units from 0 to 1.
TEST(WeaponFingerprintPlayTest, TheSteeredPointStaysInItsBoxAndAFifthOfTheScreenCrossesItTwice) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Ten screens is far more than the box can take from any starting point, so both axes end on
  // their limits. The clamped value is the limit itself, which is why exact equality holds.
  level.brush->Steer({-10 * width, -10 * height});
  EXPECT_EQ(level.brush->ViewportRayVector(), BrushController::kViewportMin);
  level.brush->Steer({10 * width, 10 * height});
  EXPECT_EQ(level.brush->ViewportRayVector(), BrushController::kViewportMax);
  // A drag of 0.4 of the width moves the point across its whole horizontal range.
  const float range = BrushController::kViewportMax.x - BrushController::kViewportMin.x;
  // The previous step left the point at the maximum, so a movement worth exactly one range has to
  // end at the minimum. This result comes from arithmetic and not from the clamp alone, hence the
  // small tolerance.
  level.brush->Steer({-range / BrushController::kInputMultiplier * width, 0.0f});
  EXPECT_NEAR(level.brush->ViewportRayVector().x, BrushController::kViewportMin.x, 1e-5f);
}

// No frame is stepped between the steering and the checks: Steer itself casts the ray, paints and
// starts the haptic loop.
TEST(WeaponFingerprintPlayTest, AStrokeOverAPrintRaisesItsRatio) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  FingerPrintHandler* print = level.Prints().front();
  ASSERT_EQ(print->GetCompleteRatio(), 0.0f);
  ASSERT_TRUE(level.RunUntilCameraSettled());
  // SteerOnto projects the print through the main camera, so the camera has to be at rest first;
  // aimed while it still moves, the point would belong to an older view.
  level.SteerOnto(print->transform().position());
  EXPECT_GT(print->GetCompleteRatio(), 0.0f);
  EXPECT_TRUE(level.brush->IsBrushHapticPlaying());
}

// Both the painting and the brush's movement are checked against a ray query repeated by the test,
// so the expected values follow the scene's real geometry.
TEST(WeaponFingerprintPlayTest, ARayMeetingTheWeaponAtSeveralPointsPaintsEachAndStepsTheBrushToEachInTurn) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  ASSERT_TRUE(level.RunUntilCameraSettled());
  const std::vector<FingerPrintHandler*> prints = level.Prints();
  ASSERT_EQ(prints.size(), 3u);
  FingerPrintHandler* top = prints[0];
  FingerPrintHandler* under = prints[2];
  // The underside's print moved to where the ray through the grip's print leaves the gun, so
  // one ray meets the grip's print, the gun's body and the underside's print, in that order.
  const engine::Camera* camera = engine::Camera::main();
  // A point on the ray is eye + along * t. Solving for the height underY gives t = (underY -
  // eye.y) / along.y. With the eye at height 5, along.y at -0.5 and underY at 1, t is 8 and the
  // height is 5 - 4 = 1. The ray must not be level, or the division has no answer.
  const glm::vec3 eye = camera->transform().position();
  const glm::vec3 along = glm::normalize(top->transform().position() - eye);
  const float underY = under->transform().position().y;
  under->transform().SetPosition(eye + along * ((underY - eye.y) / along.y));
  // Taken before the steering, because the brush moves within that call.
  const glm::vec3 start = level.brush->transform().position();

  level.SteerOnto(top->transform().position());
  // The same ray as the brush's, asked again from the point it was steered to.
  const std::vector<engine::RaycastHit> hits =
      engine::Physics::RaycastAllHits(*camera, level.brush->ViewportRayVector(), BrushController::kRayLength);
  // The ray may also meet things that are not part of the weapon; only hits under a weapon
  // controller move the brush, so the others are left out of the expected path.
  std::vector<glm::vec3> onWeapon;
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider->gameObject().GetComponentInParent<WeaponControllerBase>()) onWeapon.push_back(hit.point);
  }
  ASSERT_EQ(onWeapon.size(), 3u) << "the grip's print, the body and the underside's print";
  EXPECT_EQ(hits.front().collider->gameObject().name(), top->gameObject().name());
  EXPECT_GT(top->GetCompleteRatio(), 0.0f);
  EXPECT_GT(under->GetCompleteRatio(), 0.0f) << "the far print is painted too";
  // The second print lies off the ray, which shows that painting reaches only what was hit.
  EXPECT_EQ(prints[1]->GetCompleteRatio(), 0.0f);
  // The brush stepped towards each hit in the query's order, by its capped step each.
  const float step = BrushController::kMoveSpeed * engine::Time::deltaTime();
  // No frame has passed since the steering, so deltaTime is still the one the brush used and the
  // path can be replayed exactly.
  glm::vec3 expected = start;
  for (const glm::vec3& point : onWeapon) expected = engine::MoveTowards(expected, point, step);
  EXPECT_NEAR(glm::distance(level.brush->transform().position(), expected), 0.0f, 1e-4f);
  // The order matters since each step is capped. On a line with a step of 1, a start at 0 and hits
  // at 0.5 and 10, going in order ends at 1.5, while going in reverse ends at 0.5. If both orders
  // ended in one place, the check above could not tell them apart.
  glm::vec3 reversed = start;
  for (auto it = onWeapon.rbegin(); it != onWeapon.rend(); ++it) reversed = engine::MoveTowards(reversed, *it, step);
  ASSERT_GT(glm::distance(expected, reversed), 1e-3f) << "the order shows in where the brush ends";
}

// Covers the boundary: a ratio equal to the threshold counts as found, so the comparison has to
// include equality.
TEST(WeaponFingerprintPlayTest, APrintAtExactlyItsThresholdIsFoundOnce) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  FingerPrintHandler* print = level.Prints().front();
  // A small dab leaves the print partly dusted, so that its ratio is a real fraction that can
  // serve as the threshold.
  print->Paintable()->PaintAt(print->transform().position(), 0.05f);
  const float ratio = print->GetCompleteRatio();
  ASSERT_GT(ratio, 0.0f);
  ASSERT_LT(ratio, 1.0f);
  print->targetRatio = ratio;
  int found = 0;
  print->OnFingerPrintFoundEvent += [&found](FingerPrintHandler&) { ++found; };
  // Two seconds are many frames with the ratio still at the threshold; a found test that fired on
  // every one of them would raise the count far above one.
  level.session.Step(engine::testing::FramesFor(2.0, level.session.dt));
  EXPECT_TRUE(print->IsComplete());
  EXPECT_EQ(found, 1);
  EXPECT_EQ(level.handler->FoundCount(), 1);
}

// The first two prints lie on the first side and the third on the second side. Slots fill by the
// order of finding, not by the index of the print.
TEST(WeaponFingerprintPlayTest, TheWeaponTurnsAfterItsFirstSideAndTheSlotsFillInOrder) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  const std::vector<FingerPrintHandler*> prints = level.Prints();
  ASSERT_EQ(prints.size(), 3u);
  const auto& slots = level.handler->uiController->Slots();
  ASSERT_EQ(slots.size(), prints.size());
  // The second print first: the first slot fills all the same.
  WeaponFingerprintLevel::DustFully(*prints[1]);
  // A frame is stepped after each dusting, so that the level notices the prints one at a time and
  // the order of finding is certain.
  level.session.Step();
  EXPECT_TRUE(slots[0]->IsComplete());
  EXPECT_FALSE(slots[1]->IsComplete());
  WeaponFingerprintLevel::DustFully(*prints[0]);
  level.session.Step();
  EXPECT_FALSE(level.brush->IsInputEnabled) << "input is off from the side's last print until the turn ends";
  const engine::Transform* second = level.weapon->rotationDatas[1].targetRotation.Get();
  ASSERT_TRUE(level.session.RunUntil([&] { return level.brush->IsInputEnabled; }, 3.0));
  // The dot of two unit quaternions is the cosine of half the angle between them, and q and -q are
  // the same rotation, hence the absolute value. A turn stopped 10 degrees short would give about
  // 0.996 and fail.
  EXPECT_NEAR(std::abs(glm::dot(level.weapon->root->rotation(), second->rotation())), 1.0f, 1e-4f);
  EXPECT_EQ(level.weapon->PreviousRotationData(), &level.weapon->rotationDatas[1]);
  // The second side's print is the weapon's last: nothing turns, the closing takes over.
  WeaponFingerprintLevel::DustFully(*prints[2]);
  // Twice the length of a turn, so a turn wrongly started here would have shown in the rotation
  // checked next.
  level.session.Step(engine::testing::FramesFor(2 * WeaponControllerBase::kTurnSeconds, level.session.dt));
  EXPECT_NEAR(std::abs(glm::dot(level.weapon->root->rotation(), second->rotation())), 1.0f, 1e-4f);
  EXPECT_EQ(level.weapon->GetNexRotationData(), nullptr);
  EXPECT_FALSE(level.brush->IsInputEnabled);
  EXPECT_TRUE(slots[2]->IsComplete());
}

// Time is counted in session frames from the bag's arrival, so the length of the opening and of
// the bag's travel does not affect it.
TEST(WeaponFingerprintPlayTest, TheLevelIsWonAboutTwoSecondsAfterTheBagArrivesWithTheBagClosed) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  int results = 0;
  level.handler->OnLevelComplete() += [&results](std::int32_t, bool isFail) {
    EXPECT_FALSE(isFail);
    ++results;
  };
  // Stepping after each print keeps the three finds in separate frames, which the numbered reports
  // at the end rely on.
  for (FingerPrintHandler* print : level.Prints()) {
    WeaponFingerprintLevel::DustFully(*print);
    level.session.Step();
  }
  EvidenceBagController* bag = level.handler->evidenceBagController.Get();
  // The bag stands still both before and after its travel. Without waiting for it to start, the
  // next wait would end at once and take the wrong frame as the arrival.
  ASSERT_TRUE(level.session.RunUntil([&] { return bag->IsMoving(); }, Testing::kClosingSeconds));
  ASSERT_TRUE(level.session.RunUntil([&] { return !bag->IsMoving(); }, Testing::kClosingSeconds));
  const std::int64_t arrived = level.session.Frame();
  // On arrival the bag is still closed; the opening blend starts from here.
  EXPECT_EQ(bag->skinnedMeshRenderer->GetBlendShapeWeight(EvidenceBagController::kClosureShape), EvidenceBagController::kClosed);
  ASSERT_TRUE(level.session.RunUntil([&] { return level.session.Result() != "unfinished"; }, Testing::kClosingSeconds));
  EXPECT_EQ(level.session.Result(), "won");
  const double seconds = static_cast<double>(level.session.Frame() - arrived) * level.session.dt;
  // The bag blends open, the outro runs, the bag blends closed, and the result follows after its
  // delay. Each stage can end up to about a frame late, so a few frames of slack are allowed; at
  // 60 frames a second, four are about 0.07 seconds.
  const double expected = 2 * EvidenceBagController::kBlendSeconds + WeaponFingerprintMiniGameHandler::kOutroSeconds +
                          WeaponFingerprintMiniGameHandler::kResultDelay;
  EXPECT_NEAR(seconds, expected, 4 * level.session.dt);
  EXPECT_EQ(bag->skinnedMeshRenderer->GetBlendShapeWeight(EvidenceBagController::kClosureShape), EvidenceBagController::kClosed);
  // Goes on for a second after the win, to catch a result reported again.
  level.session.Step(engine::testing::FramesFor(1.0, level.session.dt));
  EXPECT_EQ(results, 1) << "the result is reported once";
  EXPECT_EQ(level.session.Reports(), (std::vector<std::string>{"print found 1 of 3", "print found 2 of 3",
                                                               "print found 3 of 3", "bag closed"}));
}

// Follows the closing sequence through the bag's closure shape: closed on the way, open for the
// weapon, closed again around it.
TEST(WeaponFingerprintPlayTest, TheBagComesAlongItsPathOpensOnArrivalAndClosesOnTheWeapon) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  for (FingerPrintHandler* print : level.Prints()) {
    WeaponFingerprintLevel::DustFully(*print);
    level.session.Step();
  }
  EvidenceBagController* bag = level.handler->evidenceBagController.Get();
  engine::SplineFollower* follower = bag->splineFollower.Get();
  engine::SkinnedMeshRenderer* skin = bag->skinnedMeshRenderer.Get();
  const auto closure = [skin] { return skin->GetBlendShapeWeight(EvidenceBagController::kClosureShape); };
  ASSERT_TRUE(level.session.RunUntil([&] { return bag->IsMoving(); }, Testing::kClosingSeconds));
  // On its path all the way, further along each frame, and closed until it arrives.
  float along = -1.0f;
  // The last distance starts below zero, so a bag still at distance 0 passes the first comparison;
  // from then on it must grow every frame.
  while (bag->IsMoving()) {
    EXPECT_NEAR(glm::distance(bag->transform().position(), follower->spline->PointAtDistance(follower->Distance())), 0.0f,
                1e-4f);
    EXPECT_GT(follower->Distance(), along);
    EXPECT_EQ(closure(), EvidenceBagController::kClosed);
    along = follower->Distance();
    level.session.Step();
    // Frames are counted from the start of the session, so the limit includes the opening. It ends
    // the loop if the bag gets stuck.
    ASSERT_LT(level.session.Frame(), engine::testing::FramesFor(60.0, level.session.dt)) << "the bag never arrived";
  }
  EXPECT_NEAR(glm::distance(bag->transform().position(), follower->spline->PointAtPercent(1.0f)), 0.0f, 1e-4f);
  const std::int64_t arrived = level.session.Frame();
  const int blend = engine::testing::FramesFor(EvidenceBagController::kBlendSeconds, level.session.dt);
  ASSERT_TRUE(level.session.RunUntil([&] { return closure() == EvidenceBagController::kOpen; }, 1.0));
  // The blend's own length plus two frames of rounding leaves no room for a pause between arriving
  // and opening.
  EXPECT_LE(level.session.Frame() - arrived, blend + 2) << "it opens as it arrives";
  engine::SplineFollower* weaponPath = level.weapon->splineFollower.Get();
  // The weapon's follower is switched on when its slide begins, which has to come after the bag is
  // open.
  ASSERT_TRUE(level.session.RunUntil([&] { return weaponPath->follow; }, 1.0));
  EXPECT_EQ(closure(), EvidenceBagController::kOpen) << "open while the weapon slides in";
  ASSERT_TRUE(level.session.RunUntil([&] { return closure() == EvidenceBagController::kClosed; }, 3.0));
  // The same sum as for the win but without the result delay, since the bag closes before that
  // delay begins.
  const double closedAfter = static_cast<double>(level.session.Frame() - arrived) * level.session.dt;
  EXPECT_NEAR(closedAfter, 2 * EvidenceBagController::kBlendSeconds + WeaponFingerprintMiniGameHandler::kOutroSeconds,
              4 * level.session.dt);
}

// Calls the brush directly, with no touch involved, so only the loop's own start, period and stop
// are tested.
TEST(WeaponFingerprintPlayTest, TheHapticLoopStartsOnceAndStopsWhenTheFingerLifts) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  const int before = EmphasisCount();
  level.brush->PlayBrushHaptic();
  level.brush->PlayBrushHaptic();
  level.session.Step();
  EXPECT_EQ(EmphasisCount(), before + 1) << "a second start while it runs adds nothing";
  // One full period after the start brings exactly one more pulse; a doubled loop would bring two.
  level.session.Step(engine::testing::FramesFor(BrushController::kHapticPeriod, level.session.dt));
  EXPECT_EQ(EmphasisCount(), before + 2);
  // Sending the brush to rest is what ends the loop; three further periods without a pulse show
  // that it has ended.
  level.brush->MoveBrushToRestPosition();
  const int stopped = EmphasisCount();
  level.session.Step(engine::testing::FramesFor(3 * BrushController::kHapticPeriod, level.session.dt));
  EXPECT_EQ(EmphasisCount(), stopped);
  EXPECT_FALSE(level.brush->IsBrushHapticPlaying());
}

// Here real touches go through the engine's input, so starting and stopping the loop is left to
// the brush.
TEST(WeaponFingerprintPlayTest, AFingerOnTheWeaponRunsTheHapticLoopOnceAndItsLiftEndsIt) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  ASSERT_TRUE(level.RunUntilCameraSettled());
  // The touches are sent to the screen, so the loading canvas has to be gone before they begin.
  ASSERT_TRUE(level.session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; }, 5.0));
  const int before = EmphasisCount();
  // The point starts on the gun, in the middle of the view; the finger stays near there for two
  // and a half periods, every frame a ray on the weapon, then lifts.
  const glm::vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  // Pulses fall at 0, 1 and 2 periods, three in all. Ending half a period past the last one keeps
  // the count from depending on how frames round.
  const int held = engine::testing::FramesFor(2.5 * BrushController::kHapticPeriod, level.session.dt);
  // The finger moves only 8 pixels over the whole hold, so the ray stays on the gun.
  engine::testing::Drag(level.session.engine, {centre, centre + glm::vec2(8.0f, 0.0f)}, held, level.session.dt);
  EXPECT_EQ(EmphasisCount(), before + 3) << "one loop, a pulse at its start and after each full period";
  EXPECT_FALSE(level.brush->IsBrushHapticPlaying());
  // A loop still running would pulse about three more times in this span.
  level.session.Step(engine::testing::FramesFor(3 * BrushController::kHapticPeriod, level.session.dt));
  EXPECT_EQ(EmphasisCount(), before + 3) << "no pulse after the lift";
}

}  // namespace
}  // namespace Corvane::MiniGames::WeaponFingerprint
