/*
 * Checks how virtual cameras compete to be live and how a brain carries the winner's pose and lens
 * over to the main camera. Tests enable, disable or move virtual cameras, then either call
 * ApplyStages and State directly or step the engine so that the brain notices the change. The live
 * camera is found through a static lookup, so each test makes its Engine before any game object.
 * Blend tests rest on one order: the step that sees a new camera starts the blend at weight 0, and
 * blend time counts from the frame after it.
 */
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRenderData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneBuilder.h"

namespace engine {
namespace virtual_camera_test {

constexpr float kEps = 1e-4f;
// A binary-exact frame, so blend times are whole frames.
constexpr double kDt = 1.0 / 64.0;
// One frame is exactly 15625 us, so 32 of them make exactly 500000 us and the end of a blend falls
// on a known frame, with no rounding in between.
constexpr float kBlend = 0.5f;
constexpr int kBlendFrames = 32;  // kBlend / kDt

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// The camera is configured inside the AddComponent callback, as part of being added. One made with
// enabled = false stays out of the choice of live camera until a test enables it.
VirtualCamera& MakeVirtualCamera(const char* name, int priority, glm::vec3 position = {}, float fov = 60.0f,
                                 bool enabled = true) {
  auto& go = GameObject::Create(name);
  go.transform().SetPosition(position);
  return go.AddComponent<VirtualCamera>([&](VirtualCamera& cam) {
    cam.priority = priority;
    cam.lens.fieldOfView = fov;
    cam.SetEnabled(enabled);
  });
}

// Borrowed pointers to two components of one game object; they own nothing and are meant for use
// while the test's Engine exists.
struct Rig {
  Camera* camera;
  CameraBrain* brain;
};

// The brain sits on the same object as the Camera it writes to. The blend given here applies to
// virtual cameras that set no blendInTime of their own.
Rig MakeMainCamera(float blend = kBlend) {
  auto& go = GameObject::Create("Main Camera");
  go.SetTag(std::string(Camera::kMainCameraTag));
  auto& camera = go.AddComponent<Camera>();
  auto& brain = go.AddComponent<CameraBrain>([blend](CameraBrain& b) { b.defaultBlendTime = blend; });
  return {&camera, &brain};
}

// Which camera is live: priority first, then the one enabled last.
struct LiveCase {
  const char* label;
  int priorityA, priorityB, priorityC;
  // Enable order, by index 0..2 (each enabled once more in this order after the build).
  std::vector<int> enableOrder;
  int disabled;  // -1: none
  // Index into the test's cams array, which is in build order: 0 is A, 1 is B, 2 is C.
  int expected;
  friend void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.label; }
};

class VirtualCameraLive : public ::testing::TestWithParam<LiveCase> {};

TEST_P(VirtualCameraLive, HighestPriorityThenNewestEnabled) {
  const LiveCase& c = GetParam();
  Engine engine;
  VirtualCamera* cams[] = {&MakeVirtualCamera("A", c.priorityA), &MakeVirtualCamera("B", c.priorityB),
                           &MakeVirtualCamera("C", c.priorityC)};
  for (int index : c.enableOrder) {
    // Every camera is already enabled after the build, so it is switched off first to make the
    // next call a real change that renews its place in the enable order.
    cams[index]->SetEnabled(false);
    cams[index]->SetEnabled(true);
  }
  if (c.disabled >= 0) cams[c.disabled]->SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Live(), cams[c.expected]);
}

// With {2, 0, 1} all three are renewed and B comes last, so index 1 wins. With priorities 10, 20,
// 10 and {0, 2}, C is the newest but B still wins on priority. With {1, 0} and A then disabled,
// the order left is C, B, so B is live.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualCameraLive,
    ::testing::Values(LiveCase{"equal priorities: the last built", 10, 10, 10, {}, -1, 2},
                      LiveCase{"equal priorities: re-enabled A is newest", 10, 10, 10, {0}, -1, 0},
                      LiveCase{"equal priorities: order of re-enables", 10, 10, 10, {2, 0, 1}, -1, 1},
                      LiveCase{"higher priority beats a newer one", 10, 20, 10, {0, 2}, -1, 1},
                      LiveCase{"disabled high priority is skipped", 10, 20, 10, {}, 1, 2},
                      LiveCase{"disabling the newest falls back to the next newest", 10, 10, 10, {1, 0}, 0, 1}));

