/*
 * Keeps the puppet in the current physics world while it is enabled, and works out where the
 * animated pose places each muscle's body.
 */
#include "engine/physics/RagdollPuppet.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

RagdollPuppet::~RagdollPuppet() = default;

void RagdollPuppet::OnEnable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Add(*this);
}
void RagdollPuppet::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}
void RagdollPuppet::OnDestroy() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}

bool RagdollPuppet::GoalOf(std::size_t i, glm::vec3& position, glm::quat& rotation) const {
  if (muscles.empty() || i >= muscles.size()) return false;
  const Rigidbody* root = muscles.front().body.Get();
  const Transform* rootBone = muscles.front().target.Get();
  const Transform* bone = muscles[i].target.Get();
  // Both outputs are still untouched when this returns false.
  if (!root || !rootBone || !bone || !muscles[i].body) return false;
  // The bone relative to the root bone, placed relative to the root body.
  const glm::quat toRoot = root->rotation() * glm::inverse(rootBone->rotation());
  // Only offsets from the root bone matter, so the animated figure may stand anywhere. With toRoot
  // identity, a root body at (0, 5, 0) and a bone 1 above the root bone, the goal is (0, 6, 0).
  position = root->position() + toRoot * (bone->position() - rootBone->position());
  rotation = glm::normalize(toRoot * bone->rotation());
  return true;
}

}  // namespace engine
