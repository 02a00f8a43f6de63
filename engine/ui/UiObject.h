#pragma once
// Builds UI objects in one place, for scene builders and tests alike. Every object gets a RectTransform anchored and
// pivoted at its parent's centre, so positions are canvas units from the parent's centre and
// sizes are the rectangle's own; each call adds or sets one thing and returns the builder.
//
//   auto& canvas = UiObject::MakeCanvas("C");
//   UiObject("Play", canvas).At({0, -300}).Size({400, 120}).AddImage().AddButton();
#include <string>
#include <typeinfo>

#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class UiObject {
 public:
  /// A new active object under `parent` (a root when null).
  explicit UiObject(const std::string& name, Transform* parent = nullptr);
  UiObject(const std::string& name, GameObject& parent) : UiObject(name, &parent.transform()) {}
  UiObject(const std::string& name, Component& parent) : UiObject(name, &parent.transform()) {}
  /// Wraps an object that has a RectTransform already; throws ArgumentException otherwise.
  static UiObject Of(GameObject& existing);

  /// A root canvas, with a raycaster unless told otherwise.
  static Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true);

  /// Canvas units from the anchor point (the parent's centre unless re-anchored).
  UiObject& At(glm::vec2 anchoredPosition);
  UiObject& Size(glm::vec2 size);
  UiObject& Anchors(glm::vec2 min, glm::vec2 max);
  UiObject& Pivot(glm::vec2 pivot);
  /// An image that takes hits unless told otherwise.
  UiObject& AddImage(bool raycastTarget = true);
  UiObject& AddText(const std::string& text, float fontSize = 36.0f);
  /// A button; give the object an image first so the button can be hit.
  UiObject& AddButton();
  UiObject& Active(bool active);
  template <class T>
  UiObject& With() {
    object_->AddComponent<T>();
    return *this;
  }

  GameObject& object() const { return *object_; }
  RectTransform& rect() const;
  Transform& transform() const { return object_->transform(); }
  /// The component of type T; throws InvalidOperationException when there is none.
  template <class T>
  T& Get() const {
    if (T* c = object_->GetComponent<T>()) return *c;
    Missing(typeid(T));
  }
  operator GameObject&() const { return *object_; }

 private:
  explicit UiObject(GameObject& existing) : object_(&existing) {}
  [[noreturn]] void Missing(const std::type_info& type) const;
  GameObject* object_;
};

/// The rectangle of a UI object; throws ArgumentException when it has a plain Transform.
RectTransform& RectOf(GameObject& object);

}  // namespace engine