TEST(VirtualCamera, NoneLiveWhenAllDisabledOrInactive) {
  Engine engine;
  auto& a = MakeVirtualCamera("A", 10);
  auto& b = MakeVirtualCamera("B", 10);
  a.SetEnabled(false);
  // Deactivating the whole object must take its camera out just as disabling the component does
  // for A.
  b.gameObject().SetActive(false);
  EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST(VirtualCamera, FollowStageTurnsItsOffsetWithTheTargetsHeadingOnly) {
  Engine engine;
  auto& target = GameObject::Create("Target");
  target.transform().SetPosition({1, 0, 1});
  auto& cam = MakeVirtualCamera("Follow", 10);
  auto& stage = cam.gameObject().AddComponent<CameraFollow>([](CameraFollow& f) { f.followOffset = {0, 2, -10}; });
  cam.follow = &target.transform();

  // Yaw 90 turns +Z into +X, so the offset behind the target turns to -X; a pitch on top
  // does not tilt the offset (world up is kept).
  target.transform().SetEulerAngles({30, 90, 0});
  cam.ApplyStages();
  // The offset (0, 2, -10) turns into (-10, 2, 0), and the target at (1, 0, 1) brings the camera
  // to (-9, 2, 1). Had the pitch of 30 counted, the height would no longer be 2.
  ExpectNear(cam.transform().position(), {1 - 10, 2, 1});

  // Scaling the offset zooms towards the target.
  stage.followOffset *= 0.5f;
  // The offset is read afresh on each call: half of it turns into (-5, 1, 0), which puts the
  // camera at (-4, 1, 1).
  cam.ApplyStages();
  ExpectNear(cam.transform().position(), {1 - 5, 1, 1});
}

TEST(VirtualCamera, LookAtTurnsTheCameraToFaceItsTarget) {
  Engine engine;
  auto& target = GameObject::Create("Target");
  target.transform().SetPosition({5, 0, 5});
  auto& cam = MakeVirtualCamera("LookAt", 10, {0, 0, 0});
  cam.lookAt = &target.transform();
  cam.ApplyStages();
  ExpectNear(cam.transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
  // Facing a target leaves the roll open, so up is checked as well; the target is at the camera's
  // own height, which lets up stay exactly vertical.
  ExpectNear(cam.transform().up(), {0, 1, 0});
}

TEST(VirtualCamera, NoiseFollowsItsProfileAndGains) {
  Engine engine;
  auto& cam = MakeVirtualCamera("Noisy", 10, {0, 0, 0});
  auto& noise = cam.GetOrAddNoise();
  EXPECT_EQ(&cam.GetOrAddNoise(), &noise) << "one noise stage per camera";
  ExpectNear(cam.State().position, {0, 0, 0});  // no profile, no noise

  auto profile = std::make_shared<NoiseProfile>();
  profile->positionAmplitude = {2, 0, 0};
  profile->frequency = 1.0f;
  noise.profile = profile;
  // A quarter cycle at frequency gain 1 puts x at its peak.
  noise.Advance(0.25f);
  ExpectNear(cam.State().position, {2, 0, 0});
  // The gain scales the result when State is read, so the same noise time now gives 2 * 0.5 = 1
  // without another Advance.
  noise.amplitudeGain = 0.5f;
  ExpectNear(cam.State().position, {1, 0, 0});
  // Frequency gain 2: another quarter second is half a cycle: back at the peak's opposite.
  noise.amplitudeGain = 1.0f;
  noise.frequencyGain = 2.0f;
  noise.Advance(0.25f);
  // Noise time adds up the already scaled steps, 0.25 * 1 + 0.25 * 2 = 0.75. A new frequency gain
  // therefore affects later steps and does not shift the time already counted.
  EXPECT_DOUBLE_EQ(noise.noiseTime(), 0.75);
  ExpectNear(cam.State().position, {-2, 0, 0});
  EXPECT_EQ(cam.transform().position(), glm::vec3(0, 0, 0)) << "noise is never written to the transform";
}

TEST(CameraBrain, BlendsPositionRotationAndLensOverTheBlendTime) {
  Engine engine;
  auto rig = MakeMainCamera();
  auto& from = MakeVirtualCamera("From", 10, {0, 0, 0}, 60.0f);
  // Made disabled, because with equal priorities the newer camera would otherwise be live from the
  // first step and there would be nothing to blend from.
  auto& to = MakeVirtualCamera("To", 10, {10, 0, 0}, 40.0f, false);
  to.transform().SetEulerAngles({0, 90, 0});

  engine.Step(kDt);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &from);
  EXPECT_FALSE(rig.brain->IsBlending()) << "the first camera is shown at once";
  ExpectNear(rig.camera->transform().position(), {0, 0, 0});

  to.SetEnabled(true);
  engine.Step(kDt);  // the change is seen: the blend starts at weight 0
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &to);
  EXPECT_TRUE(rig.brain->IsBlending());
  ExpectNear(rig.camera->transform().position(), {0, 0, 0});

  engine.RunFrames(kBlendFrames / 2, kDt);  // half way
  EXPECT_TRUE(rig.brain->IsBlending());
  ExpectNear(rig.camera->transform().position(), {5, 0, 0});
  EXPECT_NEAR(rig.camera->fieldOfView, 50.0f, kEps);
  EXPECT_NEAR(rig.camera->transform().eulerAngles().y, 45.0f, 1e-2f) << "rotation is slerped";

  // 16 + 15 = 31 frames after the start of the blend, 484375 us have passed, one frame short of
  // 500000 us.
  engine.RunFrames(kBlendFrames / 2 - 1, kDt);
  EXPECT_TRUE(rig.brain->IsBlending()) << "one frame before the blend time";
  engine.Step(kDt);
  EXPECT_FALSE(rig.brain->IsBlending()) << "ends in the pass that reaches the blend time";
  ExpectNear(rig.camera->transform().position(), {10, 0, 0});
  EXPECT_NEAR(rig.camera->fieldOfView, 40.0f, kEps);
}

