/*
 * Stores a list of point paths: SetPathCount makes the slots, and SetPath and GetPath then reach
 * them by index.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <string>
#include <utility>

#include "engine/core/errors.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) throw ArgumentOutOfRangeException("pathCount", std::to_string(count), "A path count cannot be negative.");
  // Going from 3 paths to 1 keeps path 0 and drops the others, so references returned by GetPath
  // must not be held across this.
  paths_.resize(static_cast<std::size_t>(count));
}

const std::vector<glm::vec2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    throw ArgumentOutOfRangeException("index", std::to_string(index), "No such path.");
  }
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
  if (index < 0 || index >= pathCount()) {
    throw ArgumentOutOfRangeException("index", std::to_string(index), "No such path.");
  }
  paths_[static_cast<std::size_t>(index)] = std::move(points);
}

}  // namespace engine
