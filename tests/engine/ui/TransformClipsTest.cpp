// A trigger starts its clip, which moves the target from its pose at that moment by the clip's
// rotation and translation, evenly over the clip's length, ending on the exact pose; a trigger
// without a clip stays set.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TransformClips.h"

namespace engine {
namespace transform_clips_test {

constexpr float kLength = 0.5f;
constexpr float kTurn = 90.0f;
// Chosen with the turn in mind: the yaw passes 180 on the way but stays below 360 even after a
// restart (175 + 45 + 90 = 310), so readings compare without wrapping.
constexpr float kStartYaw = 175.0f;
const glm::vec3 kStep{0.0f, 0.0f, 2.0f};

class TransformClipsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine already exists when the objects are
  // created.
  TransformClipsTest() {
    auto& root = GameObject::Create("Suspect");
    animator = &root.AddComponent<Animator>();
    animator->parameters = {{"Turn", AnimatorParameterType::Trigger}, {"Wave", AnimatorParameterType::Trigger}};
    auto& model = GameObject::CreateChild("Model", root);
    model.transform().SetLocalEulerAngles({0.0f, kStartYaw, 0.0f});
    visual = &model.transform();
    auto& clips = root.AddComponent<TransformClips>();
    // In order: the trigger's name, the target, the length in seconds, the rotation in degrees and
    // the translation. "Wave" gets no clip on purpose.
    clips.clips = {{"Turn", Ref<Transform>(*visual), kLength, {0.0f, kTurn, 0.0f}, kStep}};
    player = &clips;
  }

  // Read in world space; the root is not turned, so it equals the model's local yaw.
  float Yaw() const { return visual->eulerAngles().y; }

  Engine engine;
  Animator* animator = nullptr;
  Transform* visual = nullptr;
  TransformClips* player = nullptr;
};

TEST_F(TransformClipsTest, ATriggerTurnsAndMovesTheTargetEvenlyOverTheClipAndEndsOnTheExactPose) {
  animator->SetTrigger("Turn");
  engine.Step();
  // Starting the clip uses up the trigger.
  EXPECT_FALSE(animator->IsTriggerSet("Turn"));
  EXPECT_EQ(player->Playing(*visual), "Turn");
  engine.RunFrames(testing::FramesFor(kLength / 2.0f));
  // Halfway is 175 + 45 = 220 degrees, with 1 of the 2 units moved.
  EXPECT_NEAR(Yaw(), kStartYaw + kTurn / 2.0f, 1e-3f);
  EXPECT_NEAR(visual->localPosition().z, kStep.z / 2.0f, 1e-4f);
  // Runs well past the end of the clip, so the checks below would also catch a target that keeps
  // moving.
  engine.RunFrames(testing::FramesFor(kLength));
  EXPECT_NEAR(Yaw(), kStartYaw + kTurn, 1e-3f);
  EXPECT_NEAR(visual->localPosition().z, kStep.z, 1e-5f);
  // An empty name means that no clip is playing on the target.
  EXPECT_EQ(player->Playing(*visual), "");
}

TEST_F(TransformClipsTest, ASecondTriggerMidClipRestartsFromThePoseThenAndTriggersWithoutAClipStaySet) {
  animator->SetTrigger("Turn");
  animator->SetTrigger("Wave");
  engine.Step();
  engine.RunFrames(testing::FramesFor(kLength / 2.0f));
  // Read from the target and not computed, since the restarted clip has to build on the pose
  // reached at that moment.
  const float midYaw = Yaw();
  animator->SetTrigger("Turn");
  engine.RunFrames(testing::FramesFor(kLength * 2.0f));
  // About 220 + 90 = 310 degrees. Going on from the first start would end at 265.
  EXPECT_NEAR(Yaw(), midYaw + kTurn, 1e-3f);
  EXPECT_TRUE(animator->IsTriggerSet("Wave"));
}

}  // namespace transform_clips_test
}  // namespace engine
