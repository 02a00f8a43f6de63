/*
 * Builds straight and closed paths in a fresh engine and checks what a spline measures and how a
 * follower moves along it. The two helpers create the path and the rider, and the tests then
 * advance time frame by frame. Watchers attached to the rider's events count how often an end is
 * reached, so the tests can pin both the frame and the number of reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"

namespace engine {
namespace spline_test {

constexpr float kSpeed = 2.0f;

// Points on a straight line: the curve through them is the line, of their span's length.
Spline& Line(float length, glm::vec3 at = glm::vec3(0.0f)) {
  auto& object = GameObject::Create("Path");
  object.transform().SetPosition(at);
  auto& spline = object.AddComponent<Spline>();
  // Control points at even thirds: a length of 6 gives z = 0, 2, 4, 6, so half of the way is z =
  // 3.
  spline.points = {{0, 0, 0}, {0, 0, length / 3}, {0, 0, 2 * length / 3}, {0, 0, length}};
  return spline;
}

SplineFollower& Follower(Spline& path, float speed, bool follow = true) {
  return GameObject::Create("Rider").AddComponent<SplineFollower>([&](SplineFollower& f) {
    f.spline = Ref<Spline>(path);
    f.followSpeed = speed;
    f.follow = follow;
  });
}

TEST(Spline, APathIsMeasuredInTheWorldAsPlaced) {
  Engine engine;
  Spline& line = Line(6.0f, {1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(line.Length(), 6.0f, 1e-4f);
  const glm::vec3 mid = line.PointAtPercent(0.5f);
  EXPECT_NEAR(mid.x, 1.0f, 1e-5f);
  EXPECT_NEAR(mid.z, 3.0f, 1e-4f);
  line.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  // Twice the scale gives 6 * 2 = 12, so the length measured before the scaling must not be
  // reused.
  EXPECT_NEAR(line.Length(), 12.0f, 1e-3f);

  // A closed square's curve bulges past its corners but passes through them.
  auto& square = GameObject::Create("Square").AddComponent<Spline>();
  square.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  square.closed = true;
  EXPECT_GT(square.Length(), 4.0f);
  EXPECT_NEAR(glm::length(square.PointAtPercent(1.0f)), 0.0f, 1e-4f);
}

TEST(Spline, AFollowerTravelsAtItsSpeedAndStopsAtTheEndOnce) {
  Engine engine;
  constexpr float kLength = 4.0f;
  Spline& line = Line(kLength);
  SplineFollower& rider = Follower(line, kSpeed);
  testing::EventWatcher<> ends(rider.onEndReached);
  engine.Step(kDefaultDelta);  // Start places it at the start; the first Update moves it one frame on
  engine.RunFrames(29, kDefaultDelta);
  // Thirty frames of half a second at kSpeed.
  EXPECT_NEAR(rider.Distance(), kSpeed * 0.5f, 1e-3f);
  EXPECT_NEAR(rider.Percent(), kSpeed * 0.5f / kLength, 1e-3f);
  EXPECT_NEAR(rider.transform().position().z, kSpeed * 0.5f, 1e-3f);

  // The rider stands at 1 of 4, and the 3 units left at 2 a second take 1.5 s, about 90 frames.
  // All but the last run first, to show that the end is not reported early.
  const int toEnd = testing::FramesFor((kLength - rider.Distance()) / kSpeed, kDefaultDelta);
  engine.RunFrames(toEnd - 1, kDefaultDelta);
  EXPECT_EQ(ends.Count(), 0u);
  EXPECT_TRUE(rider.follow);
  engine.Step(kDefaultDelta);
  EXPECT_EQ(ends.Count(), 1u);
  EXPECT_FALSE(rider.follow);
  EXPECT_EQ(rider.Percent(), 1.0f);
  // Reaching the end cleared follow, so further frames must not raise the event again.
  engine.RunFrames(10, kDefaultDelta);
  EXPECT_EQ(ends.Count(), 1u);
}

TEST(Spline, AStoppedFollowerResumesWhereItStoodAndGoesBackWithANegativeSpeed) {
  Engine engine;
  Spline& line = Line(4.0f);
  SplineFollower& rider = Follower(line, kSpeed);
  testing::EventWatcher<> starts(rider.onBeginningReached);
  engine.RunFrames(30, kDefaultDelta);
  const float stopped = rider.Distance();
  rider.followSpeed = 0.0f;
  engine.RunFrames(30, kDefaultDelta);
  // Compared exactly, since a speed of zero must add nothing at all.
  EXPECT_EQ(rider.Distance(), stopped);
  rider.followSpeed = kSpeed;
  engine.Step(kDefaultDelta);
  EXPECT_NEAR(rider.Distance(), stopped + kSpeed * static_cast<float>(kDefaultDelta), 1e-4f);

  rider.followSpeed = -kSpeed;
  engine.RunFrames(testing::FramesFor(rider.Distance() / kSpeed, kDefaultDelta), kDefaultDelta);
  // Exactly zero: the last step back must stop at the start and not pass it.
  EXPECT_EQ(rider.Distance(), 0.0f);
  EXPECT_EQ(starts.Count(), 1u);
  EXPECT_FALSE(rider.follow);
}

}  // namespace spline_test
}  // namespace engine