TEST(CameraBrain, ACameraOfItsOwnBlendTimeOrZeroCuts) {
  Engine engine;
  auto rig = MakeMainCamera();
  MakeVirtualCamera("From", 10, {0, 0, 0});
  auto& cut = MakeVirtualCamera("Cut", 10, {4, 0, 0}, 60.0f, false);
  // A camera's own blendInTime wins over the brain's 0.5 s, and zero means the new pose is already
  // there after the step that sees the change.
  cut.blendInTime = 0.0f;
  auto& quick = MakeVirtualCamera("Quick", 10, {8, 0, 0}, 60.0f, false);
  quick.blendInTime = 0.25f;
  engine.Step(kDt);

  cut.SetEnabled(true);
  engine.Step(kDt);
  EXPECT_FALSE(rig.brain->IsBlending());
  ExpectNear(rig.camera->transform().position(), {4, 0, 0});

  quick.SetEnabled(true);
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(rig.brain->BlendDuration(), 0.25f);
  // 16 frames of 1/64 s are exactly the 0.25 s of this camera; under the default time the blend
  // would be only half done here.
  engine.RunFrames(kBlendFrames / 2, kDt);
  EXPECT_FALSE(rig.brain->IsBlending());
  ExpectNear(rig.camera->transform().position(), {8, 0, 0});
}

