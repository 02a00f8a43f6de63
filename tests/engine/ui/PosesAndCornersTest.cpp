// Poses picked by an animator's integer, how many corners of a rectangle show on the screen, and
// the world point under a finger at a camera depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimatorPoses.h"
#include "engine/camera/Camera.h"
#include "engine/camera/DepthPoint.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectVisibility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

struct CornerCase {
  const char* name;
  // Offset of the rectangle's centre, in pixels.
  glm::vec2 at;  // from the screen's centre; the rectangle is 200 x 200
  // Expected number of corners on the screen, from 0 to 4.
  int visible;
};

// Must stay in the namespace of CornerCase, where gtest's argument lookup finds it.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class RectCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RectCorners, OnlyCornersInsideTheScreenCountAndTheRightAndTopEdgesAreOutside) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  GameObject& object = uitest::MakeImage("R", canvas.transform(), GetParam().at, {200, 200}, false);
  engine.Step(kDefaultDelta);
  const auto& rect = *object.GetComponent<RectTransform>();
  // A null camera means that the corners are taken directly as screen pixels.
  EXPECT_EQ(CountCornersVisibleFrom(rect, nullptr), GetParam().visible);
  // The two yes-or-no questions must agree with the count: fully visible means all four corners,
  // visible means at least one.
  EXPECT_EQ(IsFullyVisibleFrom(rect, nullptr), GetParam().visible == 4);
  EXPECT_EQ(IsVisibleFrom(rect, nullptr), GetParam().visible > 0);
}

// The cases imply a screen of 1080 x 1920 with its centre at (540, 960). At 440 to the right, the
// right edge lands on 540 + 440 + 100 = 1080, which is already outside, so 2 corners remain. At
// (-440, -860) the lower left corner lands on (0, 0), which still counts, giving 4. At (500, 920)
// only the lower left corner, at (940, 1780), is inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectCorners,
    ::testing::Values(CornerCase{"Inside", {0, 0}, 4}, CornerCase{"HalfOffTheRight", {450, 0}, 2},
                      CornerCase{"RightEdgeOnTheScreenEdge", {440, 0}, 2},
                      CornerCase{"TopEdgeOnTheScreenEdge", {0, 860}, 2},
                      CornerCase{"LowerLeftCornerAtTheOrigin", {-440, -860}, 4},
                      CornerCase{"OffTheTopRight", {500, 920}, 1}, CornerCase{"FarAway", {3000, 0}, 0}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

// The table's tests register under Cases/RectCorners, so this plain test can use the same suite
// name without clashing with their fixture.
TEST(RectCorners, ThroughACameraTheCornersAreItsScreenPoints) {
  Engine engine;
  GameObject& cameraObject = GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<Camera>();
  Canvas& canvas = uitest::MakeCanvas("C");
  GameObject& object = uitest::MakeImage("R", canvas.transform(), {0, 0}, {200, 200}, false);
  engine.Step(kDefaultDelta);
  // The canvas's pixel corners as world points lie far off a camera at the origin.
  object.transform().SetPosition({0.0f, 0.0f, 10.0f});
  // Shrinks the 200 x 200 rectangle to 0.2 world units, small enough to fit the view from 10 units
  // away. Its corners then lie 0.1 to each side of the origin in x and y. Read as pixels, only the
  // upper right one has no negative coordinate, which is why the count without a camera is 1.
  object.transform().SetLocalScale(glm::vec3(0.001f));
  EXPECT_EQ(CountCornersVisibleFrom(*object.GetComponent<RectTransform>(), &camera), 4);
  // Without the camera the same corners are taken as pixels near the screen's lower left.
  EXPECT_EQ(CountCornersVisibleFrom(*object.GetComponent<RectTransform>(), nullptr), 1);
}

TEST(AnimatorPoses, TheIntegerParametersPoseIsPutOnTheBonesAndOneOutOfRangeLeavesThem) {
  Engine engine;
  GameObject& root = GameObject::Create("Figure");
  auto& animator = root.AddComponent<Animator>([](Animator& a) {
    // The default of 0 selects the first pose before anything has been set.
    a.parameters = {{"poseIndex", AnimatorParameterType::Int, 0.0f}};
  });
  GameObject& arm = GameObject::CreateChild("Arm", root);
  GameObject& leg = GameObject::CreateChild("Leg", root);
  auto& poses = root.AddComponent<AnimatorPoses>([&](AnimatorPoses& p) {
    p.animator = Ref<Animator>(animator);
    p.bones = {Ref<Transform>(arm.transform()), Ref<Transform>(leg.transform())};
    // One list for each pose, holding Euler angles in degrees in the order of the bones. The last
    // pose gives an angle for the arm alone.
    p.poses = {{{0, 0, 0}, {0, 0, 0}}, {{0, 90, 0}, {0, -45, 0}}, {{0, 30, 0}}};
  });
  engine.Step(kDefaultDelta);
  EXPECT_EQ(poses.shownPose(), 0);
  animator.SetInteger("poseIndex", 1);
  engine.Step(kDefaultDelta);
  EXPECT_EQ(poses.shownPose(), 1);
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 90.0f, 1e-3f);
  // Angles read back between 0 and 360, so -45 shows as 315.
  EXPECT_NEAR(leg.transform().localEulerAngles().y, 315.0f, 1e-3f);
  // A pose that names fewer bones leaves the rest where they stand.
  animator.SetInteger("poseIndex", 2);
  engine.Step(kDefaultDelta);
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(leg.transform().localEulerAngles().y, 315.0f, 1e-3f);
  // Valid indices are 0 to 2, so these lie just past each end. The shown pose becomes -1 while the
  // arm keeps the 30 degrees of the last valid pose.
  for (int outside : {3, -1}) {
    animator.SetInteger("poseIndex", outside);
    engine.Step(kDefaultDelta);
    EXPECT_EQ(poses.shownPose(), -1) << outside;
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 30.0f, 1e-3f) << outside;
  }
}

TEST(DepthPoint, TheWorldPointUnderItsScreenPointAtItsDepthIsThePointAgain) {
  Engine engine;
  GameObject& cameraObject = GameObject::Create("Camera");
  // Moved off the origin and turned about two axes, so that a depth measured along a world axis
  // would not pass.
  cameraObject.transform().SetPosition({1.0f, 5.0f, -2.0f});
  cameraObject.transform().SetEulerAngles({60.0f, 10.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<Camera>();
  engine.Step(kDefaultDelta);
  const glm::vec3 world{0.4f, 1.0f, 1.5f};
  const float depth = CameraToPointDepth(camera, world);
  // The depth is the same quantity that WorldToScreenPoint returns in z.
  EXPECT_NEAR(depth, camera.WorldToScreenPoint(world).z, 1e-4f);
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  // Completes the round trip: x and y from the projection together with the depth have to give
  // back the starting point on all three axes.
  const glm::vec3 back = ScreenToWorldPlanePoint(camera, depth, {screen.x, screen.y});
  EXPECT_NEAR(back.x, world.x, 1e-4f);
  EXPECT_NEAR(back.y, world.y, 1e-4f);
  EXPECT_NEAR(back.z, world.z, 1e-4f);
}

}  // namespace
}  // namespace engine
