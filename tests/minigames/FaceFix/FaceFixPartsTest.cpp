// A body part on its own: the handle's fractions driving its bones and blend shapes by its control
// flags, the check armed 3 s after its first frame, the thresholds in their units, and the snap.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/FaceFix/FaceFixParts.h"

namespace Corvane::MiniGames::FaceFix {
namespace {

using engine::testing::FramesFor;

// Builds one body part from scratch, with a bone, a blend shape and a handle, and measures how it
// reacts apart from the shipped level. Build wires the objects and wakes the scene; a test then
// steps past the start pose, or past the arming time, before it moves the part or expects a
// correction. Parameterised suites cover the control flags and the threshold units, while plain
// tests cover clamping, selection, arming and the snap. Expected poses are worked out from the
// constants here, where a vec2 limit holds the lowest value in x and the highest in y.
constexpr glm::vec3 kCorrect{0.2f, 0.05f, -0.3f};
// Off the correct pose by 0.15 in both x and z, or 150 thousandths against a threshold of 10, so a
// part built with it is not corrected by itself.
constexpr glm::vec3 kStart{0.35f, 0.05f, -0.45f};
// Bone limits are offsets from the correct position: x runs from 0.2 - 0.2 = 0.0 to 0.2 + 0.1 =
// 0.3. They are lopsided, so swapped ends would change the expected values.
constexpr glm::vec2 kBoneHorizontal{-0.2f, 0.1f};
// The vertical limits drive world z, not y: from -0.3 - 0.1 = -0.4 to -0.3 + 0.3 = 0.0.
constexpr glm::vec2 kBoneVertical{-0.1f, 0.3f};
constexpr glm::vec3 kHandleAt{0.0f, 0.1f, -0.6f};
constexpr glm::vec2 kHandleHorizontal{-0.2f, 0.2f};
constexpr glm::vec2 kHandleVertical{-0.1f, 0.3f};
// 50 units from the correct weight, well outside the threshold of 10, so a weight near the correct
// one must have been moved there.
constexpr float kStartWeight = 60.0f;
constexpr float kCorrectWeight = 10.0f;
constexpr float kSnapSeconds = 0.4f;
constexpr float kEps = 1e-4f;

// Borrowed pointers into the built scene, valid while the fixture lives. The bone stays null when
// Build is told to leave it out.
struct Part {
  BodyPart* part = nullptr;
  AdjustableBone* bone = nullptr;
  AdjustableBlendShape* shape = nullptr;
  IndicatorController* handle = nullptr;
  engine::SkinnedMeshRenderer* mesh = nullptr;
};

class FaceFixPartsTest : public ::testing::Test {
 protected:
  // A part of one bone (none when `withBone` is false) and one blend-shape entry, with its handle.
  Part Build(bool horizontal, bool vertical, bool withBone = true, glm::vec3 start = kStart,
             float startWeight = kStartWeight) {
    Part p;
    auto face = scene.Object("Face");
    auto& mesh = face.Add<engine::SkinnedMeshRenderer>();
    mesh.SetBlendShapes({"Swelling"});
    p.mesh = &mesh;
    auto partObject = scene.Object("Part");
    p.part = &partObject.Add<BodyPart>();
    p.part->horizontalControlEnabled = horizontal;
    p.part->verticalControlEnabled = vertical;
    // One number serves both kinds of target: thousandths of a world unit for a bone, weight units
    // for a blend shape.
    p.part->positionDifferenceThreshold = 10.0f;
    p.part->moveToCorrectPositionDuration = kSnapSeconds;
    // A part without bones is judged by its blend shapes instead, which the weight cases of the
    // threshold suite rely on.
    if (withBone) {
      auto boneObject = scene.Object("Bone", face);
      p.bone = &boneObject.Add<AdjustableBone>();
      p.bone->startPosition = start;
      p.bone->correctPosition = kCorrect;
      p.bone->horizontalPositionLimit = kBoneHorizontal;
      p.bone->verticalPositionLimit = kBoneVertical;
      p.part->bones.emplace_back(*p.bone);
    }
    p.shape = &partObject.Add<AdjustableBlendShape>();
    p.shape->skinnedMeshRenderer = engine::Ref<engine::SkinnedMeshRenderer>(mesh);
    p.shape->startValue = startWeight;
    p.shape->correctValue = kCorrectWeight;
    p.part->blendShapes.emplace_back(*p.shape);
    auto handleObject = scene.Object("Handle");
    handleObject.transform().SetPosition(kHandleAt);
    auto image = scene.Object("Image", handleObject);
    auto& renderer = image.Add<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>("Handle"));
    p.handle = &handleObject.Add<IndicatorController>();
    // The handle and the part refer to each other, and the return link is set below. Both are in
    // place before the scene wakes.
    p.handle->bodyPart = engine::Ref<BodyPart>(*p.part);
    p.handle->indicatorImage = engine::Ref<engine::Renderer>(renderer);
    p.handle->collider = engine::Ref<engine::BoxCollider>(handleObject.Add<engine::BoxCollider>());
    p.handle->horizontalMovementLimit = kHandleHorizontal;
    p.handle->verticalMovementLimit = kHandleVertical;
    p.handle->sensitivity = 1.0f;
    p.part->indicatorController = engine::Ref<IndicatorController>(*p.handle);
    // Waking comes last, when the references and limits above are set. A test may still change a
    // limit between Build and its first step.
    scene.Wake();
    return p;
  }

