#pragma once
// Field injection into scene objects, and container bindings made from prefabs.
//
//   auto link = di::InjectSceneObjects(container);
//   struct LoadingScreen : Behaviour, di::IInjectable {
//     void Inject(di::Container& c) override { progress_ = c.Resolve<IProgress>(); }
//   };
//   container.Bind<PopupHandler>().FromMethod(di::FromComponentInNewPrefab<PopupHandler>("PopupCanvas"));
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Reactive.h"
#include "engine/core/errors.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine::di {

/// Makes the current engine's world inject, from this container, the IInjectable components of every object of a
/// scene build and of every Instantiate'd copy, before any of them wakes. A throwing Inject is
/// logged as unhandled and the build goes on. Ends when the handle is disposed, when the world
/// is given another injector, or when either side goes away.
Disposable InjectSceneObjects(Container& container);

namespace detail {
GameObject* InstantiateForContainer(Container& container, const std::string& prefabName, const GameObject* prefab);
template <class T>
std::shared_ptr<T> ComponentOfNewCopy(Container& container, const std::string& prefabName, const GameObject* prefab) {
  GameObject* copy = InstantiateForContainer(container, prefabName, prefab);
  T* component = copy->GetComponentInChildren<T>(true);
  if (!component) {
    std::string what = prefab ? "'" + prefab->name() + "'" : "prefab '" + prefabName + "'";
    DestroyImmediate(copy);
    throw InvalidOperationException("No '" + TypeName<T>() + "' on the new copy of " + what);
  }
  // The scene owns the component; the container only hands it out.
  return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}
}  // namespace detail

/// For FromMethod: the first T (depth-first) on a new copy of the registered prefab, injected from
/// the container before it wakes. The copy is moved to the surviving scene: the container outlives
/// scene loads, and so must what it hands out. The container must inject scene objects of the
/// current world (InjectSceneObjects), otherwise the binding throws.
template <class T>
std::function<std::shared_ptr<T>(Container&)> FromComponentInNewPrefab(std::string prefabName) {
  return [prefabName = std::move(prefabName)](Container& c) {
    return detail::ComponentOfNewCopy<T>(c, prefabName, nullptr);
  };
}
/// The same from a template object (a prototype or a live object); it must still exist when resolved.
template <class T>
std::function<std::shared_ptr<T>(Container&)> FromComponentInNewPrefab(const GameObject& prefab) {
  return [prefab = Ref<const GameObject>(prefab)](Container& c) {
    const GameObject* original = prefab.Get();
    if (!original) throw InvalidOperationException("The template object for '" + TypeName<T>() + "' is gone");
    return detail::ComponentOfNewCopy<T>(c, {}, original);
  };
}

}  // namespace engine::di
