// A handle dragged within its limits about its resting place, the fractions of where it stands,
// and how those fractions drive bones and blend weights by the axes switched on.
#include "engine/input/DragHandle.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Binary-exact frames: 64 of them make one second.
constexpr double kDt = 1.0 / 64.0;
constexpr float kFramesPerSecond = 64.0f;
constexpr glm::vec3 kRest{1.0f, 0.5f, 2.0f};
// Limits are offsets from the resting place, lowest first. The vertical ones apply to world z, not
// to height.
constexpr glm::vec2 kHorizontal{-0.2f, 0.2f};
// Uneven about zero on purpose of the checks: at rest the vertical fraction is 0.1 / 0.4 = 0.25,
// so it cannot be mistaken for a midpoint.
constexpr glm::vec2 kVertical{-0.1f, 0.3f};
constexpr float kSensitivity = 2.0f;
constexpr float kEps = 1e-5f;

class DragHandleTest : public ::testing::Test {
 protected:
  // The object is placed before the component is added, and the fields are filled in before the
  // first step, by the end of which the handle has taken its rest and moved off it by the initial
  // offset. The world owns the handle, so the reference is good while the engine lives.
  DragHandle& Make(glm::vec2 initialOffset = glm::vec2(0.0f)) {
    auto& object = GameObject::Create("Handle");
    object.transform().SetPosition(kRest);
    auto& made = object.AddComponent<DragHandle>();
    made.initialOffset = initialOffset;
    made.horizontalMovementLimit = kHorizontal;
    made.verticalMovementLimit = kVertical;
    made.sensitivity = kSensitivity;
    engine.Step(kDt);
    return made;
  }
  // The drag that moves the handle by `offset` in one frame.
  static glm::vec3 DragFor(glm::vec2 offset) {
    // Undoes the scaling by sensitivity and frame time in MoveHandle. For an offset of 0.1 the
    // drag is 0.1 * 64 / 2 = 3.2, and 3.2 * 2 / 64 gives 0.1 again. The offset's y goes to world
    // z.
    return glm::vec3(offset.x, 0.0f, offset.y) * kFramesPerSecond / kSensitivity;
  }

  Engine engine;
};

TEST_F(DragHandleTest, ItRestsWhereItStoodAndStartsOffItByItsInitialOffset) {
  const DragHandle& handle = Make({0.1f, -0.05f});
  // The rest is where the object stood before the initial offset was added.
  EXPECT_EQ(handle.RestPosition(), kRest);
  EXPECT_NEAR(handle.transform().position().x, kRest.x + 0.1f, kEps);
  EXPECT_NEAR(handle.transform().position().y, kRest.y, kEps);
  EXPECT_NEAR(handle.transform().position().z, kRest.z - 0.05f, kEps);
  // A fraction is the distance from the lowest limit over the range: (0.1 + 0.2) / 0.4 = 0.75
  // across, and (-0.05 + 0.1) / 0.4 = 0.125 for z.
  EXPECT_NEAR(handle.Fractions().x, 0.75f, kEps);
  EXPECT_NEAR(handle.Fractions().y, 0.125f, kEps);
}

