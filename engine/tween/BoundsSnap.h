#pragma once
// Settling an object into a slot that a collider's bounds mark out (a rack's gap, a tray's
// hollow): over the slot's centre first at the height it has, then straight down to the slot's
// floor.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/Tweens.h"

namespace engine {

class Collider;

/// Where an object settles: `center` the bounds' centre moved by an offset, `bottom` the bounds'
/// lowest height.
struct BoundsSlot {
  glm::vec3 center{0.0f};
  float bottom = 0.0f;

  /// From the collider's world bounds as they are now.
  static BoundsSlot Of(const Collider& slot, glm::vec3 offset = glm::vec3(0.0f));
};

namespace Tweens {

/// A world-position move of `target` to (centre x, its height then, centre z) over `overSeconds`,
/// then, made as that ends, one to height `bottom` over `downSeconds`, both linear. `over` runs as
/// the first ends (before the second is made), `settled` as the second ends; empty ones are
/// skipped. Both moves are known by the transform, so killing its tweens ends the snap; a
/// transform destroyed on the way ends it too. Gives the first move.
Tween SnapInto(Transform& target, const BoundsSlot& slot, float overSeconds, float downSeconds,
               std::function<void()> over = {}, std::function<void()> settled = {});

}  // namespace Tweens
}  // namespace engine
