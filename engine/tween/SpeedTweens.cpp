/*
 * Measures the distance once, at the call, to get Move's duration: 10 units at 4 a second give 2.5
 * seconds.
 */
#include "engine/tween/SpeedTweens.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"

namespace engine::Tweens {

Tween MoveAtSpeed(Transform& target, glm::vec3 to, float unitsPerSecond) {
  const float distance = glm::distance(target.position(), to);
  return Move(target, to, unitsPerSecond > 0.0f ? distance / unitsPerSecond : 0.0f);
}

}  // namespace engine::Tweens
