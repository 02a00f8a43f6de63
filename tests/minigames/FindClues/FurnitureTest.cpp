// The furniture kinds: open and close by animator and by blend shapes, authored tweens in turn,
// breaking by tap and by knock, and the spring drag.
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

#include "engine/haptics/Haptics.h"
#include "engine/particles/ParticleSystem.h"
#include "template/core/extensions/CameraExtensions.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "minigames/FindClues/AnimationBasedSelectable.h"
#include "minigames/FindClues/Interactables.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::FramesFor;
using Testing::kDt;

// Lists the presets of the haptic pulses played so far, oldest first. The tests never clear that
// log, so each check compares everything since the test began: a second tap must show two entries,
// not one.
std::vector<engine::HapticPreset> Presets() {
  std::vector<engine::HapticPreset> out;
  for (const auto& p : engine::Haptics::Pulses()) out.push_back(p.preset);
  return out;
}

// Pins how the cabinet keeps its state, its two colliders and its tween in step. State and
// colliders switch inside OnSelect itself, while motiontime needs frames to reach its end value.
TEST(AnimationBasedSelectableTest, ATapOpensAndTheNextClosesWithTheCollidersOfTheLastTap) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto object = scene.Object("Cabinet");
  auto& animator = object.Add<engine::Animator>();
  animator.parameters = {{"motiontime", engine::AnimatorParameterType::Float, 0.0f},
                         {"play", engine::AnimatorParameterType::Trigger, 0.0f}};
  auto& closed = Testing::Blocker(scene, "Door", {0, 0, 0}, {1, 1, 0.1f});
  auto& opened = Testing::Blocker(scene, "OpenDoor", {1, 0, 0}, {0.1f, 1, 1});
  auto& cabinet = object.Add<Corvane::AnimationBasedSelectable>();
  cabinet.animator = &animator;
  cabinet.openCollider = &closed;
  cabinet.closeCollider = &opened;
  scene.Wake();
  // The scene starts as a closed cabinet, with only the door's collider on. Left enabled, the open
  // collider would pass the check after the first tap even if OnSelect never touched it.
  opened.SetEnabled(false);

  cabinet.OnSelect(engine::RaycastHit{});
  EXPECT_TRUE(cabinet.isSelected);
  EXPECT_FALSE(closed.enabled());
  EXPECT_TRUE(opened.enabled());
  EXPECT_TRUE(animator.IsTriggerSet("play"));
  // animationSpeed is used as a duration in seconds, so the run lasts just long enough for the
  // tween to reach 1. The tween's value must show up both in the field and in the animator's
  // parameter.
  engine.RunFrames(FramesFor(cabinet.animationSpeed), kDt);
  EXPECT_FLOAT_EQ(cabinet.motiontime, 1.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat("motiontime"), 1.0f);
  EXPECT_TRUE(Presets().empty()) << "no haptics for this kind";

  // Two quick taps: both tweens run, and the colliders follow the last tap (open again).
  cabinet.OnSelect(engine::RaycastHit{});
  // One frame between the taps starts the closing tween a frame ahead of the opening one. Both
  // write motiontime, and this gap settles which of them writes last.
  engine.Step(kDt);
  cabinet.OnSelect(engine::RaycastHit{});
  EXPECT_TRUE(cabinet.isSelected);
  EXPECT_FALSE(closed.enabled());
  EXPECT_TRUE(opened.enabled());
  engine.RunFrames(FramesFor(cabinet.animationSpeed) + 1, kDt);
  EXPECT_FLOAT_EQ(cabinet.motiontime, 1.0f) << "the later tween ends last, at open";
}

// A three-shape drawer with a linear ease and a short time per shape, so that a frame count says
// which shape is moving and roughly how far it has got.
class ShapeKeyTest : public ::testing::Test {
 protected:
  ShapeKeyTest() {
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("Drawer");
    mesh = &object.Add<engine::SkinnedMeshRenderer>();
    mesh->SetBlendShapes({"s0", "s1", "s2"});
    drawer = &object.Add<ShapeKeyBasedSelectable>();
    // Set as a count, and before Wake: enabling turns it into the last index, 3 becoming 2. A
    // value set after Wake would not go through that step.
    drawer->totalShapeIndex = 3;
    drawer->durationPerOne = kPerShape;
    drawer->ease = engine::Ease::Linear;
    scene.Wake();
  }
  std::vector<float> Weights() const { return {mesh->GetBlendShapeWeight(0), mesh->GetBlendShapeWeight(1), mesh->GetBlendShapeWeight(2)}; }

