/*
 * Records added forces and sums them on request, whatever their mode; the position is read
 * straight from the object's transform.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 Rigidbody2D::position() const { return transform().position(); }

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) { forces_.push_back({force, mode}); }

glm::vec2 Rigidbody2D::totalForce() const {
  glm::vec2 sum{0.0f};
  for (const AppliedForce& f : forces_) sum += f.force;
  return sum;
}

}  // namespace engine
