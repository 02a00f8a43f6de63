/*
 * Keeps the points of a line as given and converts them to world space only on request.
 * Single-point access goes through CheckIndex, which logs a bad index so the caller can fall back
 * instead of reading outside the vector.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool LineRenderer::CheckIndex(int index, const char* call) const {
  if (index >= 0 && index < positionCount()) return true;
  Debug::LogError(std::string(call) + ": the line on '" + gameObject().name() + "' has no point " +
                  std::to_string(index) + " (it has " + std::to_string(positionCount()) + ").");
  return false;
}

// Converted unchecked, -1 would become the largest size_t and resize would throw.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (!CheckIndex(index, "GetPosition")) return glm::vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (CheckIndex(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<glm::vec3> world;
  world.reserve(positions_.size());
  // Uses the transform as it is now; the copy doesn't follow later movement.
  for (const glm::vec3& p : positions_) world.push_back(transform().TransformPoint(p));
  return world;
}

}  // namespace engine