  static constexpr float kPerShape = 0.25f;
  // Declared first, so the engine exists before the constructor's body builds the scene. The
  // pointers below refer to components in that scene; the fixture does not own them.
  engine::Engine engine;
  engine::SkinnedMeshRenderer* mesh = nullptr;
  ShapeKeyBasedSelectable* drawer = nullptr;
};

TEST_F(ShapeKeyTest, OpeningBendsEveryShapeInTurnAndClosingUnbendsThemBackToTheFirst) {
  EXPECT_EQ(drawer->totalShapeIndex, 2) << "the last index once enabled";
  drawer->OnSelect(engine::RaycastHit{});
  EXPECT_EQ(Presets(), (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact}));
  // At 64 frames a second, 0.25 s is 16 frame lengths. After this first stretch shape 0 must stand
  // at its full 90 with shape 1 still at 0, which shows that the shapes move one after another and
  // not together.
  engine.RunFrames(FramesFor(kPerShape), kDt);
  EXPECT_EQ(Weights(), (std::vector<float>{90.0f, 0.0f, 0.0f}));
  // Only two shapes are left, so three durations leave one spare for the hand-over between tweens.
  engine.RunFrames(FramesFor(kPerShape) * 3, kDt);
  EXPECT_EQ(Weights(), (std::vector<float>{90.0f, 90.0f, 90.0f}));
  // The index stops on the last shape and does not run past it, because closing starts from the
  // shape it names.
  EXPECT_EQ(drawer->index, 2);

  drawer->OnSelect(engine::RaycastHit{});
  engine.RunFrames(FramesFor(kPerShape) * 4, kDt);
  EXPECT_EQ(Weights(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(drawer->index, 0);
}

TEST_F(ShapeKeyTest, ATapWhileOpeningClosesFromTheShapeBeingOpened) {
  drawer->OnSelect(engine::RaycastHit{});
  // Shape 0 done, shape 1 half way.
  engine.RunFrames(FramesFor(kPerShape) + FramesFor(kPerShape) / 2, kDt);
  // 16 frames finished shape 0 and 8 more are half of shape 1's time, so the index names the shape
  // still in motion.
  ASSERT_EQ(drawer->index, 1);
  const float halfway = mesh->GetBlendShapeWeight(1);
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 90.0f);
  drawer->OnSelect(engine::RaycastHit{});
  // Closing has shape 1 and then shape 0 to unbend. Shape 2 had not started, and its 0 at the end
  // shows that the interrupted opening did not carry on.
  engine.RunFrames(FramesFor(kPerShape) * 3, kDt);
  EXPECT_EQ(Weights(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(drawer->index, 0);
}

TEST(TweenBasedSelectableTest, EachTapPlaysTheNextAuthoredTweenAndWrapsAround) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto object = scene.Object("Picture");
  auto frame = object.Child("Frame");
  auto& tilt = frame.Add<engine::TweenAnimation>();
  tilt.kind = engine::TweenAnimation::Kind::LocalRotate;
  tilt.to = {0.0f, 0.0f, 30.0f};
  tilt.duration = 0.25f;
  // With autoPlay on, the tween could turn the frame with no tap, and the angles below would no
  // longer show which tap did what.
  tilt.autoPlay = false;
  auto& back = frame.Add<engine::TweenAnimation>();
  back.kind = engine::TweenAnimation::Kind::LocalRotate;
  back.to = {0.0f, 0.0f, 0.0f};
  back.duration = 0.25f;
  back.autoPlay = false;
  auto& picture = object.Add<TweenBasedSelectable>();
  // Collects the tweens, which sit on the child and not on the picture itself. It has to come
  // after both are added, and their order is the order the taps play them in.
  picture.SetTweenAnimations();
  scene.Wake();
  ASSERT_EQ(picture.tweenAnimations.size(), 2u);

  // loopIndex names the tween the next tap will play. The first tap plays tilt to 30 and leaves 1,
  // the second plays back to 0 and wraps to 0, and the third plays tilt again.
  const struct {
    float z;
    int next;
  } taps[] = {{30.0f, 1}, {0.0f, 0}, {30.0f, 1}};
  for (const auto& tap : taps) {
    picture.OnSelect(engine::RaycastHit{});
    EXPECT_EQ(picture.loopIndex, tap.next);
    engine.RunFrames(FramesFor(0.25f) + 1, kDt);
    EXPECT_NEAR(frame.transform().localEulerAngles().z, tap.z, 1e-3f);
  }
  EXPECT_EQ(Presets(), std::vector<engine::HapticPreset>(3, engine::HapticPreset::MediumImpact));
}

class BreakableTest : public ::testing::Test {
 protected:
  BreakableTest() {
    // The vase refers to its effect by name only, so a prefab must be registered under the name
    // given to particle below. Its one component is what Bursts() counts.
    engine::PrefabRegistry::Register("Burst", [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); });
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("Vase");
    own = &object.Add<engine::BoxCollider>();
    auto whole = object.Child("Whole");
    auto shards = object.Child("Shards");
    shards.object().SetActive(false);
    vase = &object.Add<Breakable>();
    vase->normalModel = engine::Ref<engine::GameObject>(whole.object());
    vase->brokenModel = engine::Ref<engine::GameObject>(shards.object());
    vase->particle = "Burst";
    scene.Wake();
  }
  // Counts the particle systems in the scene. The tap and knock test runs no frames, so the count
  // there rises by one with each burst and none has had time to go away.
  static int Bursts() { return static_cast<int>(engine::Object::FindObjectsByType<engine::ParticleSystem>().size()); }

  engine::Engine engine;
  engine::BoxCollider* own = nullptr;
  Breakable* vase = nullptr;
};

