#pragma once
// A line through points, drawn as a band whose width runs from `startWidth` at the first point to
// `endWidth` at the last. The points are world positions, or local ones with `useWorldSpace` off.
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(LineRenderer)
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin or drops the last ones; a negative count is taken as 0.
  void SetPositionCount(int count);
  /// A point by index; an index out of range logs and reads the origin or changes nothing.
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);
  /// Replaces every point (the count follows).
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  /// The points in world space, through the object's transform unless `useWorldSpace`.
  std::vector<glm::vec3> WorldPositions() const;

 private:
  bool CheckIndex(int index, const char* call) const;

  std::vector<glm::vec3> positions_;
};

}  // namespace engine
