// The relative field-of-view punch of a virtual camera's lens: it dips by the given degrees from
// wherever the lens stands when it starts and, with yoyo loops, ends exactly there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/camera/CameraTweens.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"

namespace engine {
namespace {

constexpr float kBy = -2.0f;
constexpr float kSeconds = 0.25f;

struct PunchCase {
  const char* name;
  float startFieldOfView;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure instead of its raw bytes.
void PrintTo(const PunchCase& c, std::ostream* os) { *os << c.name; }

class FieldOfViewPunchTest : public ::testing::TestWithParam<PunchCase> {};

TEST_P(FieldOfViewPunchTest, DipsByTheGivenDegreesAndComesBackToWhereItStarted) {
  Engine engine;
  auto& camera = GameObject::Create("Camera").AddComponent<VirtualCamera>();
  camera.lens.fieldOfView = GetParam().startFieldOfView;
  // Two yoyo loops are one leg down and one leg back, 0.25 s each: 60 goes to 58 and returns to
  // 60.
  Tweens::FieldOfViewBy(camera, kBy, kSeconds).SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo);
  const int oneWay = testing::FramesFor(kSeconds);
  engine.RunFrames(oneWay);
  EXPECT_NEAR(camera.lens.fieldOfView, GetParam().startFieldOfView + kBy, 1e-4f);
  // Half a leg into the way back the lens must lie strictly between dip and start, which a jump
  // straight back would fail.
  engine.RunFrames(oneWay / 2);
  EXPECT_LT(camera.lens.fieldOfView, GetParam().startFieldOfView);
  EXPECT_GT(camera.lens.fieldOfView, GetParam().startFieldOfView + kBy);
  // Two and a half legs have run by now, half a leg more than the tween lasts, so an overshoot
  // past the start value would show.
  engine.RunFrames(oneWay);
  EXPECT_FLOAT_EQ(camera.lens.fieldOfView, GetParam().startFieldOfView);
}

INSTANTIATE_TEST_SUITE_P(Lenses, FieldOfViewPunchTest,
                         ::testing::Values(PunchCase{"Default", 60.0f}, PunchCase{"Narrow", 35.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldOfViewPunchTest, IsKnownByItsCameraAndEndsWithIt) {
  Engine engine;
  auto& object = GameObject::Create("Camera");
  auto& camera = object.AddComponent<VirtualCamera>();
  Tween punch = Tweens::FieldOfViewBy(camera, kBy, kSeconds);
  EXPECT_TRUE(Tweens::IsTweening(TweenId(camera)));
  Object::Destroy(&object);
  // Within a frame the Destroy stage follows Tweens, so the second frame is the one whose tween
  // stage comes after the destruction.
  engine.RunFrames(2);
  EXPECT_FALSE(punch.IsActive());
}

}  // namespace
}  // namespace engine
