/*
 * Creates or wraps a GameObject and sets its UI parts through chained calls. The builder holds
 * only a pointer to the object, so the object stays when the builder goes out of scope. Calls that
 * touch the rectangle go through RectOf, which checks the transform's type each time.
 */
#include "engine/ui/UiObject.h"

#include "engine/core/errors.h"
#include "engine/di/TypeName.h"

namespace engine {

RectTransform& RectOf(GameObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  if (!rect) throw ArgumentException("'" + object.name() + "' has no RectTransform.", "object");
  return *rect;
}

UiObject::UiObject(const std::string& name, Transform* parent) : object_(&GameObject::Create(name, parent)) {
  // Must come before any rectangle call: RectOf casts the object's transform and throws when it is
  // a plain one.
  object_->AddComponent<RectTransform>();
}

UiObject UiObject::Of(GameObject& existing) {
  // Called only for its exception; the rectangle itself is not needed here.
  RectOf(existing);
  return UiObject(existing);
}

Canvas& UiObject::MakeCanvas(const std::string& name, int sortingOrder, bool raycaster) {
  UiObject ui(name);
  auto& canvas = ui.object().AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  if (raycaster) ui.object().AddComponent<GraphicRaycaster>();
  // The local builder ends here, but the canvas belongs to the GameObject, so the reference
  // remains usable.
  return canvas;
}

RectTransform& UiObject::rect() const { return RectOf(*object_); }

UiObject& UiObject::At(glm::vec2 anchoredPosition) {
  rect().SetAnchoredPosition(anchoredPosition);
  return *this;
}

UiObject& UiObject::Size(glm::vec2 size) {
  rect().SetSizeDelta(size);
  return *this;
}

UiObject& UiObject::Anchors(glm::vec2 min, glm::vec2 max) {
  rect().SetAnchors(min, max);
  return *this;
}

UiObject& UiObject::Pivot(glm::vec2 pivot) {
  rect().SetPivot(pivot);
  return *this;
}

UiObject& UiObject::AddImage(bool raycastTarget) {
  object_->AddComponent<Image>().raycastTarget = raycastTarget;
  return *this;
}

UiObject& UiObject::AddText(const std::string& text, float fontSize) {
  auto& label = object_->AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  return *this;
}

UiObject& UiObject::AddButton() {
  object_->AddComponent<Button>();
  return *this;
}

UiObject& UiObject::Active(bool active) {
  object_->SetActive(active);
  return *this;
}

// Kept out of the Get template, which relies on it never returning: Get has no return statement
// after the call.
void UiObject::Missing(const std::type_info& type) const {
  throw InvalidOperationException("'" + object_->name() + "' has no component " + di::TypeName(type) + ".");
}

}  // namespace engine
