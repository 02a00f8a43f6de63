#pragma once
// A critically damped spring toward a target: the glide of snapping views. `velocity` is kept
// by the caller between frames; `smoothTime` is about the time to reach the target. The step
// never overshoots: where it would pass the target it lands on it with no velocity.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <limits>

namespace engine {

inline glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Padé approximation of exp(-x), exact enough for frame-sized steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange) change *= maxChange / length;
  const glm::vec2 goal = current - change;
  const glm::vec2 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec2 out = goal + (change + temp) * decay;
  if (glm::dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = glm::vec2(0.0f);
  }
  return out;
}

}  // namespace engine
