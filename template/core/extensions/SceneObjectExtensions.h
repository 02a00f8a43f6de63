#pragma once
// Scene-object helpers: get-or-add and copy of components, the render boxes of an object and
// its active descendants, scaling into a box, and the template-object test.
#include <typeinfo>

#include "engine/core/errors.h"
#include "engine/render/Bounds.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class SceneObjectExtensions {
 public:
  /// The object's T, or a newly added one (woken at once on an active object).
  template <class T>
  static T& GetOrAddComponent(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
  }

  /// Adds a new T to the object with the authored fields (ENGINE_AUTHORED) of `original`
  /// and its enabled state left default; run-time fields keep their defaults. The copy has
  /// its fields before it wakes. `original` must be exactly a T: a subclass seen as T would
  /// lose its own fields, so that throws ArgumentException.
  template <class T>
    requires requires(T& t, const T& c) { t.AuthoredFields() = c.AuthoredFields(); }
  static T& CopyComponent(engine::GameObject& object, const T& original) {
    if (typeid(original) != typeid(T)) {
      throw engine::ArgumentException("CopyComponent needs the component's exact type.", "original");
    }
    return object.AddComponent<T>([&original](T& copy) { copy.AuthoredFields() = original.AuthoredFields(); });
  }

  /// The box that holds every enabled renderer of the object and its active descendants; the
  /// zero box without one.
  static engine::Bounds GetVisibleBounds(const engine::GameObject& object);
  /// The same over every renderer, enabled or not.
  static engine::Bounds GetBounds(const engine::GameObject& object);
  /// Scales the object uniformly so its visible box fits the target box's size. Axes along
  /// which the visible box is flat cannot limit the fit and are passed over; a visible box
  /// flat on every axis leaves the scale as it is.
  static void ScaleToBounds(engine::GameObject& object, const engine::Bounds& targetBounds);
  /// True for a template object never placed in a loaded scene. Throws
  /// InvalidOperationException "IsPrefab works at runtime only!" while the application is not
  /// playing.
  static bool IsPrefab(const engine::GameObject& object);
};

}  // namespace Corvane
