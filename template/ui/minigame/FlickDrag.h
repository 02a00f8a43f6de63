#pragma once
// The drag of a held body toward a flick: the finger's smoothed delta, which the aim reads, and
// the carried offset on the ground plane, which ends the drag once it passes the throw range.
#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Corvane::LevelSystem {

struct FlickDrag {
  glm::vec2 smoothedDelta{0.0f};
  glm::vec3 offset{0.0f};

  void Restart() {
    smoothedDelta = glm::vec2(0.0f);
    offset = glm::vec3(0.0f);
  }
  /// Follows one update's scaled finger delta; true once the carry has passed `rangeZ`.
  bool Follow(glm::vec2 delta, float smoothing, float multiplier, float rangeZ) {
    smoothedDelta += (delta - smoothedDelta) * std::clamp(smoothing, 0.0f, 1.0f);
    offset.x += delta.x * multiplier;
    offset.z += delta.y * multiplier;
    return offset.z > rangeZ;
  }
  /// Fast enough up the screen and straight enough; both comparisons strict.
  bool Aimed(float speedCutoff, float divergenceCutoff) const {
    return smoothedDelta.y > speedCutoff && std::fabs(smoothedDelta.x) < divergenceCutoff;
  }
};

}  // namespace Corvane::LevelSystem
