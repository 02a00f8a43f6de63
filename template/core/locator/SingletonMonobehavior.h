#pragma once
// A scene component that exists once per T: found, woken or created on demand. One set of
// statics per T, reset when the engine goes. Once the instance is destroyed, Instance yields
// null for the rest of the run.
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {

template <class T>
class SingletonMonobehavior : public engine::Behaviour {
 public:
  /// The one T: the registered instance, else the first active T of the loaded scenes, else a
  /// new object "<T> (Singleton)" holding a new T. Null (with a warning) once shutting down.
  static T* Instance() {
    auto& s = SingletonState();
    if (s.isShuttingDown) {
      engine::Debug::LogWarning("[Singleton] Instance '" + FullName() + "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.instance) {
      if (T* found = engine::Object::FindFirstObjectByType<T>()) {
        s.instance = found;
      } else {
        auto& object = engine::GameObject::Create(ShortName() + " (Singleton)");
        T& created = object.AddComponent<T>();
        // Inside a scene build the new component wakes later; it is the instance already.
        if (!s.instance) s.instance = &created;
      }
    }
    if (!s.isInitialized) {
      s.isInitialized = true;
      Base(s.instance.Get()).Init();
    }
    return s.instance.Get();
  }

  /// Instance, kept across scene loads when `dontDestroyOnLoad`.
  static T* Instantiate(bool dontDestroyOnLoad) {
    T* instance = Instance();
    if (dontDestroyOnLoad && instance) engine::Object::DontDestroyOnLoad(instance->gameObject());
    return instance;
  }

  static bool IsInitialized() { return SingletonState().isInitialized; }
  static bool IsShuttingDown() { return SingletonState().isShuttingDown; }
  /// An instance is set, alive, and the singleton is not shutting down.
  static bool HasInstance() {
    const auto& s = SingletonState();
    return s.instance && !s.isShuttingDown;
  }

 protected:
  SingletonMonobehavior() = default;

  /// One-time initialisation of the instance; overrides call the base first.
  virtual void Init() {}
  /// Run on the instance while it is being destroyed; overrides call the base first.
  virtual void DeInit() {}

  void Awake() override {
    auto& s = SingletonState();
    if (!s.instance) {
      s.instance = static_cast<T*>(this);
    } else if (s.instance.Get() != this) {
      engine::Debug::LogWarning("Another instance of " + engine::di::TypeName(typeid(*this)) +
                                " already exists! Destroying self...");
      engine::Object::DestroyImmediate(*this);
      return;
    }
    if (!s.isInitialized) {
      s.isInitialized = true;
      Base(s.instance.Get()).Init();
    }
  }

  void OnDestroy() override {
    auto& s = SingletonState();
    if (s.instance.Get() != this) return;
    s.isShuttingDown = true;
    s.isInitialized = false;
    DeInit();
    s.instance = nullptr;
  }

  void OnApplicationQuit() override {
    auto& s = SingletonState();
    s.isShuttingDown = true;
    s.isInitialized = false;
  }

 private:
  struct Statics {
    bool isInitialized = false;
    bool isShuttingDown = false;
    std::recursive_mutex lock;
    engine::Ref<T> instance;
    bool resetHooked = false;
  };

  static Statics& SingletonState() {
    static Statics s;
    detail::ResetWithEngine(s.resetHooked, [] {
      s.isInitialized = false;
      s.isShuttingDown = false;
      s.instance = nullptr;
    });
    return s;
  }

  // Init and DeInit are protected in T; reach them through the base.
  static SingletonMonobehavior& Base(T* instance) { return *instance; }

  static std::string FullName() { return engine::di::TypeName<T>(); }
  static std::string ShortName() {
    auto name = FullName();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
};

}  // namespace Corvane