TEST_F(BreakableTest, EveryTapBurstsAndBreaksButAKnockBreaksOnlyOnceAndOnlyAboveItsImpulse) {
  engine::RaycastHit hit;
  hit.point = {0.1f, 0.2f, 0.3f};
  vase->OnSelect(hit);
  EXPECT_FALSE(vase->normalModel->activeSelf());
  EXPECT_TRUE(vase->brokenModel->activeSelf());
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(Bursts(), 1);
  vase->OnSelect(hit);
  EXPECT_EQ(Bursts(), 2) << "taps are not limited";
  EXPECT_EQ(Presets(), (std::vector<engine::HapticPreset>{engine::HapticPreset::Warning, engine::HapticPreset::Warning}));

  engine::Collision soft;
  // The limit is strict: an impulse equal to kBreakImpulse leaves the vase alone. The flag is also
  // still false after two taps, so taps do not set it and a first hard knock still bursts.
  soft.impulse = {0.0f, Breakable::kBreakImpulse, 0.0f};
  vase->OnCollisionEnter(soft);
  EXPECT_FALSE(vase->isCollisionEnter) << "exactly the threshold does not break it";
  engine::Collision hard;
  hard.impulse = {0.0f, 2.0f, 0.0f};
  hard.contacts.push_back(engine::ContactPoint{{1.0f, 0.0f, 0.0f}});
  vase->OnCollisionEnter(hard);
  // The second hard knock finds isCollisionEnter set and does nothing: two bursts from the taps
  // plus one from the knocks make three.
  vase->OnCollisionEnter(hard);
  EXPECT_TRUE(vase->isCollisionEnter);
  EXPECT_EQ(Bursts(), 3);
}

TEST_F(BreakableTest, AnExplodingBreakPushesTheBodiesNearTheHitAwayAndLeavesFartherOnesAlone) {
  vase->willExplode = true;
  engine::testing::SceneBuilder scene;
  auto near = scene.Object("Near");
  near.transform().SetPosition({0.2f, 0.0f, 0.0f});
  near.Add<engine::SphereCollider>().radius = 0.05f;
  auto& nearBody = near.Add<engine::Rigidbody>();
  // Without gravity, the blast is the only thing here that can move these bodies, so the far one
  // can be compared with exactly zero.
  nearBody.useGravity = false;
  auto far = scene.Object("Far");
  far.transform().SetPosition({2.0f, 0.0f, 0.0f});
  far.Add<engine::SphereCollider>().radius = 0.05f;
  auto& farBody = far.Add<engine::Rigidbody>();
  farBody.useGravity = false;
  scene.Wake();
  // The vase's own collider is off once broken, so only the bodies are pushed.
  engine::RaycastHit hit;
  hit.point = {0.0f, 0.0f, 0.0f};
  vase->OnSelect(hit);
  engine.Step(kDt);
  EXPECT_GT(nearBody.velocity().x, 0.0f) << "away from the hit point";
  EXPECT_EQ(farBody.velocity(), glm::vec3(0.0f));
}

