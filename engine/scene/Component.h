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
// Copying (Instantiate of a live object or a prototype): override Clone. The copy gets the
// enabled flag and the authored fields, not the lifecycle state (it wakes anew).
//  - ENGINE_AUTHORED(MyComponent, settings) names the members a designer sets (one struct, or
//    several members); the copy is default-constructed and gets only those, so run-time
//    members (connections, caches, tasks, listeners) start empty without a hand-written copy
//    constructor. Refs among them that point into the copied hierarchy are pointed at the
//    matching copies, as every Ref copied by Instantiate is.
//  - ENGINE_CLONEABLE(MyComponent) copies the whole component with its copy constructor.
//
// Lifetimes: DisposeOnDestroy (or std::move(handle).AddTo(*this), engine/core/Reactive.h)
// releases subscriptions when the component is destroyed; for Event handlers hold a
// ScopedConnection (engine/core/ScopedConnection.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Reactive.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;

namespace detail {
/// The per-frame stages a component's class has code for; the others never visit it.
enum StageBits : std::uint8_t { kFixedUpdateStage = 1, kUpdateStage = 2, kLateUpdateStage = 4 };
struct StageOverrides {
  template <class T>
  static constexpr std::uint8_t Of();
};
}  // namespace detail

namespace detail {
/// The lists the world keeps of some classes' components, so per-frame code asks a list instead
/// of searching the scenes (see World::Listed).
enum class ComponentList : std::uint8_t { None, VirtualCameras, Cameras, Canvases, Count };
}  // namespace detail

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
  /// Disposes `handle` once, when this component is destroyed: with its destroy token, after
  /// its OnDestroy, handles in the order given. At once on a component that is not (or no
  /// longer) in the world.
  void DisposeOnDestroy(Disposable handle);

  /// The order this component's class runs in (see the header comment).
  int executionOrder() const { return executionOrder_; }

  /// A copy for Instantiate; null means "cannot be copied".
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 protected:
  Component() = default;
  /// Copies the enabled flag only; derived copy constructors copy the fields.
  Component(const Component& other);
  /// What Clone carries over besides the fields: the enabled flag.
  void CopyStateFrom(const Component& other) { enabled_ = other.enabled_; }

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
  /// The world's list this class's components are kept in while the scene search would find
  /// them; asked once, when the component is added.
  virtual detail::ComponentList ListedIn() const { return detail::ComponentList::None; }

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend struct detail::StageOverrides;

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
  std::uint8_t stages_ = 0;     // detail::StageBits of its class
  int executionOrder_ = 0;
  int routineCount_ = 0;  // live routines owned
  int invokeCount_ = 0;   // pending delayed calls owned
  GameObject* gameObject_ = nullptr;
  std::unique_ptr<CancellationTokenSource> destroySource_;
  std::unique_ptr<CompositeDisposable> disposables_;  // released with the destroy token
  detail::ComponentList list_ = detail::ComponentList::None;
  std::uint32_t listSlot_ = 0;  // position in its list + 1; 0 while not in it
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
  /// Cancels every pending delayed call of this behaviour (named or not).
  void CancelInvoke();
  bool IsInvoking() const { return invokeCount_ > 0; }

  /// A delayed call of one of this behaviour's own operations, known by `name` (same timing and
  /// lifetime as InvokeDelayed): several calls of one name may be pending at once. An empty
  /// name or operation schedules nothing and returns 0.
  std::uint64_t Invoke(std::string name, std::function<void()> operation, float seconds);
  /// Cancels every pending call of `name`; other names are left.
  void CancelInvoke(std::string_view name);
  /// A call of `name` is pending.
  bool IsInvoking(std::string_view name) const;

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

namespace detail {
template <class T>
constexpr std::uint8_t StageOverrides::Of() {
  // `&T::Update` names Component's own method only when no class from T up declares one; one
  // declared out of reach (protected or private) makes the test fail, so it counts as declared.
  using Stage = void (Component::*)();
  std::uint8_t bits = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Stage>; }) bits |= kFixedUpdateStage;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Stage>; }) bits |= kUpdateStage;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Stage>; }) bits |= kLateUpdateStage;
  return bits;
}
}  // namespace detail

/// Gives a component the copy it needs for Instantiate, through its copy constructor.
#define ENGINE_CLONEABLE(Type) \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

/// Names a component's authored members (see the header comment) and gives it a Clone that
/// default-constructs the copy and assigns only those. AuthoredFields() is them as a tuple of
/// references.
#define ENGINE_AUTHORED(Type, ...)                                                \
  auto AuthoredFields() { return std::tie(__VA_ARGS__); }                         \
  auto AuthoredFields() const { return std::tie(__VA_ARGS__); }                   \
  std::unique_ptr<::engine::Component> Clone() const override {                   \
    auto copy = std::make_unique<Type>();                                         \
    copy->CopyStateFrom(*this);                                                   \
    copy->AuthoredFields() = AuthoredFields();                                    \
    return copy;                                                                  \
  }

}  // namespace engine
