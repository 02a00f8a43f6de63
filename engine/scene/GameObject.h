#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a scene, a Transform with the
// children in sibling order, and components in the order they were added.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {
struct SceneRecord;
class WakeBatch;
}

class GameObject final : public Object {
 public:
  /// A new active object, under `parent` or at the root of the scene being built (the active
  /// scene outside builds; a prototype's hierarchy while a prefab is being built).
  static GameObject& Create(std::string name = "New Game Object", Transform* parent = nullptr);
  /// A new active child of `parent`, last in sibling order.
  static GameObject& CreateChild(std::string name, GameObject& parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "Untagged" by default.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself, every parent active, and in a live scene (a prototype never is).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation wakes and enables the subtree's components (execution order, then creation
  /// order); deactivation disables them and stops their routines.
  void SetActive(bool value);

  Scene scene() const;
  Transform& transform() const { return *transform_; }

  // --- components ----------------------------------------------------------------------
  /// Adds a component (default-constructed). On an active object it wakes at once (Awake,
  /// then OnEnable) before this returns. A Transform subclass replaces the transform.
  /// Throws ObjectDisposedException on a destroyed object.
  template <class T>
  T& AddComponent();
  /// Adds a component and runs init(component) on it first: on an active object init, then
  /// Awake, then OnEnable, all before this returns; elsewhere init now and the wake when the
  /// object becomes active. A throw from init is reported like one from a callback and the
  /// component stays (and wakes).
  template <class T, class Init>
    requires std::invocable<Init&, T&>
  T& AddComponent(Init&& init);
  /// First component that is a T (class or interface), in component order; null if none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Itself, then descendants depth-first in sibling order; inactive subtrees are skipped
  /// unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Itself, then its parents upwards; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t index) const { return *components_.at(index); }

  // --- find ----------------------------------------------------------------------------
  /// First active object with this name (search order of FindFirstObjectByType).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Object;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  friend class detail::WakeBatch;
  explicit GameObject(std::string name);

  using InitFn = std::function<void(Component&)>;
  Component& AddComponentInternal(std::unique_ptr<Component> component, int executionOrder, std::uint8_t stages,
                                  const InitFn& init = {});
  void ReplaceTransform(std::unique_ptr<Transform> transform, const InitFn& init = {});
  static void RunInit(Component& component, const InitFn& init);
  static void Batch(bool begin);
  void ForEachComponentInChildren(bool includeInactive, const std::function<bool(Component&)>& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  detail::SceneRecord* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  Transform* transform_ = nullptr;
};

namespace detail {
/// For the engine's own builders (engine/testing): while one is open on the current engine,
/// nothing created, added or activated wakes. When the outermost one closes, every object
/// created meanwhile goes to the object injector (creation order), then the held components
/// wake and are enabled in execution order, then creation order, as in a scene build (which
/// runs in one already, as prefab builds and Instantiate do).
class WakeBatch {
 public:
  WakeBatch() { GameObject::Batch(true); }
  ~WakeBatch() { Close(); }
  WakeBatch(const WakeBatch&) = delete;
  WakeBatch& operator=(const WakeBatch&) = delete;
  /// Closes it now; the destructor then does nothing.
  void Close() {
    if (std::exchange(open_, false)) GameObject::Batch(false);
  }
  bool open() const { return open_; }

 private:
  bool open_ = true;
};

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return static_cast<int>(T::kExecutionOrder);
  } else {
    return 0;
  }
}
template <class T>
T* CastComponent(Component& c) {
  if constexpr (std::is_same_v<T, Component>) {
    return &c;
  } else {
    return dynamic_cast<T*>(&c);
  }
}
/// Visits components of loaded scenes in search order until visit returns false.
void VisitLoadedComponents(bool includeInactive, const std::function<bool(Component&)>& visit);
/// The copy of `component` inside the copy of its object made by the last Instantiate.
Component* CopyOfComponent(const Component& component, Transform* parent);
}  // namespace detail

// --- GameObject templates ------------------------------------------------------------------
template <class T>
T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
  auto component = std::make_unique<T>();
  T& ref = *component;
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component));
  } else {
    AddComponentInternal(std::move(component), detail::ExecutionOrderOf<T>(), detail::StageOverrides::Of<T>());
  }
  return ref;
}

template <class T, class Init>
  requires std::invocable<Init&, T&>
T& GameObject::AddComponent(Init&& init) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
  auto component = std::make_unique<T>();
  T& ref = *component;
  const InitFn run = [&init](Component& c) { init(static_cast<T&>(c)); };
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component), run);
  } else {
    AddComponentInternal(std::move(component), detail::ExecutionOrderOf<T>(), detail::StageOverrides::Of<T>(), run);
  }
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->destroyCalled_) {
      if (T* t = detail::CastComponent<T>(*c)) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->destroyCalled_) {
      if (T* t = detail::CastComponent<T>(*c)) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachComponentInChildren(includeInactive, [&](Component& c) {
    found = detail::CastComponent<T>(c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachComponentInChildren(includeInactive, [&](Component& c) {
    if (T* t = detail::CastComponent<T>(c)) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

// --- Component forwarding -------------------------------------------------------------------
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

// --- Object templates ----------------------------------------------------------------------
template <class T>
  requires std::is_base_of_v<Component, T>
T* Object::Instantiate(const T& component, Transform* parent) {
  return static_cast<T*>(detail::CopyOfComponent(component, parent));
}

template <class T>
T* Object::FindFirstObjectByType(FindObjectsInactive inactive) {
  T* found = nullptr;
  detail::VisitLoadedComponents(inactive == FindObjectsInactive::Include, [&](Component& c) {
    found = detail::CastComponent<T>(c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsByType(FindObjectsInactive inactive) {
  std::vector<T*> out;
  detail::VisitLoadedComponents(inactive == FindObjectsInactive::Include, [&](Component& c) {
    if (T* t = detail::CastComponent<T>(c)) out.push_back(t);
    return true;
  });
  return out;
}

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Object::Instantiate(original, parent);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  return Object::Instantiate(component, parent);
}
inline GameObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr) {
  return Object::Instantiate(prefabName, parent);
}

}  // namespace engine
