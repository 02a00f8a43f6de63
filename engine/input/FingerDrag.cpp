/*
 * Shifts the object by its selecting finger's travel from the last screen position to the current
 * one. Listen hooks the selection events that set and clear held_, Update follows while that
 * finger is down, and the release event applies the final step itself.
 */
#include "engine/input/FingerDrag.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void FingerDrag::OnEnable() { Listen(); }

void FingerDrag::OnDisable() {
  selected_.Reset();
  released_.Reset();
  // Listen returns early while this is set, so it must be cleared for the next enable to connect
  // again.
  selectable_ = Ref<SelectableObject>();
  held_ = nullptr;
}

// The selectable may be added after this component, so it is looked for until found.
void FingerDrag::Listen() {
  if (selectable_) return;
  auto* selectable = GetComponent<SelectableObject>();
  if (!selectable) return;
  selectable_ = Ref<SelectableObject>(*selectable);
  selected_ = Connect(selectable->OnSelected, [this](Finger* finger) { held_ = finger; });
  // The release comes before this frame's Update: its last movement is followed here.
  released_ = Connect(selectable->OnSelectedUp, [this](Finger* finger) {
    if (finger && finger == held_) Follow(*finger);
    held_ = nullptr;
  });
}

void FingerDrag::Update() {
  Listen();
  const SelectableObject* selectable = selectable_.Get();
  if (!selectable || !selectable->isActiveAndEnabled() || !selectable->isSelected()) held_ = nullptr;
  if (held_ && held_->set) Follow(*held_);
}

void FingerDrag::Follow(const Finger& finger) {
  Camera* view = camera.Get() ? camera.Get() : Camera::main();
  if (!view) return;
  const glm::vec3 at = transform().position();
  // Both finger positions are projected at the object's own depth along the view, so the object
  // keeps its offset from the finger instead of jumping to it.
  const float depth = glm::dot(at - view->transform().position(), view->transform().forward());
  const glm::vec3 from = view->ScreenToWorldPoint(glm::vec3(finger.lastScreenPosition, depth));
  const glm::vec3 to = view->ScreenToWorldPoint(glm::vec3(finger.screenPosition, depth));
  transform().SetPosition(at + (to - from));
}

}  // namespace engine
