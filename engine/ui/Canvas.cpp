/*
 * Fits a root canvas's rectangle to the screen and converts points between screen pixels and
 * centre-based canvas units. Placement, size and conversions all derive from the current Screen
 * size and the one scale factor, but only the placement is stored, so it has to be refreshed when
 * either changes. Enabling places the canvas before registering it with the UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <cstring>
#include <string>

#include "engine/core/errors.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Bit for bit, so a skipped write is one that would have stored the same bits.
template <class V>
bool Same(const V& a, const V& b) {
  // Unlike ==, this tells -0.0 from 0.0 and matches a NaN with the same bits.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void Canvas::SetScaleFactor(float value) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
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
    // No early exit: each canvas found higher up replaces the one before, so the topmost wins.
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
  // On a 1920x1080 screen at scale 2, pixel (1160, 640) is (200, 100) from the centre and gives
  // (100, 50).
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
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  // Placed already (the usual case in every Layout stage): the setters below would change nothing.
  if (Same(rt->localScale(), glm::vec3(scaleFactor_)) && Same(rt->localRotation(), identity) &&
      Same(rt->anchorMin(), glm::vec2(0.0f)) && Same(rt->anchorMax(), glm::vec2(0.0f)) && Same(rt->pivot(), glm::vec2(0.5f)) &&
      Same(rt->sizeDelta(), screen / scaleFactor_) && Same(rt->localPosition(), glm::vec3(screen / 2.0f, 0.0f))) {
    return;
  }
  rt->SetLocalScale(glm::vec3(scaleFactor_));
  rt->SetLocalRotation(identity);
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.5f));
  // Size and scale cancel out: at scale 2 a 1920-pixel screen gives 960 units, which cover 1920
  // pixels again.
  rt->SetSizeDelta(screen / scaleFactor_);
  rt->SetLocalPosition(glm::vec3(screen / 2.0f, 0.0f));
}

void Canvas::OnEnable() {
  UpdatePlacement();
  UiSystem::Current().Register(*this);
}

void Canvas::OnDisable() {
  // With no current UiSystem there is nothing to unregister from.
  if (auto* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

}  // namespace engine
