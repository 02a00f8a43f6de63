// The detective's fan and walk: six rays over 60 degrees in the walking direction, each seeing
// every "BlackLight" object within 3 m unless an "Obstacle" lies within its reach; a target in the
// fan starts its ring, walking within half a metre finds one at once, an obstacle half a metre
// ahead stops the walk, and the knob follows the walk speed.
#include "minigames/FollowFootprints/Walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/testing/EventWatcher.h"
#include "engine/ui/UiObject.h"
#include "minigames/FollowFootprints/RemainingUI.h"
#include "tests/minigames/FollowFootprints/FootprintsTestScene.h"

namespace Corvane::MiniGames::FollowFootprints {
namespace walker_test {

using namespace Testing;

// The fan the tests expect, held apart from the walker's own fields and asserted against them
// first, so a changed default fails by name. Six rays over 60 degrees leave five gaps of 12, which
// puts the rays at -30, -18, -6, 6, 18 and 30 degrees from the middle. The sight cases below are
// placed by these angles.
constexpr float kFanDegrees = 60.0f;
constexpr int kRays = 6;
constexpr float kGaze = 3.0f;

// Degrees counter-clockwise from the x axis of a ground-plane direction (x, z as x, y).
float Heading(glm::vec3 v) { return glm::degrees(std::atan2(v.z, v.x)); }

// A stick direction and the heading, in degrees as Heading gives them, that the middle of the fan
// must take. A zero direction stands for a walker that has not been moved yet.
struct FanCase {
  const char* name;
  glm::vec2 direction;
  float baseHeading;
};
void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class WalkerFan : public ::testing::TestWithParam<FanCase> {};

TEST_P(WalkerFan, SixRaysSpreadTwelveDegreesApartAroundTheWalkingDirection) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  scene.Wake();
  ASSERT_EQ(walker.fov, kFanDegrees);
  ASSERT_EQ(walker.rayCount, kRays);
  // Move is skipped for the zero direction, so that case reads the direction the walker starts
  // with, which has to be +z (90 degrees).
  if (GetParam().direction != glm::vec2(0.0f)) walker.Move(GetParam().direction);
  const std::vector<glm::vec3> rays = walker.MakeRays();
  ASSERT_EQ(rays.size(), static_cast<std::size_t>(kRays));
  // Divided by the gaps, not the rays, so the first and last ray lie exactly on the fan's edges.
  const float step = kFanDegrees / static_cast<float>(kRays - 1);
  for (int i = 0; i < kRays; ++i) {
    const glm::vec3& ray = rays[static_cast<std::size_t>(i)];
    // Unit length must hold for the half-deflected stick {0, -0.5} too: how far the stick is
    // pushed must not shorten the rays.
    EXPECT_NEAR(glm::length(ray), 1.0f, 1e-5f) << i;
    EXPECT_EQ(ray.y, 0.0f) << i;
    float off = Heading(ray) - GetParam().baseHeading;
    // Folds the difference into -180 to 180, as atan2 jumps at 180 degrees. A ray at -170 around a
    // base of 160 differs by -330, which folds to the 30 it really is.
    off = std::remainder(off, 360.0f);
    // Fixes the order as well as the angles: ray 0 is the -30 edge and ray 5 the +30 edge. The
    // knob test further down relies on ray 0 being that edge.
    EXPECT_NEAR(off, -kFanDegrees / 2 + step * static_cast<float>(i), 1e-3f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkerFan,
                         ::testing::Values(FanCase{"StandingLooksAlongZ", {0, 0}, 90.0f},
                                           FanCase{"Right", {1, 0}, 0.0f},
                                           FanCase{"HalfDeflectedDown", {0, -0.5f}, -90.0f},
                                           FanCase{"Diagonal", {-0.6f, 0.6f}, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One object placed by angle from the standing direction and by distance, its layer, and whether
// the fan should find it. The cases that expect nothing each miss by one thing: angle, distance or
// layer.
struct SightCase {
  const char* name;
  glm::vec3 at;
  const char* layer;
  bool seen;
};
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class WalkerSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(WalkerSight, TheStandingFanSeesOnlyBlackLightObjectsOnItsRaysWithinReach) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  Target& target = Hidden(scene, walker, "Clue", GetParam().at);
  target.gameObject().SetLayer(engine::LayerMask::NameToLayer(GetParam().layer));
  scene.Wake();
  // A single frame without Move or StartWalking, so what is found comes from the standing fan and
  // not from walking close by.
  engine.Step(kDt);
  EXPECT_EQ(walker.LastTarget() == &target, GetParam().seen);
  EXPECT_EQ(target.progress->InProgress(), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WalkerSight,
    ::testing::Values(SightCase{"OnTheSixDegreeRay", Ahead(6, 2), "BlackLight", true},
                      SightCase{"OnTheOuterRay", Ahead(-30, 2.5f), "BlackLight", true},
                      // 2 m out the two middle rays pass 0.21 m either side, wider than the object.
                      SightCase{"BetweenTheMiddleRays", Ahead(0, 2), "BlackLight", false},
                      SightCase{"OutsideTheFan", Ahead(45, 2), "BlackLight", false},
                      SightCase{"BeyondTheGaze", Ahead(6, kGaze + kTargetSide), "BlackLight", false},
                      SightCase{"OnAnotherLayer", Ahead(6, 2), "Default", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The target at 1.5 m is nearer than the rock at 2.6 m and still stays hidden, so sight is not a
// matter of which hit comes first: one obstacle within reach silences the whole ray.
TEST(WalkerTest, AnObstacleWithinARaysReachHidesEveryTargetOnThatRayEvenANearerOne) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  Target& target = Hidden(scene, walker, "Clue", Ahead(6, 1.5f));
  // On the same ray, behind the target but within 3 m.
  engine::GameObject& rock = Obstacle(scene, Ahead(6, 2.6f), glm::vec3(0.3f));
  Footprint& print = Print(scene, Ahead(-6, 1.0f));
  scene.Wake();
  engine.Step(kDt);
  EXPECT_EQ(walker.LastTarget(), nullptr);
  EXPECT_FALSE(target.progress->InProgress());
  // Revealed (its fade clamps the target opacity to 1 in the same frame).
  EXPECT_EQ(print.TargetAlpha(), 1.0f) << "the other rays still see";
  // The rock stays on the ray but moves to 4 m, past the 3 m reach. The target showing up in the
  // next frame proves that the rock's distance hid it.
  rock.transform().SetPosition(Ahead(6, kGaze + 1.0f));
  engine.Step(kDt);
  EXPECT_EQ(walker.LastTarget(), &target);
  EXPECT_TRUE(target.progress->InProgress());
}

TEST(WalkerTest, AnObstacleHalfAMetreAheadStopsTheWalkAndItsSpeed) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  walker.walkSpeedMultiplier = 0.1f;
  engine::GameObject& wall = Obstacle(scene, {0.0f, 0.0f, 10.0f}, {2.0f, 1.0f, 0.2f});
  scene.Wake();
  walker.StartWalking();
  auto walk = [&](glm::vec2 stick) {
    walker.Move(stick);
    engine.Step(kDt);
  };
  // Five frames of walking build up the speed that the blocked steps later take away. The wall, 10
  // m off, must not block yet.
  for (int i = 0; i < 5; ++i) walk({0.0f, 1.0f});
  ASSERT_FALSE(walker.Blocked());
  // Its near face 0.4 m ahead.
  const float z = walker.transform().position().z;
  wall.transform().SetPosition({0.0f, 0.0f, z + 0.5f});
  // The position was read before this frame and is compared exactly below, so the frame that
  // notices the wall must not move the walker either.
  engine.Step(kDt);
  ASSERT_TRUE(walker.Blocked());
  float speed = walker.WalkSpeed();
  for (int i = 0; i < 3; ++i) {
    walk({0.0f, 1.0f});
    EXPECT_EQ(walker.transform().position().z, z) << "step " << i;
    EXPECT_LT(walker.WalkSpeed(), speed) << "a blocked walker slows down whatever the stick";
    speed = walker.WalkSpeed();
  }
  // Sideways is free again.
  walk({1.0f, 0.0f});
  // Turning away frees the walker in the same frame although the wall is as close as before:
  // blocking looks along the walking direction.
  EXPECT_FALSE(walker.Blocked());
}

TEST(WalkerTest, WalkingWithinHalfAMetreFindsATargetAtOnceAndStandingStillFindsNothing) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  // The target starts 0.45 m behind and the walk leads away from it, so there are just 0.05 m to
  // spare before it is out of the half metre. A larger multiplier could use that up in one step.
  walker.walkSpeedMultiplier = 0.01f;
  // Behind the detective: outside the fan.
  Target& target = Hidden(scene, walker, "Clue", {0.0f, 0.0f, -0.45f});
  scene.Wake();
  engine::testing::EventWatcher<Target&> found(target.OnDetection);
  engine.RunFrames(30, kDt);
  EXPECT_FALSE(found.Raised()) << "walk speed 0 freezes the targets";
  walker.StartWalking();
  walker.Move({0.0f, 0.5f});
  engine.Step(kDt);
  // Finding by nearness needs a speed above 0; checked first so that a walker that never started
  // is not mistaken for a failed detection.
  ASSERT_GT(walker.WalkSpeed(), 0.0f);
  ASSERT_TRUE(found.RaisedOnce());
  EXPECT_EQ(target.progress->Time(), 0.0f) << "found without the ring";
  EXPECT_TRUE(target.DetectedOnce());
  engine::Material* look = target.targetRenderer->material();
  EXPECT_EQ(look->GetColor(Target::kAlbedoColor), (engine::Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(look->GetFloat(Target::kBrightness), target.highlight);
}

TEST(WalkerTest, AfterTheFingerLiftsTheFanKeepsTheLastDirectionAndTheKnobFollowsTheSpeed) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  Walker& walker = Detective(scene);
  auto canvas = scene.Object("Canvas");
  canvas.object().AddComponent<engine::RectTransform>();
  engine::UiObject knob("Knob", canvas.object());
  auto& view = canvas.object().AddComponent<WalkerUIView>();
  view.knobRT = engine::Ref<engine::RectTransform>(knob.Get<engine::RectTransform>());
  view.walker = engine::Ref<Walker>(walker);
  scene.Wake();
  ASSERT_EQ(view.range, 150.0f);
  // A stick of length 1, so the direction can be compared with it unchanged. At a speed of 0.5 the
  // knob would stand at (45, -60).
  const glm::vec2 stick{0.6f, -0.8f};
  walker.StartWalking();
  for (int i = 0; i < 5; ++i) {
    walker.Move(stick);
    engine.Step(kDt);
    // Compared exactly after every step, so a knob one frame behind a changing speed fails.
    EXPECT_EQ(knob.Get<engine::RectTransform>().anchoredPosition(), walker.WalkSpeed() * 150.0f * stick);
  }
  walker.StopWalking();
  engine.RunFrames(5, kDt);
  EXPECT_EQ(walker.Direction(), stick);
  // Ray 0 is the -30 edge, so adding half the fan gives its middle, here about -53 degrees.
  EXPECT_NEAR(Heading(walker.MakeRays()[0]) + kFanDegrees / 2, Heading({stick.x, 0, stick.y}), 1e-3f);
  // The speed must fade rather than drop to 0: at 0 the knob would rest in the centre and the next
  // check would say nothing about the kept direction.
  EXPECT_GT(walker.WalkSpeed(), 0.0f);
  EXPECT_EQ(knob.Get<engine::RectTransform>().anchoredPosition(), walker.WalkSpeed() * 150.0f * stick);
}

}  // namespace walker_test
}  // namespace Corvane::MiniGames::FollowFootprints
