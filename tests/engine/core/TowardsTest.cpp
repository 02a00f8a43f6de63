// Capped steps toward a target: never past the cap, exactly on the target once within it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Towards.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct MoveCase {
  const char* name;
  glm::vec3 from;
  glm::vec3 to;
  float cap;
  glm::vec3 expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTowardsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsTest, StepsByTheCapOrLandsOnTheTarget) {
  const MoveCase& c = GetParam();
  const glm::vec3 got = MoveTowards(c.from, c.to, c.cap);
  EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
}

// In Diagonal the distance to (3, 4, 0) is 5, so a cap of 2.5 goes half the way, to (1.5, 2, 0):
// the cap limits the length of the step, not each axis. OnTheTarget has a distance of zero, where
// normalising the direction would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTowardsTest,
    ::testing::Values(MoveCase{"FartherThanTheCap", {0, 0, 0}, {10, 0, 0}, 2.0f, {2, 0, 0}},
                      MoveCase{"WithinTheCap", {0, 0, 0}, {0, 0.5f, 0}, 2.0f, {0, 0.5f, 0}},
                      MoveCase{"OnTheTarget", {1, 1, 1}, {1, 1, 1}, 0.5f, {1, 1, 1}},
                      MoveCase{"Diagonal", {0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2.0f, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(RotateTowardsTest, TurnsByTheCapAlongTheShorterArcThenLandsExactly) {
  const glm::quat from = EulerToQuat({0.0f, 0.0f, 0.0f});
  const glm::quat to = EulerToQuat({0.0f, 90.0f, 0.0f});
  // Turning 30 of the 90 degrees leaves 60. The next cap of 60.5 has half a degree to spare, so
  // rounding in the measured angle cannot leave that step short of the target.
  const glm::quat step = RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(AngleBetween(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(AngleBetween(step, to), 60.0f, 1e-3f);
  const glm::quat landed = RotateTowards(step, to, 60.5f);
  EXPECT_EQ(landed, to) << "a remaining angle within the cap is closed exactly";
  // −to is the same rotation: no turn the long way round.
  EXPECT_NEAR(AngleBetween(RotateTowards(from, -to, 30.0f), from), 30.0f, 1e-3f);
  // With nothing left to turn and a cap of zero, the result must still be the target and not NaN.
  EXPECT_EQ(RotateTowards(to, to, 0.0f), to);
}

}  // namespace
}  // namespace engine
