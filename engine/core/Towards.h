#pragma once
// Capped steps towards a target: each moves by at most its limit and lands exactly on the target
// once it is within reach, so a per-frame call never overshoots or oscillates.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// `current` moved towards `target` by at most `maxDistance` (world units); `target` when nearer.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 to = target - current;
  const float distance = glm::length(to);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + to / distance * maxDistance;
}

/// `current` turned towards `target` by at most `maxDegrees`; `target` when the angle is smaller.
inline glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
  const float dot = glm::clamp(glm::abs(glm::dot(current, target)), 0.0f, 1.0f);
  const float angle = glm::degrees(2.0f * glm::acos(dot));
  if (angle <= maxDegrees || angle == 0.0f) return target;
  return glm::slerp(current, target, maxDegrees / angle);
}

}  // namespace engine
