#pragma once
// A half-line: an origin and a direction.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  /// Unit length when made through the constructor (a zero direction stays zero).
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& origin_, const glm::vec3& direction_)
      : origin(origin_), direction(glm::dot(direction_, direction_) > 0.0f ? glm::normalize(direction_) : direction_) {}

  /// The point `distance` world units along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
