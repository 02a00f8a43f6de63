#pragma once
// Capped steps toward a target: a position by at most a distance, a rotation by at most an angle.
// A target within the cap is reached exactly, so a mover held at a fixed cap per frame lands on it.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta * (maxDistance / distance);
}

/// Degrees between two rotations, 0 to 180 (q and −q are the same rotation).
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // A unit quaternion's dot with itself may round below 1; that is no angle.
  const float d = std::abs(glm::dot(a, b));
  if (d >= 1.0f - 1e-6f) return 0.0f;
  return glm::degrees(2.0f * std::acos(d));
}

/// Turns along the shorter arc; an angle of zero, or one within the cap, gives `target` itself.
inline glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
  const float angle = AngleBetween(current, target);
  if (angle <= maxDegrees) return target;
  const glm::quat from = glm::dot(current, target) < 0.0f ? -current : current;
  return glm::normalize(glm::slerp(from, target, maxDegrees / angle));
}

}  // namespace engine