TEST(CameraBrain, AnInterruptedBlendStartsFromTheMixedPose) {
  Engine engine;
  auto rig = MakeMainCamera();
  MakeVirtualCamera("A", 10, {0, 0, 0});
  auto& b = MakeVirtualCamera("B", 10, {10, 0, 0}, 60.0f, false);
  auto& c = MakeVirtualCamera("C", 10, {10, 10, 0}, 60.0f, false);
  engine.Step(kDt);
  b.SetEnabled(true);
  engine.Step(kDt);
  engine.RunFrames(kBlendFrames / 2, kDt);
  ExpectNear(rig.camera->transform().position(), {5, 0, 0});

  c.SetEnabled(true);
  engine.Step(kDt);
  EXPECT_TRUE(rig.brain->IsBlending());
  EXPECT_FLOAT_EQ(rig.brain->BlendElapsed(), 0.0f);
  // The new blend starts from what is on screen. Starting from B's own pose instead would make the
  // picture jump to (10, 0, 0).
  ExpectNear(rig.camera->transform().position(), {5, 0, 0});
  engine.RunFrames(kBlendFrames / 2, kDt);
  // Half way from (5, 0, 0) to C at (10, 10, 0); a blend from B's pose would give x = 10 here.
  ExpectNear(rig.camera->transform().position(), {7.5f, 5, 0});
}

// Moves its virtual camera in LateUpdate, as game code may.
class LateMover : public Behaviour {
 public:
  // A Ref is resolved on each use, so a destroyed camera reads as null and LateUpdate does
  // nothing.
  Ref<VirtualCamera> cam;
  void LateUpdate() override {
    // Using the frame number as z shows which frame's position the brain copied.
    if (VirtualCamera* c = cam.Get()) c->transform().SetPosition({0, 0, static_cast<float>(Time::frameCount())});
  }
};

TEST(CameraBrain, WritesTheMainCameraAfterEveryOtherLateUpdateOfTheFrame) {
  Engine engine;
  // The mover is made after the brain, so creation order alone would run it later.
  auto rig = MakeMainCamera();
  auto& cam = MakeVirtualCamera("Moved", 10);
  GameObject::Create("Mover").AddComponent<LateMover>().cam = &cam;
  engine.RunFrames(3, kDt);
  // Had the brain run before the mover in the third frame, it would have copied the second frame's
  // position and z would be 2.
  ExpectNear(rig.camera->transform().position(), {0, 0, 3});
}

TEST(CameraBrain, WithoutALiveCameraTheMainCameraKeepsItsLastPose) {
  Engine engine;
  auto rig = MakeMainCamera();
  auto& only = MakeVirtualCamera("Only", 10, {3, 0, 0}, 35.0f);
  engine.Step(kDt);
  // With no live camera left, the brain reports none and leaves both the transform and the field
  // of view as last written, rather than resetting them.
  only.SetEnabled(false);
  engine.Step(kDt);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(rig.camera->transform().position(), {3, 0, 0});
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 35.0f);
}

TEST(CameraRenderData, OneRenderDataPerCameraAndTheStackInOrder) {
  Engine engine;
  auto& base = GameObject::Create("Base").AddComponent<Camera>();
  auto& ui = GameObject::Create("UI").AddComponent<Camera>();
  auto& data = CameraRenderData::Of(base);
  // Asking again for the same camera must return the existing data, since a second instance would
  // not share the stack filled below.
  EXPECT_EQ(&CameraRenderData::Of(base), &data);
  EXPECT_EQ(data.renderType, CameraRenderType::Base);
  EXPECT_FALSE(data.StackHolds(ui));
  data.cameraStack.emplace_back(&ui);
  EXPECT_TRUE(data.StackHolds(ui));
  Object::DestroyImmediate(&ui.gameObject());
  // Destroying an overlay does not shrink the stack: its entry stays and resolves to null, so code
  // that walks the stack has to check each Get().
  ASSERT_EQ(data.cameraStack.size(), 1u);
  EXPECT_EQ(data.cameraStack[0].Get(), nullptr) << "a destroyed overlay reads as absent";
}

}  // namespace virtual_camera_test
}  // namespace engine
