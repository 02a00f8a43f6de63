#include "engine/camera/LookAtCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace engine {

void LookAtCamera::LateUpdate() {
  Transform* followed = target.Get();
  if (!followed) return;
  const glm::vec3 at = followed->position();
  const glm::quat frame = followed->rotation();
  targetPos = at + frame * glm::vec3(1.0f, 0.0f, 0.0f) * offset.x + frame * glm::vec3(0.0f, 1.0f, 0.0f) * offset.y +
              frame * glm::vec3(0.0f, 0.0f, 1.0f) * offset.z;
  calculateLookPos = targetPos - transform().position();
  if (glm::dot(calculateLookPos, calculateLookPos) < kMinSquaredDirection) return;
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Straight up or down has no look rotation with world up; the last one stands.
  if (glm::length(glm::cross(glm::normalize(calculateLookPos), up)) > 1e-6f) {
    rotation = glm::quatLookAtLH(glm::normalize(calculateLookPos), up);
  }
  const float share = std::clamp(Time::deltaTime() * speed, 0.0f, 1.0f);
  const glm::quat from = transform().rotation();
  // The nearer of the two quaternions of one rotation, so the turn goes the short way.
  const glm::quat to = glm::dot(from, rotation) < 0.0f ? -rotation : rotation;
  transform().SetRotation(glm::normalize(from * (1.0f - share) + to * share));
}

}  // namespace engine
