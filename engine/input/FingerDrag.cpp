#include "engine/input/FingerDrag.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void FingerDrag::Update() {
  dragging_ = false;
  auto* selectable = GetComponent<SelectableObject>();
  Finger* finger = selectable && selectable->isSelected() ? selectable->selectingFinger() : nullptr;
  // The finger is looked up again, as a lifted one is not kept.
  finger = finger ? TouchGestures::Current().FindFinger(finger->index) : nullptr;
  if (!finger || !finger->set || finger->up) return;
  Camera* view = camera.Get() ? camera.Get() : Camera::main();
  if (!view) return;
  dragging_ = true;
  const glm::vec3 at = transform().position();
  const float depth = glm::dot(at - view->transform().position(), view->transform().forward());
  const glm::vec3 from = view->ScreenToWorldPoint(glm::vec3(finger->lastScreenPosition, depth));
  const glm::vec3 to = view->ScreenToWorldPoint(glm::vec3(finger->screenPosition, depth));
  transform().SetPosition(at + (to - from));
}

}  // namespace engine
