// Ragdoll puppets on the fixed step (the muscle pull towards an animated pose, Alive and Dead,
// sleep), locked and free joint motions switched while the anchor moves, and the scripted arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Arc.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace ragdoll_test {

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr float kG = 10.0f;

Rigidbody& Box(const char* name, glm::vec3 at, glm::vec3 size) {
  auto& o = GameObject::Create(name);
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider>().size = size;
  return o.AddComponent<Rigidbody>();
}

// A torso with an arm hanging from its side on a ball joint: the arm's centre half a metre out
// along +x, its joint at the torso's side. The pose's bones lie the same way but with the arm
// raised to point up (+y).
struct Figure {
  Rigidbody* torso = nullptr;
  Rigidbody* arm = nullptr;
  RagdollPuppet* puppet = nullptr;
  Transform* armBone = nullptr;
};

Figure MakeFigure(float spring, PuppetState state) {
  Figure f;
  f.torso = &Box("Torso", {0, 2, 0}, {0.4f, 0.6f, 0.2f});
  f.arm = &Box("Arm", {0.7f, 2, 0}, {0.6f, 0.1f, 0.1f});
  f.arm->gameObject().AddComponent<ConfigurableJoint>([&](ConfigurableJoint& j) {
    j.anchor = {-0.5f, 0, 0};
    j.connectedBody = f.torso;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Locked;
  });
  auto& pose = GameObject::Create("Pose");
  auto& torsoBone = GameObject::CreateChild("TorsoBone", pose);
  torsoBone.transform().SetPosition({5, 0, 0});
  auto& armBone = GameObject::CreateChild("ArmBone", pose);
  armBone.transform().SetPosition({5.2f, 0.5f, 0});
  armBone.transform().SetEulerAngles({0, 0, 90});
  f.armBone = &armBone.transform();
  auto& owner = GameObject::Create("Puppet");
  f.puppet = &owner.AddComponent<RagdollPuppet>([&](RagdollPuppet& p) {
    p.muscles = {{Ref<Rigidbody>(*f.torso), Ref<Transform>(torsoBone.transform())},
                 {Ref<Rigidbody>(*f.arm), Ref<Transform>(armBone.transform())}};
    p.muscleSpring = spring;
    p.state = state;
  });
  return f;
}

// The angle in degrees between the arm's long axis and the torso's up.
float ArmFromUp(const Figure& f) {
  const glm::vec3 along = glm::inverse(f.torso->rotation()) * (f.arm->rotation() * glm::vec3(1, 0, 0));
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(along), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
}

TEST(Ragdoll, AnAlivePuppetPullsALimbIntoThePoseCarriedOntoTheRootAndADeadOneHangsLimp) {
  struct Case {
    const char* name;
    float spring;
    PuppetState state;
    float maxDegreesFromUp;
    float minDegreesFromUp;
  };
  // Without gravity the arm stays at 90° from up unless a muscle turns it.
  const Case cases[] = {
      {"alive, stiff", 2000.0f, PuppetState::Alive, 3.0f, 0.0f},
      {"alive, soft", 100.0f, PuppetState::Alive, 10.0f, 0.0f},
      {"dead", 2000.0f, PuppetState::Dead, 90.5f, 89.5f},
  };
  for (const Case& c : cases) {
    Engine engine;
    Physics::SetGravity({0, 0, 0});
    const Figure f = MakeFigure(c.spring, c.state);
    engine.RunFor(3.0, kStep);
    EXPECT_LE(ArmFromUp(f), c.maxDegreesFromUp) << c.name;
    EXPECT_GE(ArmFromUp(f), c.minDegreesFromUp) << c.name;
    // The arm is still on its joint: its inner end at the torso's side.
    const glm::vec3 inner = f.arm->position() + f.arm->rotation() * glm::vec3(-0.5f, 0, 0);
    const glm::vec3 side = f.torso->position() + f.torso->rotation() * glm::vec3(0.2f, 0, 0);
    EXPECT_NEAR(glm::length(inner - side), 0.0f, 0.05f) << c.name;
  }
}

