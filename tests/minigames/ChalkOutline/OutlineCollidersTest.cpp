// The ring of colliders that measures an outline: made around its object facing outward, and
// emptied by the rays from the camera through the chalk and the points on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/ChalkOutline/OutlineColliders.h"

namespace Corvane::MiniGames::ChalkOutline {
namespace {

// Must be divisible by four, so that a collider stands exactly a quarter turn round: index 8 / 4 =
// 2.
constexpr int kRing = 8;
constexpr float kRadius = 1.0f;

TEST(OutlineCollidersTest, TheRingIsMadeAroundItsObjectFacingOutward) {
  engine::Engine engine;
  auto& object = engine::GameObject::Create("Outline");
  object.transform().SetPosition({2.0f, 0.0f, 0.0f});
  auto& ring = object.AddComponent<OutlineColliders>();
  ring.colliderCount = kRing;
  ring.radius = kRadius;
  ring.CreateColliders();
  ring.CreateColliders();  // made again, it replaces the first ring
  // Both the list and the object's children are counted. Old colliders dropped from the list but
  // left in the scene would show as 16 children.
  ASSERT_EQ(ring.colliders.size(), static_cast<std::size_t>(kRing));
  EXPECT_EQ(object.transform().childCount(), kRing);
  // The quarter-turn one stands at +x of the centre, its face (+z) turned outward to +x.
  const engine::Transform& quarter = ring.colliders[kRing / 4]->transform();
  // The centre is at x = 2 and the radius is 1, so the collider stands at x = 3. The offset centre
  // would expose a ring built around the origin.
  EXPECT_NEAR(quarter.position().x, 2.0f + kRadius, 1e-5f);
  EXPECT_NEAR(quarter.position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(quarter.forward().x, 1.0f, 1e-5f);
}

struct StepCase {
  const char* name;
  // The spacing of the points checked between the chalk's last place and its present one. Zero or
  // less room than one spacing leaves just the chalk's own position.
  float accuracy;
  bool crossedRemoved;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class OutlineCollidersStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(OutlineCollidersStepTest, TheChalkRemovesWhatTheRaysOnItsWayPassThrough) {
  const StepCase& c = GetParam();
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto view = scene.Object("Camera");
  // From straight above the centre, a ray to a point on the floor meets the small boxes there and
  // passes the others by.
  view.transform().SetPosition({0.0f, 5.0f, 0.0f});
  auto& camera = view.Add<engine::Camera>();
  auto tip = scene.Object("Chalk");
  tip.transform().SetPosition({0.0f, 0.0f, 1.0f});
  auto start = scene.Object("AtStart");
  start.transform().SetPosition({0.0f, 0.0f, 1.0f});
  auto crossed = scene.Object("Crossed");
  auto end = scene.Object("AtEnd");
  end.transform().SetPosition({0.0f, 0.0f, -1.0f});
  auto aside = scene.Object("Aside");
  aside.transform().SetPosition({1.0f, 0.0f, 0.0f});
  // The list is filled by hand instead of through CreateColliders, so each box has a known place
  // on or off the chalk's way.
  auto& ring = scene.Object("Outline").Add<OutlineColliders>([&](OutlineColliders& r) {
    r.camera = engine::Ref<engine::Camera>(camera);
    r.chalk = engine::Ref<engine::Transform>(tip.transform());
    r.accuracy = c.accuracy;
    for (engine::GameObject* o : {&start.object(), &crossed.object(), &end.object(), &aside.object()}) {
      r.colliders.emplace_back(o->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = glm::vec3(0.1f); }));
    }
  });
  scene.Wake();
  engine.Step();
  // This count, taken once the scene has started, is the whole that Ratio is measured against.
  ASSERT_EQ(ring.InitialColliderCount(), 4);

  ring.CheckForCollider();
  // The box at the start is removed, which takes 4 down to 3.
  EXPECT_EQ(ring.colliders.size(), 3u) << "the first check casts at the chalk only";
  // The chalk goes straight across the centre to the far side in one step.
  tip.transform().SetPosition({0.0f, 0.0f, -1.0f});
  ring.CheckForCollider();
  const bool crossedLeft = std::any_of(ring.colliders.begin(), ring.colliders.end(),
                                       [&](const auto& r) { return &r->gameObject() == &crossed.object(); });
  EXPECT_EQ(crossedLeft, !c.crossedRemoved);
  // With Crossed removed only Aside is left; otherwise Crossed stays beside it. AtEnd goes in
  // every case, being under the chalk itself.
  EXPECT_EQ(ring.colliders.size(), c.crossedRemoved ? 1u : 2u);
  // Removed over initial: 3 of 4 is 0.75, and 2 of 4 is 0.5.
  EXPECT_FLOAT_EQ(ring.Ratio(), c.crossedRemoved ? 0.75f : 0.5f);
}

// The chalk moves 2 units. Steps of 0.05 land on the box at the centre, which is 0.1 wide; a step
// of 10 overshoots the whole way; and an accuracy of 0 must yield no points between rather than an
// endless walk.
INSTANTIATE_TEST_SUITE_P(Accuracies, OutlineCollidersStepTest,
                         ::testing::Values(StepCase{"FineSteps", 0.05f, true}, StepCase{"OneLongStep", 10.0f, false},
                                           StepCase{"NoSteps", 0.0f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::MiniGames::ChalkOutline
