#include "engine/input/WorldDrag.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Rays this close to parallel with the plane meet it too far away to follow.
constexpr float kMinAlong = 1e-4f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void WorldDrag::OnEnable() { Listen(); }

void WorldDrag::OnDisable() {
  selected_.Reset();
  released_.Reset();
  selectable_ = Ref<SelectableObject>();
  held_ = nullptr;
  grabbed_ = false;
}

// The selectable may be added after this component, so it is looked for until found.
void WorldDrag::Listen() {
  if (selectable_) return;
  auto* selectable = GetComponent<SelectableObject>();
  if (!selectable) return;
  selectable_ = Ref<SelectableObject>(*selectable);
  selected_ = Connect(selectable->OnSelected, [this](Finger* finger) {
    if (finger) Grab(*finger);
  });
  // The release comes before this frame's Update: its last movement is followed here, also when
  // the release deselects the object.
  released_ = Connect(selectable->OnSelectedUp, [this](Finger* finger) {
    if (!finger || finger != held_) return;
    Follow(*finger);
    held_ = nullptr;
  });
}

Camera* WorldDrag::View() const { return camera ? camera.Get() : Camera::main(); }

void WorldDrag::Grab(Finger& finger) {
  held_ = &finger;
  grabbed_ = false;
  planePoint_ = transform().position();
  if (plane == DragPlane::FacingCamera) {
    const Camera* view = View();
    planeNormal_ = view ? view->transform().forward() : kUp;
  } else {
    planeNormal_ = glm::dot(planeNormal, planeNormal) > 0.0f ? glm::normalize(planeNormal) : kUp;
  }
  glm::vec3 under;
  if (!PointUnder(finger.screenPosition, under)) return;
  grabOffset_ = planePoint_ - under;
  grabbed_ = true;
}

bool WorldDrag::PointUnder(glm::vec2 screen, glm::vec3& point) const {
  const Camera* view = View();
  if (!view) return false;
  const Ray ray = view->ScreenPointToRay(glm::vec3(screen, 0.0f));
  const float along = glm::dot(ray.direction, planeNormal_);
  if (std::abs(along) < kMinAlong) return false;
  const float distance = glm::dot(planePoint_ - ray.origin, planeNormal_) / along;
  if (distance < 0.0f) return false;
  point = ray.GetPoint(distance);
  return true;
}

void WorldDrag::Follow(const Finger& finger) {
  glm::vec3 under;
  if (!PointUnder(finger.screenPosition, under)) return;
  // A grab whose ray missed the plane takes hold where the finger first meets it.
  if (!grabbed_) {
    grabOffset_ = transform().position() - under;
    grabbed_ = true;
    return;
  }
  transform().SetPosition(under + grabOffset_);
}

void WorldDrag::Update() {
  Listen();
  const SelectableObject* selectable = selectable_.Get();
  if (!selectable || !selectable->isActiveAndEnabled() || !selectable->isSelected() ||
      selectable->selectingFinger() != held_) {
    held_ = nullptr;
  }
  if (held_ && held_->set) Follow(*held_);
}

}  // namespace engine