TEST(Ragdoll, TheGoalFollowsTheRootBodyAndTheBoneNotWhereThePoseStands) {
  Engine engine;
  Physics::SetGravity({0, 0, 0});
  const Figure f = MakeFigure(2000.0f, PuppetState::Alive);
  // The root turned a quarter about z and moved: the raised arm's goal turns and moves with it.
  f.torso->transform().SetPositionAndRotation({1, 1, 1}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  glm::vec3 p{0.0f};
  glm::quat q{1, 0, 0, 0};
  ASSERT_TRUE(f.puppet->GoalOf(1, p, q));
  EXPECT_NEAR(glm::length(p - glm::vec3(0.5f, 1.2f, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(q * glm::vec3(1, 0, 0) - glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_FALSE(f.puppet->GoalOf(2, p, q));
  DestroyImmediate(f.armBone->gameObject());
  EXPECT_FALSE(f.puppet->GoalOf(1, p, q));
}

TEST(Ragdoll, ASettledPuppetFallsAsleepAndAnAnchorThatMovesWakesIt) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, 1.3f, 0});
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  const Figure f = MakeFigure(50.0f, PuppetState::Alive);
  auto& anchor = GameObject::Create("Anchor");
  anchor.transform().SetPosition(f.torso->position());
  anchor.AddComponent<Rigidbody>().SetKinematic(true);
  auto& joint = anchor.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& j) {
    j.connectedBody = f.torso;
    j.xMotion = j.yMotion = j.zMotion = ConfigurableJointMotion::Free;
  });
  engine.RunFor(6.0, kStep);
  EXPECT_TRUE(f.torso->IsSleeping());
  EXPECT_TRUE(f.arm->IsSleeping());

  // Locked and carried: the torso follows the anchor up off the floor, the arm with it, held at
  // the offset the two had as the lock began.
  joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
  const glm::vec3 start = anchor.transform().position();
  const glm::vec3 offset = f.torso->position() - start;
  for (int i = 1; i <= 50; ++i) {
    anchor.transform().SetPosition(start + glm::vec3(0, 0.02f * static_cast<float>(i), 0));
    engine.Step(kStep);
  }
  EXPECT_FALSE(f.torso->IsSleeping());
  // It trails by about one step's move.
  EXPECT_NEAR(glm::length(f.torso->position() - anchor.transform().position() - offset), 0.0f, 0.05f);
  // The arm comes along on its joint: its centre within its reach of the torso's centre.
  EXPECT_LT(glm::length(f.arm->position() - f.torso->position()), 0.85f);

  // Free again it drops back to the floor; locked once more it is held where it lies then.
  joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Free;
  engine.RunFor(1.5, kStep);
  EXPECT_LT(f.torso->position().y, start.y + 0.1f);
  const glm::vec3 lying = f.torso->position();
  joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
  engine.RunFor(0.5, kStep);
  EXPECT_NEAR(glm::length(f.torso->position() - lying), 0.0f, 0.02f);
}

TEST(Ragdoll, AShapelessKinematicBodyMovingAtASleepingBodysPlaceLeavesItAsleep) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  auto& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  Rigidbody& body = Box("Body", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
  auto& follower = GameObject::Create("Follower");
  follower.AddComponent<Rigidbody>().SetKinematic(true);
  engine.RunFor(3.0, kStep);
  ASSERT_TRUE(body.IsSleeping());
  for (int i = 0; i < 50; ++i) {
    // An anchor that keeps to the body, as a free anchor does, jittering by a hair.
    follower.transform().SetPosition(body.position() + glm::vec3(0, (i % 2) * 1e-4f, 0));
    engine.Step(kStep);
  }
  EXPECT_TRUE(body.IsSleeping());
}

TEST(Ragdoll, ChangingWhichMotionsAreLockedRebuildsTheLock) {
  Engine engine;
  Physics::SetGravity({0, -kG, 0});
  auto& anchor = GameObject::Create("Anchor");
  anchor.transform().SetPosition({0, 2, 0});
  auto& body = Box("Body", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
  auto& joint = anchor.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& j) {
    j.connectedBody = &body;
    j.xMotion = j.zMotion = ConfigurableJointMotion::Locked;  // y free: it slides down
  });
  engine.RunFor(0.5, kStep);
  const float slid = body.position().y;
  EXPECT_LT(slid, 1.0f);
  joint.yMotion = ConfigurableJointMotion::Locked;
  engine.RunFor(0.5, kStep);
  EXPECT_NEAR(body.position().y, slid, 0.05f);
}

TEST(Ragdoll, APuppetSceneSteppedTwiceGivesBitIdenticalPoses) {
  auto run = [] {
    Engine engine;
    Physics::SetGravity({0, -kG, 0});
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, 0, 0});
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    const Figure f = MakeFigure(300.0f, PuppetState::Alive);
    std::vector<float> poses;
    for (int i = 0; i < 120; ++i) {
      if (i == 60) f.puppet->state = PuppetState::Dead;
      engine.Step(kStep);
      for (const Rigidbody* b : {f.torso, f.arm}) {
        const glm::vec3 p = b->position();
        const glm::quat q = b->rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
      }
    }
    return poses;
  };
  const std::vector<float> a = run();
  const std::vector<float> b = run();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST(Ragdoll, TheArcRunsFromStartToTargetLiftedAtItsMiddle) {
  struct Case {
    float c;
    glm::vec3 expected;
  };
  const glm::vec3 start{0, 1, 0};
  const glm::vec3 target{4, 1, 2};
  const Case cases[] = {
      {0.0f, start},
      {0.5f, {2, 3, 1}},
      {1.0f, target},
      {0.25f, glm::vec3(1, 1, 0.5f) + glm::vec3(0, 2 * std::sin(glm::pi<float>() / 4), 0)},
      // Past the end the line stays at the target; the lift dips below it.
      {1.5f, target + glm::vec3(0, -2, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(glm::length(ArcPoint(start, target, c.c, 2.0f) - c.expected), 0.0f, 1e-5f) << "c = " << c.c;
  }
}

}  // namespace ragdoll_test
}  // namespace engine
