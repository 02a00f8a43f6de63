#pragma once
// Moves given by a speed instead of a duration: the duration is the distance from where the
// target stands when the tween is made to its end, over the speed (no move at a speed of 0 or
// less, or over no distance: the tween then completes on its first advance).
#include <glm/vec3.hpp>

#include "engine/tween/Tweens.h"

namespace engine::Tweens {

/// World position, `unitsPerSecond` world units a second.
Tween MoveAtSpeed(Transform& target, glm::vec3 to, float unitsPerSecond);

}  // namespace engine::Tweens
