#include "engine/ui/Canvas.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetScaleFactor(float value) {
  if (!(value > 0)) {
    throw ArgumentOutOfRangeException("scaleFactor", std::to_string(value), "The scale factor must be positive.");
  }
  scaleFactor_ = value;
  UpdatePlacement();
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return *root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

glm::vec2 Canvas::size() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor_;
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
  const glm::vec2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
  return (screen - centre) / scaleFactor_;
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvas) const {
  const glm::vec2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
  return canvas * scaleFactor_ + centre;
}

void Canvas::UpdatePlacement() {
  if (!isRootCanvas()) return;
  auto* rt = rectTransform();
  if (!rt) return;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  rt->SetLocalScale(glm::vec3(scaleFactor_));
  rt->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.5f));
  rt->SetSizeDelta(screen / scaleFactor_);
  rt->SetLocalPosition(glm::vec3(screen / 2.0f, 0.0f));
}

void Canvas::OnEnable() {
  UpdatePlacement();
  UiSystem::Current().Register(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

}  // namespace engine
