// A line's points as state: count changes, checked index access, world points through the
// object's transform, copies keeping their own points; and the reflection a beam uses.
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace line_renderer_test {

// Room for the rounding of the 90 degree rotation below, whose sine and cosine are not exact in
// floats.
constexpr float kEps = 1e-6f;

void ExpectVec(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

TEST(LineRenderer, ACountGrowsWithOriginPointsShrinksFromTheEndAndAnIndexOutOfRangeIsLogged) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto& line = GameObject::Create("Beam").AddComponent<LineRenderer>();
  line.SetPositions({{1, 2, 3}, {4, 5, 6}});
  // Growing from 2 to 3 keeps the existing points and adds (0,0,0) at index 2.
  line.SetPositionCount(3);
  ExpectVec(line.GetPosition(1), {4, 5, 6});
  ExpectVec(line.GetPosition(2), {0, 0, 0});
  line.SetPositionCount(1);
  EXPECT_EQ(line.positionCount(), 1);
  // With one point only index 0 is valid. The write is dropped without growing the line, and the
  // read of -1 below returns the origin; each logs one error, hence two.
  line.SetPosition(1, {9, 9, 9});
  ExpectVec(line.GetPosition(-1), {0, 0, 0});
  EXPECT_EQ(line.positionCount(), 1);
  EXPECT_EQ(log.CountErrors(), 2u);
  EXPECT_TRUE(log.Contains("has no point 1 (it has 1)"));
}

TEST(LineRenderer, LocalPointsFollowTheObjectAndWorldPointsDoNot) {
  Engine engine;
  auto& object = GameObject::Create("Guide");
  object.transform().SetPosition({1, 0, 0});
  object.transform().SetEulerAngles({0, 90, 0});
  auto& line = object.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {0, 0, 1}});
  // World space is the default, so the object's position and rotation are ignored here.
  ExpectVec(line.WorldPositions()[1], {0, 0, 1});
  line.useWorldSpace = false;
  ExpectVec(line.WorldPositions()[0], {1, 0, 0});
  // A yaw of 90 degrees turns local +Z into +X, so (0,0,1) becomes (1,0,0), and adding the
  // object's position gives (2,0,0).
  ExpectVec(line.WorldPositions()[1], {2, 0, 0});
}

TEST(LineRenderer, ACopyOfTheObjectStartsWithTheSamePointsAndWidthsThenKeepsItsOwn) {
  Engine engine;
  auto& line = GameObject::Create("Segment").AddComponent<LineRenderer>();
  line.startWidth = 0.2f;
  line.endWidth = 0.05f;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}});
  // Instantiating a component copies its whole object and returns the copy's matching component.
  auto* copy = Object::Instantiate(line);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->startWidth, 0.2f);
  EXPECT_EQ(copy->endWidth, 0.05f);
  // Moves a point on the copy; the original must still read (1,0,0), which it would not if the two
  // shared one point list.
  copy->SetPosition(1, {0, 1, 0});
  ExpectVec(line.GetPosition(1), {1, 0, 0});
}

TEST(Reflection, ADirectionMirrorsOffTheNormalKeepingItsLength) {
  // Only the part along the normal flips: z goes from -1 to 1 while x stays 0.1, so the length is
  // unchanged.
  ExpectVec(Reflect({0.1f, 0, -1}, {0, 0, 1}), {0.1f, 0, 1});
  ExpectVec(Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
  // Grazing along the surface, nothing changes.
  ExpectVec(Reflect({2, 0, 0}, {0, 1, 0}), {2, 0, 0});
}

}  // namespace line_renderer_test
}  // namespace engine
