// Motion offsets with a twin follower, the look-at camera in LateUpdate after the frame's
// movement, the counter tween and animation curves.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/LookAtCamera.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/testing/Frames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CounterTween.h"
#include "engine/ui/Text.h"

namespace engine {
namespace runner_facilities_test {

constexpr float kSpeed = 3.0f;
constexpr float kLength = 30.0f;

// The points lie on the Z axis, so a rider's x and y come from its motion offset alone.
Spline& StraightAlongZ() {
  auto& spline = GameObject::Create("Path").AddComponent<Spline>();
  spline.points = {{0, 0, 0}, {0, 0, kLength / 2}, {0, 0, kLength}};
  return spline;
}

// Riders on one path get the same speed, so a difference in distance between two of them could
// only come from what a test changes on one.
SplineFollower& Rider(Spline& path, const std::string& name) {
  return GameObject::Create(name).AddComponent<SplineFollower>([&](SplineFollower& f) {
    f.spline = Ref<Spline>(path);
    f.followSpeed = kSpeed;
  });
}

TEST(MotionOffset, ATwinKeepsTheRunnersDistanceWhileTheOffsetPlacesItBesideThePath) {
  Engine engine;
  Spline& path = StraightAlongZ();
  SplineFollower& runner = Rider(path, "Runner");
  SplineFollower& twin = Rider(path, "Twin");
  engine.Step(kDefaultDelta);
  // No step lies between this call and the checks, so the setter itself has to place the runner
  // again.
  runner.SetMotionOffset({1.5f, 0.25f});
  // Placed again at once: right is +X and up is +Y for a path along +Z.
  EXPECT_NEAR(runner.transform().position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(runner.transform().position().y, 0.25f, 1e-5f);
  runner.SetMotionRotationOffset({0.0f, 30.0f, 0.0f});
  EXPECT_NEAR(runner.transform().eulerAngles().y, 30.0f, 1e-3f);

  engine.RunFrames(30, kDefaultDelta);
  // Compared exactly: both riders add up the same steps, and the offset must not enter into the
  // distance.
  EXPECT_EQ(runner.Distance(), twin.Distance());
  EXPECT_EQ(runner.transform().position().z, twin.transform().position().z);
  EXPECT_NEAR(runner.transform().position().x - twin.transform().position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(runner.transform().eulerAngles().y, 30.0f, 1e-3f) << "the turn is kept as it travels";
  EXPECT_NEAR(twin.transform().eulerAngles().y, 0.0f, 1e-3f);

  // Stopped, an offset still moves it sideways.
  runner.followSpeed = 0.0f;
  const float at = runner.Distance();
  runner.SetMotionOffset({-2.0f, 0.0f});
  engine.Step(kDefaultDelta);
  EXPECT_EQ(runner.Distance(), at);
  EXPECT_NEAR(runner.transform().position().x, -2.0f, 1e-5f);
}

// Moves in Update: a follower's own, then a tween on its offset, then the camera's LateUpdate.
TEST(UpdateThenLateUpdate, TheCameraLooksAtWhereThisFramesUpdateAndTweensLeftItsTarget) {
  Engine engine;
  Spline& path = StraightAlongZ();
  SplineFollower& runner = Rider(path, "Runner");
  auto& camera = GameObject::Create("Camera");
  camera.transform().SetPosition({0.0f, 2.0f, -5.0f});
  auto& look = camera.AddComponent<LookAtCamera>([&](LookAtCamera& c) {
    c.target = Ref<Transform>(runner.transform());
    c.offset = {0.0f, 1.0f, 2.0f};
    c.speed = 4.0f;
  });
  engine.Step(kDefaultDelta);
  // Each tween step calls the offset's setter, which moves the runner after its own update in that
  // frame. A camera that read the target before the tweens would be behind in x by one tween step.
  // The lambdas hold the runner by reference, so it must outlive the tween.
  Tweens::To([&] { return runner.MotionOffset().x; }, [&](float x) { runner.SetMotionOffset({x, 0.0f}); }, 2.0f, 0.5f);
  for (int frame = 0; frame < 40; ++frame) {
    engine.Step(kDefaultDelta);
    const glm::vec3 at = runner.transform().position();
    // The look point is this frame's: forward along +Z, up +Y, so offset (0, 1, 2) from it.
    EXPECT_EQ(look.targetPos, at + glm::vec3(0.0f, 1.0f, 2.0f)) << "frame " << frame;
    // The camera does not move, so its position after the step is the one that the direction was
    // taken from.
    EXPECT_EQ(look.calculateLookPos, look.targetPos - camera.transform().position());
  }
  EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f, 2.0f, -5.0f)) << "it only turns";
}

TEST(LookAtCamera, TurnsAShareOfTheWayEachFrameAndHoldsOnAZeroDirection) {
  Engine engine;
  auto& target = GameObject::Create("Target");
  target.transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto& camera = GameObject::Create("Camera");
  auto& look = camera.AddComponent<LookAtCamera>([&](LookAtCamera& c) {
    c.target = Ref<Transform>(target.transform());
    c.speed = 6.0f;
  });
  // The part of the turn made in one frame: step length times speed.
  const float share = static_cast<float>(kDefaultDelta) * look.speed;
  engine.Step(kDefaultDelta);
  const glm::quat goal = glm::quatLookAtLH(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // The same blend done by hand: from the identity rotation towards the goal by the share, then
  // normalized to a unit quaternion again.
  const glm::quat expected = glm::normalize(glm::quat(1, 0, 0, 0) * (1.0f - share) + goal * share);
  EXPECT_NEAR(glm::dot(camera.transform().rotation(), expected), 1.0f, 1e-5f);
  engine.RunFor(3.0, kDefaultDelta);
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(camera.transform().rotation(), goal)), 1.0f, 1e-5f);