struct MoveCase {
  std::string name;
  glm::vec2 by;           // world x and z, one frame
  glm::vec2 horizontal;   // the handle's x limits
  glm::vec2 at;           // where it ends, from its rest
  glm::vec2 fractions;
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class DragHandleMoveTest : public DragHandleTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DragHandleMoveTest, AMoveStaysWithinTheLimitsAndGivesTheFractionsOfWhereItStands) {
  const MoveCase& c = GetParam();
  DragHandle& handle = Make();
  // Changed after the handle has started, so the move has to read the limits as they are now.
  handle.horizontalMovementLimit = c.horizontal;
  // A drag's height never lifts the handle.
  const glm::vec2 fractions = handle.MoveHandle(DragFor(c.by) + glm::vec3(0.0f, 100.0f, 0.0f));
  const glm::vec3 at = handle.transform().position();
  EXPECT_NEAR(at.x, kRest.x + c.at.x, kEps);
  // Compared exactly, because the height must be left alone and not merely come out close.
  EXPECT_EQ(at.y, kRest.y);
  EXPECT_NEAR(at.z, kRest.z + c.at.y, kEps);
  EXPECT_NEAR(fractions.x, c.fractions.x, kEps);
  EXPECT_NEAR(fractions.y, c.fractions.y, kEps);
  EXPECT_EQ(handle.Fractions(), fractions);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DragHandleMoveTest,
    ::testing::Values(MoveCase{"Inside", {0.1f, 0.1f}, kHorizontal, {0.1f, 0.1f}, {0.75f, 0.5f}},
                      MoveCase{"PastTheHighest", {1.0f, 1.0f}, kHorizontal, {kHorizontal.y, kVertical.y}, {1.0f, 1.0f}},
                      MoveCase{"PastTheLowest", {-1.0f, -1.0f}, kHorizontal, {kHorizontal.x, kVertical.x}, {0.0f, 0.0f}},
                      MoveCase{"EqualBoundsGiveZero", {-1.0f, 0.0f}, {0.1f, 0.1f}, {0.1f, 0.0f}, {0.0f, 0.25f}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

struct DriveCase {
  std::string name;
  bool horizontal;
  bool vertical;
  glm::vec2 boneFractions;  // of (kX, kY)
  // Empty when both axes or neither are switched on, since no single fraction then decides the
  // weight.
  std::optional<float> weight;
  friend void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
};

// Two different values, so a result shows which axis it came from. Both are exact in binary, which
// allows the exact comparisons below.
constexpr float kX = 0.25f;
constexpr float kY = 0.75f;

class HandleDriveTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(HandleDriveTest, TheAxesSwitchedOnDecideWhatTheBonesAndWeightsFollow) {
  const DriveCase& c = GetParam();
  const HandleDrive drive{.horizontal = c.horizontal, .vertical = c.vertical};
  EXPECT_EQ(drive.BoneFractions({kX, kY}), c.boneFractions);
  EXPECT_EQ(drive.BlendWeight({kX, kY}), c.weight);
}

// With one axis on, its fraction drives both bone coordinates, and the weight falls as it rises:
// 0.25 gives 75 and 0.75 gives 25. With both or neither, the fractions pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Axes, HandleDriveTest,
    ::testing::Values(DriveCase{"Both", true, true, {kX, kY}, std::nullopt},
                      DriveCase{"Neither", false, false, {kX, kY}, std::nullopt},
                      DriveCase{"HorizontalOnly", true, false, {kX, kX}, 100.0f - 100.0f * kX},
                      DriveCase{"VerticalOnly", false, true, {kY, kY}, 100.0f - 100.0f * kY}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return info.param.name; });

TEST(HandleDrive, FractionsOutsideZeroToOneAreClampedAndABoneMovesBetweenItsLimits) {
  const HandleDrive horizontal{.horizontal = true, .vertical = false};
  // The 1.5 is clamped to 1 and used for both coordinates. The -1 belongs to the axis that is off
  // and plays no part.
  EXPECT_EQ(horizontal.BoneFractions({1.5f, -1.0f}), glm::vec2(1.0f, 1.0f));
  // Clamped to 0 before the weight is taken, so the result stays at 100 and does not reach 150.
  EXPECT_EQ(horizontal.BlendWeight({-0.5f, 0.0f}), 100.0f);
  const glm::vec2 correct{0.2f, -0.3f};
  const glm::vec2 low = HandleDrive::Place(correct, kHorizontal, kVertical, {0.0f, 0.0f});
  const glm::vec2 high = HandleDrive::Place(correct, kHorizontal, kVertical, {1.0f, 1.0f});
  // Half of the way from -0.2 to 0.2 is 0, and so is a quarter of the way from -0.1 to 0.3, so
  // these fractions put the bone exactly at its correct place.
  const glm::vec2 mid = HandleDrive::Place(correct, kHorizontal, kVertical, {0.5f, 0.25f});
  EXPECT_NEAR(low.x, correct.x + kHorizontal.x, kEps);
  EXPECT_NEAR(low.y, correct.y + kVertical.x, kEps);
  EXPECT_NEAR(high.x, correct.x + kHorizontal.y, kEps);
  EXPECT_NEAR(high.y, correct.y + kVertical.y, kEps);
  EXPECT_NEAR(mid.x, correct.x, kEps);
  EXPECT_NEAR(mid.y, correct.y, kEps);
}

}  // namespace
}  // namespace engine
