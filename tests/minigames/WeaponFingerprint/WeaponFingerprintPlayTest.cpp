// The dusting level as it is played: the brush's steering, the strokes that reveal prints, the
// found test, the turns between sides, the slots, the bag's closing and the win's timing, the
// haptic loop; and the level's rules (won once, never failed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/input/Screen.h"
#include "engine/testing/Frames.h"
#include "tests/minigames/WeaponFingerprint/WeaponFingerprintLevel.h"

namespace Corvane::MiniGames::WeaponFingerprint {
namespace {

using Testing::WeaponFingerprintLevel;

int EmphasisCount() {
  const auto& pulses = engine::Haptics::Pulses();
  return static_cast<int>(std::count_if(pulses.begin(), pulses.end(), [](const engine::HapticPulse& p) {
    return p.kind == engine::HapticPulse::Kind::Emphasis;
  }));
}

TEST(WeaponFingerprintPlayTest, TheSteeredPointStaysInItsBoxAndAFifthOfTheScreenCrossesItTwice) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  level.brush->Steer({-10 * width, -10 * height});
  EXPECT_EQ(level.brush->ViewportRayVector(), BrushController::kViewportMin);
  level.brush->Steer({10 * width, 10 * height});
  EXPECT_EQ(level.brush->ViewportRayVector(), BrushController::kViewportMax);
  // A drag of 0.4 of the width moves the point across its whole horizontal range.
  const float range = BrushController::kViewportMax.x - BrushController::kViewportMin.x;
  level.brush->Steer({-range / BrushController::kInputMultiplier * width, 0.0f});
  EXPECT_NEAR(level.brush->ViewportRayVector().x, BrushController::kViewportMin.x, 1e-5f);
}

TEST(WeaponFingerprintPlayTest, AStrokeOverAPrintRaisesItsRatio) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  FingerPrintHandler* print = level.Prints().front();
  ASSERT_EQ(print->GetCompleteRatio(), 0.0f);
  ASSERT_TRUE(level.RunUntilCameraSettled());
  level.SteerOnto(print->transform().position());
  EXPECT_GT(print->GetCompleteRatio(), 0.0f);
  EXPECT_TRUE(level.brush->IsBrushHapticPlaying());
}

TEST(WeaponFingerprintPlayTest, APrintAtExactlyItsThresholdIsFoundOnce) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  FingerPrintHandler* print = level.Prints().front();
  print->Paintable()->PaintAt(print->transform().position(), 0.05f);
  const float ratio = print->GetCompleteRatio();
  ASSERT_GT(ratio, 0.0f);
  ASSERT_LT(ratio, 1.0f);
  print->targetRatio = ratio;
  int found = 0;
  print->OnFingerPrintFoundEvent += [&found](FingerPrintHandler&) { ++found; };
  level.session.Step(engine::testing::FramesFor(2.0, level.session.dt));
  EXPECT_TRUE(print->IsComplete());
  EXPECT_EQ(found, 1);
  EXPECT_EQ(level.handler->FoundCount(), 1);
}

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
  level.session.Step();
  EXPECT_TRUE(slots[0]->IsComplete());
  EXPECT_FALSE(slots[1]->IsComplete());
  WeaponFingerprintLevel::DustFully(*prints[0]);
  level.session.Step();
  EXPECT_FALSE(level.brush->IsInputEnabled) << "input is off from the side's last print until the turn ends";
  const engine::Transform* second = level.weapon->rotationDatas[1].targetRotation.Get();
  ASSERT_TRUE(level.session.RunUntil([&] { return level.brush->IsInputEnabled; }, 3.0));
  EXPECT_NEAR(std::abs(glm::dot(level.weapon->root->rotation(), second->rotation())), 1.0f, 1e-4f);
  EXPECT_EQ(level.weapon->PreviousRotationData(), &level.weapon->rotationDatas[1]);
}

TEST(WeaponFingerprintPlayTest, TheLevelIsWonAboutTwoSecondsAfterTheBagArrivesWithTheBagClosed) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  int results = 0;
  level.handler->OnLevelComplete() += [&results](std::int32_t, bool isFail) {
    EXPECT_FALSE(isFail);
    ++results;
  };
  for (FingerPrintHandler* print : level.Prints()) {
    WeaponFingerprintLevel::DustFully(*print);
    level.session.Step();
  }
  EvidenceBagController* bag = level.handler->evidenceBagController.Get();
  ASSERT_TRUE(level.session.RunUntil([&] { return bag->IsMoving(); }, Testing::kClosingSeconds));
  ASSERT_TRUE(level.session.RunUntil([&] { return !bag->IsMoving(); }, Testing::kClosingSeconds));
  const std::int64_t arrived = level.session.Frame();
  EXPECT_EQ(bag->skinnedMeshRenderer->GetBlendShapeWeight(EvidenceBagController::kClosureShape), EvidenceBagController::kClosed);
  ASSERT_TRUE(level.session.RunUntil([&] { return level.session.Result() != "unfinished"; }, Testing::kClosingSeconds));
  EXPECT_EQ(level.session.Result(), "won");
  const double seconds = static_cast<double>(level.session.Frame() - arrived) * level.session.dt;
  const double expected = 2 * EvidenceBagController::kBlendSeconds + WeaponFingerprintMiniGameHandler::kOutroSeconds +
                          WeaponFingerprintMiniGameHandler::kResultDelay;
  EXPECT_NEAR(seconds, expected, 4 * level.session.dt);
  EXPECT_EQ(bag->skinnedMeshRenderer->GetBlendShapeWeight(EvidenceBagController::kClosureShape), EvidenceBagController::kClosed);
  level.session.Step(engine::testing::FramesFor(1.0, level.session.dt));
  EXPECT_EQ(results, 1) << "the result is reported once";
  EXPECT_EQ(level.session.Reports(), (std::vector<std::string>{"print found 1 of 3", "print found 2 of 3",
                                                               "print found 3 of 3", "bag closed"}));
}

TEST(WeaponFingerprintPlayTest, TheHapticLoopStartsOnceAndStopsWhenTheFingerLifts) {
  WeaponFingerprintLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilInput());
  const int before = EmphasisCount();
  level.brush->PlayBrushHaptic();
  level.brush->PlayBrushHaptic();
  level.session.Step();
  EXPECT_EQ(EmphasisCount(), before + 1) << "a second start while it runs adds nothing";
  level.session.Step(engine::testing::FramesFor(BrushController::kHapticPeriod, level.session.dt));
  EXPECT_EQ(EmphasisCount(), before + 2);
  level.brush->MoveBrushToRestPosition();
  const int stopped = EmphasisCount();
  level.session.Step(engine::testing::FramesFor(3 * BrushController::kHapticPeriod, level.session.dt));
  EXPECT_EQ(EmphasisCount(), stopped);
  EXPECT_FALSE(level.brush->IsBrushHapticPlaying());
}

}  // namespace
}  // namespace Corvane::MiniGames::WeaponFingerprint
