#pragma once
// The mirror image of a direction off a surface: d − 2 (d · n) n. `normal` is taken as unit (a
// RaycastHit's is); the result keeps the direction's length and is not normalised.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal) {
  return direction - 2.0f * glm::dot(direction, normal) * normal;
}

}  // namespace engine
