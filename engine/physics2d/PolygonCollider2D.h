#pragma once
// A 2D polygon collider as state only: its outline is a list of closed paths of points in the
// object's local space. Nothing collides here.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

class PolygonCollider2D : public Behaviour {
 public:
  ENGINE_CLONEABLE(PolygonCollider2D)
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D&) = default;

  /// None on a new collider.
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Grows with empty paths or drops the last ones; a negative count throws
  /// ArgumentOutOfRangeException.
  void SetPathCount(int count);
  /// Throws ArgumentOutOfRangeException for an index outside 0 to pathCount - 1.
  const std::vector<glm::vec2>& GetPath(int index) const;
  void SetPath(int index, std::vector<glm::vec2> points);

 private:
  std::vector<std::vector<glm::vec2>> paths_;
};

}  // namespace engine