  // The look point on the camera itself: no direction, nothing changes.
  target.transform().SetPosition(camera.transform().position());
  const glm::quat held = camera.transform().rotation();
  engine.Step(kDefaultDelta);
  EXPECT_EQ(camera.transform().rotation(), held);
  // The component's own goal rotation also keeps its last value, since a zero direction gives no
  // new one.
  EXPECT_EQ(look.rotation, goal);
}

TEST(CounterTween, CountsWholeNumbersGroupedByThousandsAndEndsExactly) {
  Engine engine;
  auto& text = GameObject::Create("Count").AddComponent<Text>();
  constexpr float kSeconds = 1.0f;
  // Linear easing makes the value at half time predictable: 12500 / 2 = 6250. With another easing
  // the check in the middle would not hold.
  Tweens::Counter(text, 0, 12500, kSeconds).SetEase(Ease::Linear);
  engine.RunFrames(testing::FramesFor(kSeconds / 2, kDefaultDelta), kDefaultDelta);
  EXPECT_EQ(text.text, "6,250");
  engine.RunFor(kSeconds, kDefaultDelta);
  EXPECT_EQ(text.text, "12,500");

  // Counts down with the default easing, so only the end is checked, after twice the duration.
  Tweens::Counter(text, 1999, 0, kSeconds);
  engine.RunFor(2 * kSeconds, kDefaultDelta);
  EXPECT_EQ(text.text, "0");
}

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float at;
  float value;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, Evaluates) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.at), c.value, 1e-5f);
}

// The pieces are cubic Hermite curves. With flat slopes, t = 0.25 gives 3t² - 2t³ = 0.1875 -
// 0.03125 = 0.15625. On the second piece of the three keys, t = 0.5 gives 0.5 from the start value
// 1 and 0.125 from each of the slopes 1 and -1, so 0.75. The line from (0, 2) to (4, 10) rises by
// 2 per unit, so it is 4 at 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, AnimationCurveTest,
    ::testing::Values(CurveCase{"default line at its middle", AnimationCurve(), 0.25f, 0.25f},
                      CurveCase{"default line held after its end", AnimationCurve(), 2.0f, 1.0f},
                      CurveCase{"default line held before its start", AnimationCurve(), -1.0f, 0.0f},
                      CurveCase{"flat slopes ease in and out", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
                      CurveCase{"a line of another span", AnimationCurve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
                      CurveCase{"a constant", AnimationCurve::Constant(0, 1, 3.0f), 0.5f, 3.0f},
                      CurveCase{"three keys, on the second piece", AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 0, -1, -1}}), 1.5f, 0.75f},
                      CurveCase{"no keys", AnimationCurve(std::vector<Keyframe>{}), 0.5f, 0.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names and needs them
      // to be unique, so case names must still differ once their other characters are replaced.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace runner_facilities_test
}  // namespace engine