// Follows one grab from start to end: OnSelect frees the body and ties it to a new attachment
// object, OnDrag moves only that attachment, and OnDeselect removes it. The stage's camera is
// needed because the finger's place in the world is worked out through it.
TEST(PhysicsDraggableTest, AGrabHangsTheBodyOnASpringThatFollowsTheFingerAndAReleaseDropsIt) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Testing::Stage stage;
  stage.Build(scene);
  auto object = scene.Object("Crate");
  object.Add<engine::BoxCollider>();
  auto& body = object.Add<engine::Rigidbody>();
  auto& crate = object.Add<PhysicsDraggable>();
  crate.offset = {0.0f, 1.0f, 0.0f};
  scene.Wake();
  EXPECT_TRUE(body.isKinematic()) << "rests where it was placed";

  engine::RaycastHit hit;
  hit.point = {0.0f, 0.0f, -0.5f};
  crate.OnSelect(hit);
  EXPECT_EQ(Presets(), (std::vector<engine::HapticPreset>{engine::HapticPreset::HeavyImpact}));
  EXPECT_FALSE(body.isKinematic());
  // The depth from the camera to the hit point: the eye is at z = -10 and the hit at z = -0.5,
  // which gives 9.5.
  EXPECT_FLOAT_EQ(crate.dragDepth, 9.5f);
  engine::Transform* attachment = crate.jointTrans.Get();
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->gameObject().name(), PhysicsDraggable::kAttachmentName);
  EXPECT_EQ(attachment->gameObject().layer(), engine::LayerMask::NameToLayer("Corpse"));
  EXPECT_EQ(attachment->position(), hit.point + glm::vec3(0.0f, PhysicsDraggable::kAttachmentRaise, 0.0f));
  auto* joint = attachment->gameObject().GetComponent<engine::ConfigurableJoint>();
  ASSERT_NE(joint, nullptr);
  // The joint sits on the attachment and points at the crate, so moving the attachment pulls the
  // body along by the spring instead of placing it directly.
  EXPECT_EQ(joint->connectedBody.Get(), &body);
  EXPECT_TRUE(joint->configuredInWorldSpace);
  EXPECT_EQ(joint->rotationDriveMode, engine::RotationDriveMode::Slerp);
  for (const engine::JointDrive* drive : {&joint->xDrive, &joint->yDrive, &joint->zDrive, &joint->slerpDrive}) {
    EXPECT_EQ(drive->positionSpring, crate.force);
    EXPECT_EQ(drive->positionDamper, crate.damping);
    EXPECT_EQ(drive->maximumForce, PhysicsDraggable::kMaximumForce);
  }

  // The offset fades in over 0.2 s of dragging: after each frame, time = frames × dt × 5.
  const glm::vec2 centre{540.0f, 960.0f};
  // The point under the finger on the plane at the grab's depth. The finger stays still, so any
  // further rise of the attachment comes from the offset alone.
  const glm::vec3 under = CameraExtensions::ScreenToWorldPlanePoint(*stage.camera, crate.dragDepth, centre);
  for (int frame = 1; frame <= 16; ++frame) {
    engine.Step(kDt);
    crate.OnDrag(centre);
    // Each frame adds 5/64, about 0.078. Frame 12 gives 0.9375 and frame 13 would give 1.016, so
    // the last four frames check the cap at 1. The offset is one unit up, so the fade is also the
    // height added.
    const float fade = std::min(1.0f, static_cast<float>(frame * kDt * PhysicsDraggable::kOffsetFadeRate));
    EXPECT_NEAR(attachment->position().y, under.y + fade, 1e-4f) << "frame " << frame;
  }

  crate.OnDeselect();
  EXPECT_FALSE(crate.jointTrans);
  // The reference is cleared at once, but the joint is looked for only after a frame, when the
  // attachment has really left the scene.
  engine.Step(kDt);
  EXPECT_EQ(engine::Object::FindObjectsByType<engine::ConfigurableJoint>().size(), 0u);
  const float before = object.transform().position().y;
  engine.RunFrames(Testing::FramesFor(2.0), kDt);
  EXPECT_LT(object.transform().position().y, before - 1.0f) << "released, it falls";
}

TEST(PhysicsDraggableTest, AHardKnockWakesTheRestingBodyOnce) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto object = scene.Object("Crate");
  object.Add<engine::BoxCollider>();
  auto& body = object.Add<engine::Rigidbody>();
  auto& crate = object.Add<PhysicsDraggable>();
  scene.Wake();
  engine::Collision soft;
  // Exactly kWakeImpulse is not enough, so the body stays kinematic. The harder knock below comes
  // along another axis, so the test does not rest on one direction.
  soft.impulse = {PhysicsDraggable::kWakeImpulse, 0.0f, 0.0f};
  crate.OnCollisionEnter(soft);
  EXPECT_TRUE(body.isKinematic());
  engine::Collision hard;
  hard.impulse = {0.0f, 0.0f, 1.5f};
  crate.OnCollisionEnter(hard);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(crate.isCollisionEnter);
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
