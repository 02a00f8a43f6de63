#pragma once
// Components and their lifecycle.
//
// Callbacks, in order: Awake (once, when its object is first active in a live scene) ->
// OnEnable (each time it becomes enabled and active) -> Start (once, before its first
// Update, in the frame it became enabled) -> FixedUpdate / Update / LateUpdate while enabled
// and active -> OnDisable -> OnDestroy (only if it woke). Also OnApplicationPause(bool),
// OnApplicationFocus(bool) and OnApplicationQuit for awake components on active objects,
// in creation order. A throw from any callback is logged as unhandled and the frame goes on.
//
// Execution order: a class may declare `static constexpr int kExecutionOrder = -99;`
// (public; found by name lookup, so a subclass inherits it unless it declares its own).
// It orders wake/enable within a build or activation, Start, and the per-frame updates;
// ties go by creation order. The default is 0.
//
// Copying (Instantiate of a live object): override Clone, e.g. with
// ENGINE_CLONEABLE(MyComponent) in the class body, which uses the copy constructor.
// The copy gets the fields, not the lifecycle state (it wakes anew).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  /// The object it is on; valid for the component's whole life.
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The object's name and tag.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  /// Cancelled when this component is destroyed (after its OnDestroy). Await on behalf of
  /// the component only with this token or one linked to it. Already cancelled when asked
  /// after destruction.
  CancellationToken GetCancellationTokenOnDestroy();

  /// The order this component's class runs in (see the header comment).
  int executionOrder() const { return executionOrder_; }

  /// A copy for Instantiate; null means "cannot be copied".
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 protected:
  Component() = default;
  /// Copies the enabled flag only; derived copy constructors copy the fields.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  // The flags the per-frame dispatch reads sit next to the vtable pointer, in one cache line.
  bool enabled_ = true;
  bool isTransform_ = false;  // no callbacks, never in the update list
  bool awake_ = false;
  bool enabledState_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyCalled_ = false;  // OnDestroy delivered (or skipped): the end
  bool wakeQueued_ = false;     // in a suspended build's batch
  bool dying_ = false;          // being destroyed
  int executionOrder_ = 0;
  int routineCount_ = 0;  // live routines owned
  int invokeCount_ = 0;   // pending delayed calls owned
  GameObject* gameObject_ = nullptr;
  std::unique_ptr<CancellationTokenSource> destroySource_;
};

/// A component that can be enabled and disabled, and runs routines and delayed calls.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  /// OnEnable/OnDisable follow when the object is active; routines keep running.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  /// Runs the routine at once up to its first wait. On an object that is not active in
  /// the hierarchy it logs an error, discards the routine and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one of this behaviour's routines (safe from inside it: it stops at its next
  /// wait). Unknown, ended or foreign handles are ignored.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// Calls fn after `seconds` of scaled time (same rule as the waits), in the Routines stage
  /// after the routines. Runs on inactive or disabled behaviours too; cancelled when the
  /// behaviour is destroyed. Returns an id for CancelInvoke.
  std::uint64_t InvokeDelayed(std::function<void()> fn, float seconds);
  void CancelInvoke(std::uint64_t id);
  /// Cancels every pending delayed call of this behaviour.
  void CancelInvoke();
  bool IsInvoking() const { return invokeCount_ > 0; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

/// Gives a component the copy it needs for Instantiate, through its copy constructor.
#define ENGINE_CLONEABLE(Type) \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace engine
