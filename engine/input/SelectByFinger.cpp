/*
 * Turns a finger going down into a selection. While enabled, the component listens for finger-down
 * events, casts a ray through the touch point, and climbs from each hit collider to find a
 * selectable to select with that finger.
 */
#include "engine/input/SelectByFinger.h"

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

SelectableObject* SelectByFinger::SelectableOf(const Collider& collider) {
  for (Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
    for (SelectableObject* selectable : at->gameObject().GetComponents<SelectableObject>()) {
      // A disabled selectable does not end the climb; an enabled one on a parent can still be
      // returned.
      if (selectable->isActiveAndEnabled()) return selectable;
    }
  }
  return nullptr;
}

SelectableObject* SelectByFinger::PickAt(glm::vec2 screen) const {
  const Camera* from = camera ? camera.Get() : Camera::main();
  if (from == nullptr) return nullptr;
  for (const RaycastHit& hit : Physics::RaycastAll(from->ScreenPointToRay(glm::vec3(screen, 0.0f)), Physics::kInfinity,
                                                   layerMask)) {
    if (hit.collider == nullptr) continue;
    // A hit without an enabled selectable does not block the ray: the loop goes on to the next
    // hit.
    if (SelectableObject* selectable = SelectableOf(*hit.collider)) return selectable;
  }
  return nullptr;
}

void SelectByFinger::OnEnable() {
  binding_.Bind([this](Finger& finger) { Down(finger); }, {}, {});
}

void SelectByFinger::OnDisable() { binding_.Unbind(); }

void SelectByFinger::Down(Finger& finger) {
  if (SelectableObject* selectable = PickAt(finger.screenPosition)) selectable->Select(&finger);
}

}  // namespace engine
