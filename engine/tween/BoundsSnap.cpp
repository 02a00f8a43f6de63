/*
 * Chains two moves by completion callback: the fall is built only inside the first move's
 * OnComplete, so the slot's bottom and both callbacks travel there by copy in the closure, and the
 * caller's BoundsSlot may be gone by then.
 */
#include "engine/tween/BoundsSnap.h"

#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

BoundsSlot BoundsSlot::Of(const Collider& slot, glm::vec3 offset) {
  const Bounds bounds = slot.bounds();
  return {bounds.center + offset, bounds.center.y - bounds.extents().y};
}

namespace Tweens {

Tween SnapInto(Transform& target, const BoundsSlot& slot, float overSeconds, float downSeconds,
               std::function<void()> over, std::function<void()> settled) {
  const Ref<Transform> moved(target);
  const float bottom = slot.bottom;
  // An object at height 5 and a slot centred on (2, 1, 3) give (2, 5, 3).
  const glm::vec3 above{slot.center.x, target.position().y, slot.center.z};
  return Move(target, above, overSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([moved, bottom, downSeconds, over = std::move(over), settled = std::move(settled)] {
        if (over) over();
        // Looked up after `over` has run, as that callback may itself destroy the transform.
        Transform* t = moved.Get();
        if (!t) return;
        MoveY(*t, bottom, downSeconds).SetEase(Ease::Linear).OnComplete([settled] {
          if (settled) settled();
        });
      });
}

}  // namespace Tweens
}  // namespace engine
