/*
 * Steps small scenes at a fixed 0.02 s and compares the bodies with closed-form motion, known rest
 * heights or an earlier run. Each scene begins by constructing an Engine, and the objects created
 * afterwards belong to it and are simulated by its RunFrames, RunFor, RunUntil or Step calls.
 * Gravity is set through static Physics calls but is held per engine, so a test that needs a
 * certain value sets it after constructing its own. Floor and Ball build the common pieces, with
 * the floor's top at y = 0 so that heights read directly as clearance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace dynamics_test {

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr float kG = 10.0f;

// Centred at y = -0.5 with a height of 1, so its top lies at y = 0. It has no Rigidbody and
// therefore stays put under load.
GameObject& Floor() {
  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  return floor;
}

// Angular drag is zeroed so that it does not slow a ball's spin. Mass and the other body settings
// keep their defaults.
Rigidbody& Ball(const char* name, glm::vec3 at, float radius = 0.5f) {
  auto& o = GameObject::Create(name);
  o.transform().SetPosition(at);
  o.AddComponent<SphereCollider>().radius = radius;
  auto& body = o.AddComponent<Rigidbody>();
  body.angularDrag = 0.0f;
  return body;
}

TEST(Dynamics, ABodyFallsOnTheFixedStepAndComesToRestOnTheFloor) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  Floor();
  Rigidbody& ball = Ball("Ball", {0, 5, 0});
  // Free fall, step by step: v_n = -g·dt·n, y_n = y_0 - g·dt²·n(n+1)/2.
  const int n = 10;
  engine.RunFrames(n, kStep);
  const float dt = static_cast<float>(kStep);
  // Velocity is updated before position, which is why the sum is n(n+1)/2 and not n²/2. With n =
  // 10 the drop is 10 × 0.0004 × 55 = 0.22, so y is 4.78 and the speed 2.
  EXPECT_NEAR(ball.transform().position().y, 5.0f - kG * dt * dt * n * (n + 1) / 2.0f, 1e-5f);
  EXPECT_NEAR(ball.velocity().y, -kG * dt * n, 1e-5f);
  // Fallen 5 m - radius: it lands and settles on the floor's top (y = 0).
  engine.RunFor(3.0, kStep);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.05f);
  // At rest long enough, it sleeps; a push wakes it.
  EXPECT_TRUE(engine.RunUntil([&] { return ball.IsSleeping(); }, 5.0, kStep));
  // The velocity is read back before another step runs, so gravity has not yet reduced it and the
  // value is exactly 2.
  ball.AddForce({0, 2, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_FLOAT_EQ(ball.velocity().y, 2.0f);
}

TEST(Dynamics, ABodyAsleepOnAColliderThatMovesOrGoesAwayWakesAndFalls) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
  };
  const std::vector<Case> cases{
      {"floor moved down", [](GameObject& floor) { floor.transform().SetPosition({0, -3, 0}); }},
      {"floor collider disabled", [](GameObject& floor) { floor.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"floor destroyed", [](GameObject& floor) { DestroyImmediate(&floor); }},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& floor = Floor();
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
    // The ball has to be asleep before the change, otherwise it would fall anyway and the case
    // would not show that it was woken.
    ASSERT_TRUE(engine.RunUntil([&] { return ball.IsSleeping(); }, 5.0, kStep)) << c.what;
    c.change(floor);
    // Half a second. The ball's centre starts at 0.5, so ending below 0 means it has sunk through
    // where the floor's top was. The lowered floor has its top at -2.5, well out of the way.
    engine.RunFrames(25, kStep);
    EXPECT_LT(ball.transform().position().y, 0.0f) << c.what;
  }
}

TEST(Dynamics, GravityIsPerEngineAndUseGravityAndConstraintsHoldABody) {
  {
    Engine engine;
    // This engine is gone by the end of the block, and the next one must start from the default
    // again, not from -20.
    Physics::SetGravity({0, -20, 0});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
  }
  Engine engine;
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  Rigidbody& floating = Ball("Floating", {0, 5, 0});
  floating.useGravity = false;
  Rigidbody& frozen = Ball("Frozen", {3, 5, 0});
  frozen.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  Rigidbody& falling = Ball("Falling", {6, 5, 0});
  frozen.SetVelocity({1, 0, 0});
  // 50 steps make 1 s, so the frozen ball slides from x = 3 to 4. The falling ball drops 0.0004 ×
  // 1275 = 0.51 times gravity, so passing y = 0 from 5 m takes a gravity above about 9.804; fewer
  // frames or a greater start height would break that check.
  engine.RunFrames(50, kStep);
  EXPECT_EQ(floating.transform().position(), glm::vec3(0, 5, 0));
  EXPECT_FLOAT_EQ(frozen.transform().position().y, 5.0f);
  EXPECT_NEAR(frozen.transform().position().x, 4.0f, 1e-4f);
  EXPECT_LT(falling.transform().position().y, 0.0f);
}

TEST(Dynamics, TheKinematicSwitchHoldsAndReleasesABody) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  Rigidbody& body = Ball("Body", {0, 10, 0});
  body.SetKinematic(true);
  engine.RunFrames(10, kStep);
  EXPECT_EQ(body.transform().position(), glm::vec3(0, 10, 0));
  body.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
  EXPECT_EQ(body.velocity(), glm::vec3(0));

  body.SetKinematic(false);  // falls from rest
  engine.RunFrames(10, kStep);
  const float dt = static_cast<float>(kStep);
  // 55 is 10 × 11 / 2 for ten steps, giving a drop of 0.22. Any velocity kept from the kinematic
  // phase, or from the ignored impulse, would show up here.
  EXPECT_NEAR(body.transform().position().y, 10.0f - kG * dt * dt * 55.0f, 1e-4f);

  body.SetKinematic(true);  // stops where it is
  const glm::vec3 held = body.transform().position();
  engine.RunFrames(10, kStep);
  EXPECT_EQ(body.transform().position(), held);
  EXPECT_EQ(body.velocity(), glm::vec3(0));

  // A kinematic body goes where it is moved, at the next step.
  body.MovePosition({1, 2, 3});
  // MovePosition only sets a target; the transform stays where it was until the next step.
  EXPECT_EQ(body.transform().position(), held);
  engine.Step(kStep);
  EXPECT_EQ(body.transform().position(), glm::vec3(1, 2, 3));
  // Moving the transform of a dynamic body places it there.
  body.SetKinematic(false);
  // Without this, the step would add a little fall and the exact comparison would fail. It also
  // requires that the kinematic move just made leaves no velocity behind.
  body.useGravity = false;
  body.transform().SetPosition({-4, 0, 0});
  engine.Step(kStep);
  EXPECT_EQ(body.transform().position(), glm::vec3(-4, 0, 0));
}

TEST(Dynamics, AJointSpringDrivePullsTheConnectedBodyToTheMovedAnchor) {
  Engine engine;
  Physics::SetGravity({0, 0, 0});
  auto& handle = GameObject::Create("Attachment Point");
  handle.transform().SetPosition({0, 2, 0});
  auto& handleBody = handle.AddComponent<Rigidbody>();
  handleBody.SetKinematic(true);
  auto& boxObject = GameObject::Create("Box");
  boxObject.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  auto& box = boxObject.AddComponent<Rigidbody>();
  // The joint sits on the kinematic handle and pulls the box. It is configured inside the
  // callback, and connectedAnchor is left unset there.
  auto& joint = handle.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& j) {
    j.connectedBody = &box;
    j.configuredInWorldSpace = true;
    const JointDrive drive{7500.0f, 450.0f, 1000.0f};
    j.xDrive = j.yDrive = j.zDrive = j.slerpDrive = drive;
    j.rotationDriveMode = RotationDriveMode::Slerp;
  });
  // At rest the drives hold the pose the two were in.
  engine.RunFrames(10, kStep);
  EXPECT_NEAR(glm::length(boxObject.transform().position()), 0.0f, 1e-5f);
  // The joint worked this out itself: the handle at (0, 2, 0) seen from the box at the origin.
  EXPECT_NEAR(glm::length(joint.connectedAnchor - glm::vec3(0, 2, 0)), 0.0f, 1e-5f);

  // The anchor moves; the box follows and settles 2 m below it, not turned.
  handleBody.MovePosition({3, 4, -1});
  // The spin gives the rotation drive something to undo; without it the check on the final
  // rotation would pass trivially.
  box.SetAngularVelocity({0, 6, 0});
  engine.RunFor(3.0, kStep);
  // The handle's new place less the 2 m offset: (3, 4, -1) - (0, 2, 0) = (3, 2, -1).
  EXPECT_NEAR(glm::length(boxObject.transform().position() - glm::vec3(3, 2, -1)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(box.velocity()), 0.0f, 1e-2f);
  const glm::quat q = boxObject.transform().rotation();
  // q and -q are the same rotation, so only the size of w matters; 1 means not turned.
  EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-4f);

  // With the joint gone the body keeps moving freely.
  DestroyImmediate(joint);
  // Both velocities are set afresh, so nothing left over from the joint affects the result: 1 m/s
  // for 50 × 0.02 s is 1 m.
  box.SetVelocity({1, 0, 0});
  box.SetAngularVelocity({0, 0, 0});
  const float x = boxObject.transform().position().x;
  engine.RunFrames(50, kStep);
  EXPECT_NEAR(boxObject.transform().position().x, x + 1.0f, 1e-4f);
}

TEST(Dynamics, LockedLinearMotionsHoldARodAtItsPivotWhileItSwings) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  auto& pivot = GameObject::Create("Pivot");  // no body: anchored to the world
  pivot.transform().SetPosition({0, 1, 0});
  auto& rodObject = GameObject::Create("Rod");  // 1 m long, hanging from its top end
  rodObject.transform().SetPosition({0, 0.5f, 0});
  auto& shape = rodObject.AddComponent<CapsuleCollider>();
  shape.radius = 0.05f;
  shape.height = 1.0f;
  auto& rod = rodObject.AddComponent<Rigidbody>();
  // The rod's centre is at y = 0.5 and it is 1 m long, so its top end starts exactly at the pivot.
  // Only the linear motions are locked, which leaves the rod free to turn about that point.
  pivot.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& j) {
    j.connectedBody = &rod;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
  });
  rod.SetVelocity({1, 0, 0});
  // Guards against a rod that never moves, which would pass the distance check at each step.
  float farthest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    engine.Step(kStep);
    // Its top end stays at the pivot: the centre keeps half a metre from it.
    EXPECT_NEAR(glm::length(rodObject.transform().position() - glm::vec3(0, 1, 0)), 0.5f, 0.01f) << "step " << i;
    farthest = std::max(farthest, std::fabs(rodObject.transform().position().x));
  }
  EXPECT_GT(farthest, 0.1f);
}

TEST(Dynamics, ExplosionImpulseFallsOffWithDistanceAndLiftsByTheUpwardsModifier) {
  Engine engine;
  Physics::SetGravity({0, 0, 0});
  struct Case {
    const char* name;
    glm::vec3 at;
    float expectSpeed;  // force × (1 - surface distance / radius), mass 1
  };
  const float force = 3.0f, radius = 0.3f, upwards = 0.1f, ballRadius = 0.1f;
  // Distance runs to the ball's surface, not its centre. "near" is 0.2 - 0.1 = 0.1 away, giving 3
  // × (1 - 1/3) = 2. "farther" has its centre outside the 0.3 radius but its surface at 0.25,
  // giving 0.5. The last one's surface is at 0.4, beyond reach.
  const std::vector<Case> cases{
      {"near", {0.2f, 0, 0}, force * (1.0f - 0.1f / radius)},
      {"farther", {0, 0, 0.35f}, force * (1.0f - 0.25f / radius)},
      {"out of reach", {0.5f, 0, 0}, 0.0f},
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) bodies.push_back(&Ball(c.name, c.at, ballRadius));
  engine.Step(kStep);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The modifier changes only the direction; the falloff still uses the real centre. For "near"
    // the push runs along (0.2, 0.1, 0).
    bodies[i]->AddExplosionForce(force, glm::vec3(0), radius, upwards, ForceMode::Impulse);
    const glm::vec3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expectSpeed, 1e-4f) << cases[i].name;
    // A ball out of reach has zero velocity, which cannot be normalized.
    if (cases[i].expectSpeed > 0.0f) {
      // Away from the centre lowered by the modifier.
      const glm::vec3 dir = glm::normalize(cases[i].at - glm::vec3(0, -upwards, 0));
      EXPECT_NEAR(glm::length(glm::normalize(v) - dir), 0.0f, 1e-4f) << cases[i].name;
    }
  }
}

TEST(Dynamics, EveryShapeComesToRestOnABoxOrAMeshFloor) {
  struct Case {
    const char* what;
    bool meshFloor;
    std::function<void(GameObject&)> shape;
    float restHeight;  // of the body's origin over the floor (y = 0)
  };
  auto sphere = [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.5f; };
  auto box = [](GameObject& o) { o.AddComponent<BoxCollider>().size = {1.0f, 0.6f, 1.0f}; };
  auto capsule = [](GameObject& o) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.direction = 2;  // lying along z
    c.radius = 0.3f;
  };
  // A box 0.5 high given by its corners alone, with no triangles set, so its rest height is 0.25.
  auto hull = [](GameObject& o) {
    auto& m = o.AddComponent<MeshCollider>();
    m.vertices = {{-0.5f, -0.25f, -0.5f}, {0.5f, -0.25f, -0.5f}, {0.5f, -0.25f, 0.5f}, {-0.5f, -0.25f, 0.5f},
                  {-0.5f, 0.25f, -0.5f},  {0.5f, 0.25f, -0.5f},  {0.5f, 0.25f, 0.5f},  {-0.5f, 0.25f, 0.5f}};
    m.convex = true;
  };
  const std::vector<Case> cases{
      {"sphere on box", false, sphere, 0.5f},   {"box on box", false, box, 0.3f},
      {"capsule on box", false, capsule, 0.3f}, {"convex mesh on box", false, hull, 0.25f},
      {"sphere on mesh", true, sphere, 0.5f},   {"box on mesh", true, box, 0.3f},
  };
  for (const Case& c : cases) {
    Engine engine;
    if (c.meshFloor) {
      auto& floor = GameObject::Create("MeshFloor");
      auto& mesh = floor.AddComponent<MeshCollider>();
      // In this order the edges of the first triangle, (0, 0, 20) and (20, 0, 20), have a cross
      // product along +y. Swapping two indices would turn the face down.
      mesh.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
      mesh.triangles = {0, 1, 2, 0, 2, 3};  // facing up
    } else {
      Floor();
    }
    auto& o = GameObject::Create(c.what);
    o.transform().SetPosition({0, 2, 0});
    c.shape(o);
    auto& body = o.AddComponent<Rigidbody>();
    engine.RunFor(3.0, kStep);
    // The tolerance leaves room for a slight overlap or gap at the contact.
    EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.02f) << c.what;
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f) << c.what;
  }
}

TEST(Dynamics, AFloorTurnedIntoATriggerLetsTheBodyFallThrough) {
  Engine engine;
  GameObject& floor = Floor();
  Rigidbody& ball = Ball("Ball", {0, 0.5f, 0});
  engine.RunFrames(25, kStep);
  // Shows that the floor carries the ball first, so the later fall can only come from the trigger
  // switch.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  floor.GetComponent<BoxCollider>()->isTrigger = true;
  engine.RunFrames(25, kStep);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST(Dynamics, AnInstantiatedCopyBringsItsOwnShapeAndBody) {
  Engine engine;
  Floor();
  auto& original = GameObject::Create("Crate");
  original.transform().SetPosition({0, 3, 0});
  auto& box = original.AddComponent<BoxCollider>();
  box.size = {1, 0.4f, 1};
  auto& body = original.AddComponent<Rigidbody>();
  // Holds the original in the air for the whole test; the copy inherits this and has to be
  // released separately.
  body.SetKinematic(true);
  body.mass = 2.0f;
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  auto* copyBody = copy->GetComponent<Rigidbody>();
  ASSERT_NE(copyBody, nullptr);
  EXPECT_TRUE(copyBody->isKinematic());
  EXPECT_EQ(copyBody->mass, 2.0f);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, glm::vec3(1, 0.4f, 1));
  // Moved 3 m sideways, so that the 1 m wide copy falls clear of the original.
  copy->transform().SetPosition({3, 3, 0});
  copyBody->SetKinematic(false);
  engine.RunFor(2.0, kStep);
  EXPECT_EQ(original.transform().position(), glm::vec3(0, 3, 0));
  // Half the copied height of 0.4, so the simulated shape must have the copied size and not just
  // report it.
  EXPECT_NEAR(copy->transform().position().y, 0.2f, 0.02f);
}

// Same scene, same steps: the same poses to the bit.
std::vector<float> RunPile() {
  // Local to the function, so each call builds and steps its pile from nothing.
  Engine engine;
  Physics::SetGravity({0, -20, 0});
  Floor();
  std::vector<Rigidbody*> bodies;
  // The shifts in x and z and the growing turn of 7 degrees a crate keep the contacts uneven, and
  // boxes alternate with capsules, so a difference in solving order has many chances to show.
  for (int i = 0; i < 12; ++i) {
    auto& o = GameObject::Create("Crate");
    o.transform().SetPosition({0.1f * static_cast<float>(i % 3), 0.6f + 1.05f * static_cast<float>(i), 0.05f * i});
    o.transform().SetEulerAngles({0, 7.0f * static_cast<float>(i), 0});
    if (i % 2) {
      o.AddComponent<BoxCollider>();
    } else {
      o.AddComponent<CapsuleCollider>().height = 1.0f;
    }
    bodies.push_back(&o.AddComponent<Rigidbody>());
  }
  engine.RunFrames(150, kStep);
  std::vector<float> out;
  for (Rigidbody* b : bodies) {
    const glm::vec3 p = b->transform().position();
    const glm::quat q = b->transform().rotation();
    // Seven floats a body, position first: the y of body i is at i × 7 + 1, which the caller uses
    // to find the top crate at index 78.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(Dynamics, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, so a difference in the last bit fails, as would 0.0 against -0.0. The size
  // check above keeps the read within both vectors.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // And the pile did move: the top crate has fallen.
  EXPECT_LT(first[11 * 7 + 1], 0.6f + 1.05f * 11.0f - 1.0f);
}

}  // namespace dynamics_test
}  // namespace engine