  // Past the start pose (two frames after the first), the check not yet armed.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  // Goes one frame beyond kStartPoseFrames, so the start pose is in place before a test moves
  // anything.
  void PastStartPose() { Step(BodyPart::kStartPoseFrames + 1); }

  // Declared before the scene builder, so it is constructed first and destroyed last.
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
};

// One setting of the two control flags with the fraction expected to drive each axis. The weight
// fraction is read just when weightChanges is true.
struct ControlCase {
  std::string name;
  bool horizontal;
  bool vertical;
  float fractionForX;  // of (x, y) = (kX, kY)
  float fractionForZ;
  bool weightChanges;
  float weightFraction;
  friend void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }
};

// The two fractions differ, so a mix-up of the axes shows in the results.
constexpr float kX = 0.25f;
constexpr float kY = 0.75f;

class FaceFixControlTest : public FaceFixPartsTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(FaceFixControlTest, TheFractionsPlaceTheBonesAndWeightsByTheControlFlags) {
  const ControlCase& c = GetParam();
  const Part p = Build(c.horizontal, c.vertical);
  PastStartPose();
  // Called on the part directly, which needs no selection and does not involve the handle's
  // clamping.
  p.part->AdjustParts(kX, kY);
  const glm::vec3 bone = p.bone->transform().position();
  // With fraction 0.25 the bone's x is 0.2 - 0.2 + 0.3 * 0.25 = 0.075.
  EXPECT_NEAR(bone.x, kCorrect.x + kBoneHorizontal.x + (kBoneHorizontal.y - kBoneHorizontal.x) * c.fractionForX, kEps);
  // With fraction 0.75 the bone's z is -0.3 - 0.1 + 0.4 * 0.75 = -0.1.
  EXPECT_NEAR(bone.z, kCorrect.z + kBoneVertical.x + (kBoneVertical.y - kBoneVertical.x) * c.fractionForZ, kEps);
  EXPECT_NEAR(bone.y, kCorrect.y, kEps) << "the height stays";
  ASSERT_EQ(p.part->BoneControllers().size(), 1u);
  EXPECT_NEAR(glm::length(p.part->BoneControllers()[0]->position() - bone), 0.0f, kEps);
  const float weight = p.mesh->GetBlendShapeWeight(0);
  // The weight falls as the fraction rises: 0.25 gives 75 and 0.75 gives 25. With both flags or
  // neither it stays at its start value of 60.
  EXPECT_NEAR(weight, c.weightChanges ? 100.0f - 100.0f * c.weightFraction : kStartWeight, kEps);
}

