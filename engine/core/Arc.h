#pragma once
// The scripted arc of a launch: a point moved from start to target by a curve's value c, lifted
// by `height` × sin(π c) (so `height` over the straight line at c = ½, none at 0 and 1). The
// straight part is clamped to the two ends; the lift is not, so a curve that overshoots dips.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>

namespace engine {

inline glm::vec3 ArcPoint(const glm::vec3& start, const glm::vec3& target, float c, float height) {
  const float along = std::clamp(c, 0.0f, 1.0f);
  const float lift = height * std::sin(std::numbers::pi_v<float> * c);
  return start + (target - start) * along + glm::vec3(0.0f, lift, 0.0f);
}

}  // namespace engine
