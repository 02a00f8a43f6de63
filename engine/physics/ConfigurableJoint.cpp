/*
 * Puts the joint into the current physics world when it is enabled and takes it out on disable and
 * on destroy, doing nothing when there is no world.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::OnEnable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Add(*this);
}
void ConfigurableJoint::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}
void ConfigurableJoint::OnDestroy() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace engine
