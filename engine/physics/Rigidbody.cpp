/*
 * Steers one body of the physics world. While state_ is set, velocity, motion and sleep calls go
 * to the world through it. While it is null, velocities are held in the members, moves go straight
 * to the transform, and forces and sleep calls do nothing. The enable, disable and destroy hooks
 * add and remove the body and accept that there may be no current world. The other methods use
 * Current() unchecked, so a non-null state_ must imply a live world.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// One count per thread, changed without a lock: a body has to be destroyed on the thread that
// created it for the count to stay right.
thread_local std::size_t Rigidbody::Census::count = 0;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Add(*this);
}
void Rigidbody::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}
void Rigidbody::OnDestroy() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // A repeated call changes nothing, so a velocity set since the last switch is not cleared.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (state_) {
    detail::PhysicsWorld::Current()->SetKinematic(*state_, kinematic);
  } else if (kinematic) {
    // Outside the world the held velocities are what remains of the motion; zeroing them means a
    // later switch back also starts from rest.
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
  }
}

// Only stored, with no call to the world even while the body is in it, unlike SetKinematic.
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }

glm::vec3 Rigidbody::velocity() const {
  return state_ ? detail::PhysicsWorld::Current()->Velocity(*state_) : velocity_;
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (state_) {
    detail::PhysicsWorld::Current()->SetVelocity(*state_, v);
  } else {
    velocity_ = v;
  }
}
glm::vec3 Rigidbody::angularVelocity() const {
  return state_ ? detail::PhysicsWorld::Current()->AngularVelocity(*state_) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (state_) {
    detail::PhysicsWorld::Current()->SetAngularVelocity(*state_, w);
  } else {
    angularVelocity_ = w;
  }
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (state_) {
    // A null pointer marks the half of the pose that this call leaves alone; MoveRotation passes
    // null for the position.
    detail::PhysicsWorld::Current()->MoveTo(*state_, &position, nullptr);
  } else {
    transform().SetPosition(position);
  }
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (state_) {
    detail::PhysicsWorld::Current()->MoveTo(*state_, nullptr, &rotation);
  } else {
    transform().SetRotation(rotation);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // A force that arrives while the body is out of the world is dropped, not kept for later.
  if (state_ && !kinematic_) detail::PhysicsWorld::Current()->Push(*state_, force, nullptr, mode);
}
void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (state_ && !kinematic_) detail::PhysicsWorld::Current()->Turn(*state_, torque, mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  if (state_ && !kinematic_) detail::PhysicsWorld::Current()->Push(*state_, force, &position, mode);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!state_ || kinematic_) return;
  const glm::vec3 centre = worldCenterOfMass();
  // Distance to the body's nearest collider surface, or to its centre without colliders.
  float distance = std::numeric_limits<float>::infinity();
  bool any = false;
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->enabled() || c->attachedRigidbody() != this) continue;
    any = true;
    distance = std::min(distance, glm::length(c->ClosestPoint(position) - position));
  }
  if (!any) distance = glm::length(centre - position);
  float size = force;
  // Falloff is linear: force 100, radius 10 and distance 4 give 60. The early return at the radius
  // keeps the size from turning negative and pulling the body in.
  if (radius > 0.0f) {
    if (distance >= radius) return;
    size *= 1.0f - distance / radius;
  }
  // Lowering the origin tilts the push up without changing the falloff distance: a blast at (0, 0,
  // 0), centre (3, 3, 0) and modifier 1 give (3, 4, 0), so direction (0.6, 0.8, 0).
  glm::vec3 dir = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(dir);
  // Written as a negation so that a NaN length is refused along with zero, before the division.
  if (!(len > 0.0f)) return;
  AddForce(dir / len * size, mode);
}

void Rigidbody::Sleep() {
  if (state_) detail::PhysicsWorld::Current()->Sleep(*state_);
}
bool Rigidbody::IsSleeping() const { return state_ && detail::PhysicsWorld::Current()->IsSleeping(*state_); }
void Rigidbody::WakeUp() {
  if (state_) detail::PhysicsWorld::Current()->WakeUp(*state_);
}

}  // namespace engine