// With one flag set, that direction's fraction drives both axes and the weight; with both or
// neither, x and z follow their own fractions.
INSTANTIATE_TEST_SUITE_P(Flags, FaceFixControlTest,
                         ::testing::Values(ControlCase{"Both", true, true, kX, kY, false, 0.0f},
                                           ControlCase{"Neither", false, false, kX, kY, false, 0.0f},
                                           ControlCase{"HorizontalOnly", true, false, kX, kX, true, kX},
                                           ControlCase{"VerticalOnly", false, true, kY, kY, true, kY}),
                         [](const ::testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

TEST_F(FaceFixPartsTest, TheHandleClampsToItsLimitsAndEqualLimitsGiveAFractionOfZero) {
  const Part p = Build(true, true);
  // Equal bounds leave a range of zero width, where a fraction cannot be found by dividing. The
  // expected result is 0, the bone's lowest x.
  p.handle->horizontalMovementLimit = {0.1f, 0.1f};
  PastStartPose();
  p.part->Select();
  // A drag far right and up: x stays at its one bound, z reaches its highest.
  p.part->MoveBodyPart({1000.0f, 1000.0f});
  const glm::vec3 at = p.handle->transform().position();
  EXPECT_NEAR(at.x, kHandleAt.x + 0.1f, kEps);
  EXPECT_NEAR(at.z, kHandleAt.z + kHandleVertical.y, kEps);
  const glm::vec3 bone = p.bone->transform().position();
  EXPECT_NEAR(bone.x, kCorrect.x + kBoneHorizontal.x, kEps) << "fraction 0";
  EXPECT_NEAR(bone.z, kCorrect.z + kBoneVertical.y, kEps) << "fraction 1";
}

TEST_F(FaceFixPartsTest, AnUnselectedPartIgnoresItsDrag) {
  const Part p = Build(true, true);
  PastStartPose();
  // The same drag that reaches the limits in the test above, but without Select, so the missing
  // selection is the difference.
  p.part->MoveBodyPart({1000.0f, 1000.0f});
  EXPECT_NEAR(glm::length(p.bone->transform().localPosition() - kStart), 0.0f, kEps);
}

TEST_F(FaceFixPartsTest, NoPartIsCorrectBeforeItsCheckIsArmedAndOneAlreadyCloseIsCorrectedThen) {
  // Starts in the correct pose, so arming is what holds the correction back. The weight is still
  // 50 units off, which does not matter while the part has a bone.
  const Part p = Build(true, true, true, kCorrect);
  engine::testing::EventWatcher<BodyPart&> correct(BodyPart::OnCorrect);
  const int armed = FramesFor(BodyPart::kArmSeconds);
  // Armed in the tween stage of the frame that ends the 3 s, checked from the next frame on.
  Step(armed - 1);
  EXPECT_FALSE(p.part->CheckArmed());
  EXPECT_EQ(correct.Count(), 0u) << "already in the correct pose, but not armed";
  // One frame arms the check, the next one performs it, and the third is spare.
  Step(3);
  EXPECT_TRUE(p.part->CheckArmed());
  EXPECT_EQ(correct.Count(), 1u) << "corrected with no input once armed";
  EXPECT_FALSE(p.part->IsInteractable());
  EXPECT_FALSE(p.part->enabled()) << "no more checks";
  Step(FramesFor(1.0));
  EXPECT_EQ(correct.Count(), 1u);
}

// A start pose and whether the part counts as correct there once armed.
struct ThresholdCase {
  std::string name;
  bool withBone;
  glm::vec3 boneOffset;  // from the correct pose, world
  float weight;
  bool correct;
  friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
};

class FaceFixThresholdTest : public FaceFixPartsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The threshold is 10: a hundredth of a world unit for bones, 10 weight units for blend shapes.
TEST_P(FaceFixThresholdTest, BonesAreJudgedInThousandthsAndBlendShapesInWeightUnits) {
  const ThresholdCase& c = GetParam();
  // The offset goes into the start pose, so no drag is needed. The returned pointers are not kept,
  // because OnCorrect belongs to the class and can be watched without them.
  Build(true, true, c.withBone, kCorrect + c.boneOffset, c.weight);
  engine::testing::EventWatcher<BodyPart&> correct(BodyPart::OnCorrect);
  Step(FramesFor(BodyPart::kArmSeconds) + 2);
  EXPECT_EQ(correct.Count(), c.correct ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Units, FaceFixThresholdTest,
    ::testing::Values(ThresholdCase{"BoneXInside", true, {0.0095f, 0, 0}, kStartWeight, true},
                      ThresholdCase{"BoneXOutside", true, {0.0105f, 0, 0}, kStartWeight, false},
                      ThresholdCase{"BoneZOutside", true, {0, 0, -0.0105f}, kStartWeight, false},
                      ThresholdCase{"BoneHeightIgnored", true, {0, 0.5f, 0}, kStartWeight, true},
                      ThresholdCase{"BonesDecideOverFarWeights", true, {0.005f, 0, 0.005f}, 100.0f, true},
                      ThresholdCase{"WeightInside", false, {}, kCorrectWeight + 9.5f, true},
                      ThresholdCase{"WeightOutside", false, {}, kCorrectWeight + 10.5f, false}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

TEST_F(FaceFixPartsTest, TheSnapMovesTheBoneAndWeightToTheCorrectPoseAndRemovesTheHandle) {
  const Part p = Build(true, true);
  engine::testing::EventWatcher<BodyPart&> correct(BodyPart::OnCorrect);
  // Arms the check first. The bone is still at its far start pose, so nothing is corrected yet.
  Step(FramesFor(BodyPart::kArmSeconds) + 2);
  // The handle is brought to its shown state first, so that its shrinking and its disabled
  // collider below are real changes.
  p.handle->ShowIndicator();
  Step(FramesFor(IndicatorController::kShowSeconds) + 1);
  ASSERT_TRUE(p.handle->collider->enabled());
  p.part->Select();
  // Fractions that leave the bone 5 thousandths off its correct x and z.
  const float fx = (-kBoneHorizontal.x - 0.005f) / (kBoneHorizontal.y - kBoneHorizontal.x);
  // Solves the placement formula backwards. fx = 0.195 / 0.3 = 0.65 puts x at 0.195, and fz =
  // 0.095 / 0.4 = 0.2375 puts z at -0.305, each 5 thousandths below the correct value.
  const float fz = (-kBoneVertical.x - 0.005f) / (kBoneVertical.y - kBoneVertical.x);
  p.part->AdjustParts(fx, fz);
  Step();
  ASSERT_EQ(correct.Count(), 1u);
  EXPECT_TRUE(p.handle->IsDisabled());
  // The snap takes kSnapSeconds, and one more frame lets it finish.
  Step(FramesFor(kSnapSeconds) + 1);
  EXPECT_NEAR(glm::length(p.bone->transform().position() - kCorrect), 0.0f, kEps);
  // Both control flags are on, so the adjustment left the weight at 60 and the snap alone brought
  // it to 10.
  EXPECT_NEAR(p.mesh->GetBlendShapeWeight(0), kCorrectWeight, kEps);
  EXPECT_NEAR(p.handle->indicatorImage->transform().localScale().x, 0.0f, kEps);
  EXPECT_FALSE(p.handle->collider->enabled());
  // A drag after the snap moves nothing.
  p.part->MoveBodyPart({1000.0f, 1000.0f});
  EXPECT_NEAR(glm::length(p.bone->transform().position() - kCorrect), 0.0f, kEps);
}

}  // namespace
}  // namespace Corvane::MiniGames::FaceFix
