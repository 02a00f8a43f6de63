#pragma once
// A 2D rigid body as state only: no simulation runs; every force added is recorded, in order,
// for the code and tests that read it. Its position is its object's world position.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode2D {
  /// Continuous, applied over a fixed step.
  Force,
  /// At once.
  Impulse,
};

class Rigidbody2D : public Component {
 public:
  ENGINE_CLONEABLE(Rigidbody2D)
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;

  struct AppliedForce {
    glm::vec2 force{0.0f};
    ForceMode2D mode = ForceMode2D::Force;
    friend bool operator==(const AppliedForce&, const AppliedForce&) = default;
  };

  float mass = 1.0f;

  /// The object's world position.
  glm::vec3 position() const;
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Every force added, oldest first.
  const std::vector<AppliedForce>& forces() const { return forces_; }
  /// The sum of every force added.
  glm::vec2 totalForce() const;
  void ClearForces() { forces_.clear(); }

 private:
  std::vector<AppliedForce> forces_;
};

}  // namespace engine
