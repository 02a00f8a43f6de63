#pragma once
// The template's one service registry, keyed by the exact class of each service (the T of its
// BaseService<T>). It holds weak references: a service lives as long as its scene object.
// Its statics are reset when the engine goes.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "template/core/locator/IService.h"
#include "template/core/locator/TeskSettings.h"

namespace Corvane {

template <class T>
class BaseService;
class ApplicationTracker;

class Tesk {
 public:
  /// Registers `service` under exactly T. A second registration of T keeps the first and logs
  /// "<T> service is already registered.".
  template <class T>
  static void AddService(T* service) {
    Add(typeid(T), engine::di::TypeName<T>(), service);
  }

  /// The service registered under exactly T. When none is, the first active BaseService<T> of
  /// the loaded scenes is initialised (which registers it) and the registry asked again; with
  /// no such component "There is no service like : <T>" is logged and the result is null.
  template <class T>
  static T* GetService() {
    if (IService* found = Find(typeid(T))) return dynamic_cast<T*>(found);
    // Only a class derived from BaseService<T> can have a component of that class.
    if constexpr (std::is_base_of_v<BaseService<T>, T>) {
      if (auto* component = engine::Object::FindFirstObjectByType<BaseService<T>>()) {
        component->Init();
        return dynamic_cast<T*>(Find(typeid(T)));
      }
    }
    LogMissing(engine::di::TypeName<T>());
    return nullptr;
  }

  /// An entry for exactly T exists; never searches the scenes.
  template <class T>
  static bool HasService() {
    return Find(typeid(T)) != nullptr;
  }

  /// Drops T's entry, whichever object it holds.
  template <class T>
  static void RemoveService(T* service) {
    (void)service;
    Remove(typeid(T));
  }

  /// The "TeskSettings" asset, cached once read; null (retried at the next read) when missing.
  static std::shared_ptr<const TeskSettings> Settings();
  /// The tracker singleton's Instance.
  static ApplicationTracker* AppTracker();
  /// Start-up hook (before the first scene): gets or creates the tracker and keeps it across loads.
  static void Initialize();

 private:
  static void Add(std::type_index type, const std::string& name, IService* service);
  static IService* Find(std::type_index type);
  static void Remove(std::type_index type);
  static void LogMissing(const std::string& name);
};

}  // namespace Corvane
