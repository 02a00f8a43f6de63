#pragma once
// An axis-aligned box by centre and size, in world units.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};

  constexpr Bounds() = default;
  constexpr Bounds(glm::vec3 center_, glm::vec3 size_) : center(center_), size(size_) {}

  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }
  void SetMinMax(glm::vec3 lo, glm::vec3 hi) {
    center = (lo + hi) * 0.5f;
    size = hi - lo;
  }
  /// Grows to hold the point.
  void Encapsulate(glm::vec3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
  /// Grows to hold the box.
  void Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }
  bool Contains(glm::vec3 point) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
