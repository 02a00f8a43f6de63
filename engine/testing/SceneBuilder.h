#pragma once
// Builds a test's objects the way a scene build does: while the builder is open nothing
// wakes, so the fields a test sets (through Add's init, or on the returned component) are in
// place when Awake reads them, with no deactivating and re-activating of objects. Wake() (or
// the destructor) hands every object made meanwhile to the object injector, then wakes and
// enables every component once, in execution order, then creation order.
//
//   testing::SceneBuilder scene;
//   auto door = scene.Object("Door");
//   door.Add<Door>([](Door& d) { d.settings.speed = 2; });
//   door.Child("Handle").With<Probe>().Inactive();
//   scene.Wake();
//
// Wake before stepping frames: objects made by the frames of an open builder wait for it too.
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"

namespace engine::testing {

/// One object being built; a cheap handle (the object itself belongs to its scene).
class ObjectBuilder {
 public:
  explicit ObjectBuilder(GameObject& object) : object_(&object) {}

  GameObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  operator GameObject&() const { return *object_; }

  /// Adds a T with init(T&) run on it first; returns the component.
  template <class T, class Init>
  T& Add(Init&& init) const {
    return object_->AddComponent<T>(std::forward<Init>(init));
  }
  template <class T>
  T& Add() const {
    return object_->AddComponent<T>();
  }
  /// The same, returning this builder for chaining.
  template <class T, class Init>
  const ObjectBuilder& With(Init&& init) const {
    Add<T>(std::forward<Init>(init));
    return *this;
  }
  template <class T>
  const ObjectBuilder& With() const {
    Add<T>();
    return *this;
  }

  /// A new active child, last in sibling order.
  ObjectBuilder Child(std::string name) const;
  /// Makes the object inactive: its subtree stays asleep after Wake.
  const ObjectBuilder& Inactive() const;

 private:
  GameObject* object_;
};

class SceneBuilder {
 public:
  /// Opens the batch on the current engine (its active scene receives the roots).
  SceneBuilder() = default;
  /// Wakes what has been built, if Wake has not run.
  ~SceneBuilder() = default;
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  /// A new active object at the root of the active scene, or under `parent`.
  ObjectBuilder Object(std::string name, Transform* parent = nullptr);
  ObjectBuilder Object(std::string name, const ObjectBuilder& parent) {
    return Object(std::move(name), &parent.transform());
  }
  /// Closes the batch: injection, then Awake and OnEnable as the header comment says. Objects
  /// made after it wake at once, as anywhere.
  void Wake() { batch_.Close(); }
  bool open() const { return batch_.open(); }

 private:
  ::engine::detail::WakeBatch batch_;
};

}  // namespace engine::testing
