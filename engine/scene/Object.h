#pragma once
// Base of GameObject and Component: identity for Ref<T>, and the object-wide operations
// (destroy, instantiate, find) that components call unqualified.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;

enum class FindObjectsInactive { Exclude, Include };

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  /// Unique for the life of the process; never reused.
  std::int64_t GetInstanceID() const { return serial_; }
  /// False once destroyed (callbacks done), also while the memory is still around.
  bool IsAlive() const { return handle_.Alive(); }

  // --- destroy ------------------------------------------------------------------------
  /// Destroys at the Destroy stage of this frame (the next one between frames), or after
  /// `seconds` of scaled time counted from the next frame. Null does nothing.
  static void Destroy(Object* obj, float seconds = 0.0f);
  static void Destroy(Object& obj, float seconds = 0.0f) { Destroy(&obj, seconds); }
  /// Disable and destroy callbacks now; Refs read absent on return. Null does nothing.
  static void DestroyImmediate(Object* obj);
  static void DestroyImmediate(Object& obj) { DestroyImmediate(&obj); }
  /// Moves the object's root to the scene that survives single loads.
  static void DontDestroyOnLoad(Object& obj);

  // --- instantiate --------------------------------------------------------------------
  /// Deep copy of a live object or a prototype (see PrefabRegistry), under `parent` (the
  /// active scene's root without one) with its local placement kept. The copy is injected and
  /// woken before the call returns. Every component must be copyable (Component::Clone);
  /// otherwise the error is logged and null returned. References between objects of the
  /// copied hierarchy are pointed at the matching copies.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Copies the component's object and returns the copy's matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T& component, Transform* parent = nullptr);
  /// Builds a registered prefab by name under `parent`; null (and an error) when unknown.
  static GameObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr);

  // --- find ----------------------------------------------------------------------------
  /// First component of type T (class or interface): loaded scenes in load order, objects
  /// depth-first in sibling order, components in order. Inactive objects are skipped
  /// unless asked for.
  template <class T>
  static T* FindFirstObjectByType(FindObjectsInactive inactive = FindObjectsInactive::Exclude);
  /// Every such component, in the same order.
  template <class T>
  static std::vector<T*> FindObjectsByType(FindObjectsInactive inactive = FindObjectsInactive::Exclude);

 protected:
  Object() = default;
  /// Copies nothing: a copy is a new object with its own identity.
  Object(const Object&) : Object() {}

 private:
  friend class World;
  friend const detail::ObjectHandle& detail::HandleOf(const Object& object);
  detail::ObjectHandle handle_;
  std::int64_t serial_ = 0;
};

// Free forms for code outside components (found by argument-dependent lookup).
inline void Destroy(Object* obj, float seconds = 0.0f) { Object::Destroy(obj, seconds); }
inline void Destroy(Object& obj, float seconds = 0.0f) { Object::Destroy(&obj, seconds); }
inline void DestroyImmediate(Object* obj) { Object::DestroyImmediate(obj); }
inline void DestroyImmediate(Object& obj) { Object::DestroyImmediate(&obj); }
inline void DontDestroyOnLoad(Object& obj) { Object::DontDestroyOnLoad(obj); }

}  // namespace engine
