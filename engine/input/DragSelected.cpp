#include "engine/input/DragSelected.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Rays this close to parallel with the plane meet it too far away to follow.
constexpr float kMinAlong = 1e-4f;
}  // namespace

bool DragSelected::PointUnder(glm::vec2 screen, glm::vec3& point) const {
  Camera* cam = camera ? camera.Get() : Camera::main();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
  const glm::vec3 normal = glm::dot(planeNormal, planeNormal) > 0.0f ? glm::normalize(planeNormal) : glm::vec3(0, 1, 0);
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < kMinAlong) return false;
  const float distance = glm::dot(planePoint_ - ray.origin, normal) / along;
  if (distance < 0.0f) return false;
  point = ray.GetPoint(distance);
  return true;
}

void DragSelected::Update() {
  // Once grabbed, the finger is followed to where it lifts, also when that deselects the object.
  if (dragging_) {
    glm::vec3 under;
    if (finger_->set || finger_->up) {
      if (PointUnder(finger_->screenPosition, under)) transform().SetPosition(under + grabOffset_);
    }
    if (finger_->set) return;
    dragging_ = false;
    finger_ = nullptr;
    return;
  }
  const SelectableObject* selectable = GetComponent<SelectableObject>();
  Finger* finger = selectable && selectable->isSelected() ? selectable->selectingFinger() : nullptr;
  if (!finger || !finger->set) return;
  planePoint_ = transform().position();
  glm::vec3 grabbed;
  if (!PointUnder(finger->screenPosition, grabbed)) return;
  grabOffset_ = planePoint_ - grabbed;
  finger_ = finger;
  dragging_ = true;
}

}  // namespace engine
