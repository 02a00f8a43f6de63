// The body-fitting level's limbs and character: the start pose (authored, or drawn from the
// seeded random), the volumes' colours on the indicators, the grab that lifts a limb to targetY
// in 0.2 s of drag updates, and the indicator over the held limb.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimatorPoses.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/testing/Touches.h"
#include "engine/ui/WorldToCanvas.h"
#include "minigames/IKMorgue/IKMorgueContent.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "tests/minigames/IKMorgue/IKMorgueLevel.h"

namespace Corvane::MiniGames::IKMorgue {
namespace {

using Testing::IKMorgueLevel;
using H = IKMorgueMiniGameHandler;

constexpr int kTorso = 0;
constexpr int kLeftArm = 2;
constexpr int kRightArm = 3;

std::function<void(engine::ordered_json&)> PoseEdit(bool random, int pose) {
  return [random, pose](engine::ordered_json& level) {
    level["isRandom"] = random;
    level["poseIndex"] = pose;
  };
}

TEST(IKMorguePose, TheAuthoredPoseIndexReachesTheAnimatorAndItsPose) {
  for (int pose : {0, 4, 9}) {
    IKMorgueLevel level(PoseEdit(false, pose));
    ASSERT_TRUE(level.Start()) << pose;
    EXPECT_EQ(level.handler->ChosenPose(), pose);
    EXPECT_EQ(level.Character().animator->GetInteger(CharacterController::kPoseParameter), pose);
    EXPECT_EQ(level.Character().GetComponent<engine::AnimatorPoses>()->shownPose(), pose);
    // Limp once the pose is reached.
    EXPECT_EQ(level.Character().puppet->state, engine::PuppetState::Dead);
  }
}

TEST(IKMorguePose, ARandomPoseComesFromTheSeededRandomAndEveryPoseCanCome) {
  IKMorgueLevel level(PoseEdit(true, 0));
  ASSERT_TRUE(level.Start());
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 80; ++seed) {
    engine::Random::Seed(seed);
    level.handler->SetCharacterPose();
    const int first = level.handler->ChosenPose();
    engine::Random::Seed(seed);
    level.handler->SetCharacterPose();
    EXPECT_EQ(level.handler->ChosenPose(), first) << seed;
    EXPECT_EQ(level.Character().animator->GetInteger(CharacterController::kPoseParameter), first);
    seen.insert(first);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(IKMorgueVolumes, LimbsInTheFittingAreaShowTheFitColourAndThoseAroundItTheUnfitColour) {
  IKMorgueLevel level;
  ASSERT_TRUE(level.Start());
  level.Step(level.Frames(0.5));
  const auto asset = level.handler->CurrentLevel();
  // The default pose turns both arms out over the table's sides.
  EXPECT_EQ(level.IndicatorOf(kTorso).imageColor, asset->FitColor());
  EXPECT_EQ(level.IndicatorOf(kLeftArm).imageColor, asset->UnfitColor());
  EXPECT_EQ(level.IndicatorOf(kRightArm).imageColor, asset->UnfitColor());
  EXPECT_EQ(level.handler->FittingCount(), kLimbCount - 2);
}

TEST(IKMorgueDrag, AfterAFifthOfASecondOfDragTheAttachmentPointHoldsAtTargetY) {
  IKMorgueLevel level;
  ASSERT_TRUE(level.Start());
  LimbSelector& arm = level.Limb(kLeftArm);
  const glm::vec2 from = IKMorgueLevel::ScreenOf(arm);
  const int lift = level.Frames(1.0 / LimbSelector::kLiftRate);
  const int frames = lift + 20;
  // A finger that goes down on the arm and moves 4 px a frame to the left.
  std::vector<glm::vec2> path;
  for (int i = 0; i <= frames; ++i) path.push_back(from - glm::vec2(4.0f * static_cast<float>(i), 0.0f));
  engine::testing::TouchFrames touches = engine::testing::DragFrames(path, frames);
  const auto asset = level.handler->CurrentLevel();
  std::vector<glm::vec3> points;
  for (std::size_t f = 0; f + 1 < touches.size(); ++f) {
    engine::testing::Inject(level.session.engine, touches[f]);
    level.Step(1);
    ASSERT_NE(arm.JointTransform(), nullptr) << f;
    points.push_back(arm.JointTransform()->position());
    // The indicator sits over the held limb, in the selected colour.
    const glm::vec3 over = engine::WorldToCanvasPoint(*engine::Camera::main(), arm.transform().position());
    EXPECT_NEAR(level.IndicatorOf(kLeftArm).transform().position().x, over.x, 1.0f) << f;
    EXPECT_NEAR(level.IndicatorOf(kLeftArm).transform().position().y, over.y, 1.0f) << f;
    EXPECT_EQ(level.IndicatorOf(kLeftArm).imageColor, asset->SelectedColor()) << f;
  }
  EXPECT_EQ(arm.JointTransform()->gameObject().name(), LimbSelector::kAttachmentName);
  // The finger's down frame is its first update: the lift ends with the update at 0.2 s.
  ASSERT_GT(points.size(), static_cast<std::size_t>(lift + 1));
  EXPECT_LT(points[static_cast<std::size_t>(lift - 2)].y, arm.targetY - 1e-3f);
  for (std::size_t f = static_cast<std::size_t>(lift - 1); f < points.size(); ++f) {
    EXPECT_NEAR(points[f].y, arm.targetY, 1e-4f) << f;
  }
  // Past the lift the finger moves it only across.
  EXPECT_LT(points.back().x, points[static_cast<std::size_t>(lift)].x - 0.1f);

  engine::testing::Inject(level.session.engine, touches.back());
  level.Step(1);
  EXPECT_EQ(arm.JointTransform(), nullptr);
  EXPECT_EQ(arm.LiftTime(), 0.0f);
  EXPECT_FALSE(arm.IsSelected);
}

}  // namespace
}  // namespace Corvane::MiniGames::IKMorgue
