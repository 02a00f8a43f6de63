#pragma once
// Internal to the scene module: game code reaches the world through GameObject, Component,
// Ref, SceneManager and PrefabRegistry, and no public header includes this one.
//
// The World facility: owns every scene object of an engine, runs their lifecycle in the frame
// stages (SceneChanges, Start, Fixed, Update, Routines, LateUpdate, LateStart, Destroy,
// EndOfFrame), the scene list, the prefab registry, routines and delayed calls, and delivers
// pause, focus and quit. Game code reaches it through GameObject, Component, SceneManager and
// PrefabRegistry. Its work is split by concern: World.cpp (the facility, app events),
// WorldLifecycle.cpp (objects, activation, Start, destroy), WorldUpdates.cpp (the update list),
// WorldRoutines.cpp, WorldScenes.cpp (scene loading, start-up), WorldInstantiate.cpp.
//
// Destroyed objects: callbacks run and Refs read absent at once; the memory is released at
// the end of the stage (or the next stage when destroyed between frames), so a callback that
// destroys its own object can still return safely.
//
// At engine shutdown every object still alive is destroyed with its callbacks (OnDisable,
// then OnDestroy, then its token is cancelled), scenes in load order, then the prototypes
// (which never woke); pending routines are destroyed without resuming.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <typeinfo>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/ObjectTable.h"

namespace engine {

namespace detail {

struct SceneRecord {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = false;
  bool live = true;      // objects wake; false for the prototypes' holder
  bool survivor = false; // the scene kept across single loads
  bool placeholder = false;  // the untitled scene open before the first load
  std::vector<std::unique_ptr<GameObject>> roots;
};

struct RoutineState {
  Behaviour* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  bool waiting = false;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  std::int64_t startFrame = 0;
  std::int64_t elapsedUs = 0;
  std::int64_t endOfFrame = 0;
};

/// Wake, start and update order: class execution order, then creation order.
inline bool ExecutionOrderLess(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
}

/// Components kept sorted by (execution order, creation order). Added ones wait aside until the
/// next Merge, so a list being walked never grows under its walker; a removed entry reads null
/// until compacted.
class UpdateList {
 public:
  void Add(Component& component) { pending_.push_back(&component); }
  void Remove(Component& component);
  void Merge();
  void Clear();
  /// Sorted; may hold nulls.
  const std::vector<Component*>& items() const { return items_; }
  /// Added since the last Merge, unsorted.
  const std::vector<Component*>& pending() const { return pending_; }

 private:
  void Compact();

  std::vector<Component*> items_;
  std::vector<std::pair<int, std::int64_t>> keys_;  // the sort key of each entry
  std::vector<Component*> pending_;
  std::size_t nulls_ = 0;
};

/// The readable class name for error messages.
std::string TypeNameOf(const std::type_info& type);

}  // namespace detail

class World final : public Facility {
 public:
  explicit World(Engine& engine);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current engine's world (created on first use).
  static World& Current();
  /// Null when there is no engine or it has no world yet.
  static World* TryCurrent();

  void Shutdown() override;

  /// Components each per-frame stage has looked at since the world was made: only those whose
  /// class has code for the stage are, enabled or not.
  struct DispatchVisits {
    std::uint64_t fixedUpdate = 0;
    std::uint64_t update = 0;
    std::uint64_t lateUpdate = 0;
  };
  const DispatchVisits& dispatchVisits() const { return visits_; }

  /// Rounds of Start calls (Starts that enable more components) one frame runs before the rest
  /// wait for the next frame.
  static constexpr int kMaxStartRounds = 64;

  /// Called for every object of a newly built scene and of every Instantiate'd copy, in
  /// creation order, before any of their components wakes. One injector; set replaces.
  void SetObjectInjector(std::function<void(GameObject&)> injector) { injector_ = std::move(injector); }

  Engine& engine() { return engine_; }
  /// Scene record by handle; null when unknown.
  detail::SceneRecord* Record(int handle) const;

  /// Whole-scene walks (the scene search behind FindObjectsByType, Find and friends) since the
  /// world was made, and the objects they visited.
  std::uint64_t sceneScans() const { return sceneScans_; }
  std::uint64_t objectVisits() const { return objectVisits_; }

  /// The components of a list that the scene search would find now (undestroyed, on an object
  /// active in a loaded scene), in no particular order. Costs the list's length, not the scene's.
  std::vector<Component*> Listed(detail::ComponentList list) const;
  /// The same in the scene search's order (scenes in load order, depth-first in sibling order,
  /// then component order). The order is kept until the list or the hierarchy changes.
  std::vector<Component*> ListedInSearchOrder(detail::ComponentList list);
  /// Whether the scene search would find this component now.
  static bool Findable(const Component& component);
  /// The root objects of the loaded scenes in the scene search's order, inactive ones too, none
  /// being destroyed.
  std::vector<GameObject*> LoadedRoots() const;

 private:
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class PrefabRegistry;
  friend void detail::SuspendRoutine(detail::RoutinePromiseBase&, std::coroutine_handle<>, detail::RoutineWait);
  friend void detail::VisitLoadedComponents(bool, const std::function<bool(Component&)>&);
  friend Component* detail::CopyOfComponent(const Component&, Transform*);

  struct Pending {
    Component* component;
    detail::ObjectHandle handle;
  };
  struct DestroyEntry {
    Object* object;
    detail::ObjectHandle handle;
    std::int64_t startFrame;
    std::int64_t durationUs;
    std::int64_t elapsedUs;
  };
  struct DelayedCall {
    std::uint64_t id;
    Behaviour* owner;
    std::string name;  // empty for an unnamed call
    std::function<void()> fn;
    std::int64_t startFrame;
    std::int64_t durationUs;
    std::int64_t elapsedUs;
    bool done;
  };
  struct BuildEntry {
    std::string path;
    std::string name;
    SceneBuilder builder;
    int frames = 1;
  };
  struct SceneOp {
    bool unload;
    int buildIndex;
    int sceneHandle;
    LoadSceneMode mode;
    int frames;
    int counted;
    std::int64_t startFrame;
    AsyncOperationPtr op;
    bool done;
  };

  // objects
  void Register(Object& object);
  GameObject& CreateObject(std::string name, Transform* parent, detail::SceneRecord* scene);
  detail::SceneRecord* CreateTarget();
  void OnComponentAdded(Component& component);
  void SwapTransform(GameObject& object, std::unique_ptr<Transform> transform, bool copyPose);
  void Activate(std::vector<Pending> components);
  void RefreshActive(GameObject& object);
  void Deactivated(const std::vector<GameObject*>& objects);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  void RunStarts(bool untilEmpty);
  void BeginBatch();
  void EndBatch();
  void SetScene(GameObject& object, detail::SceneRecord* scene);
  void Reparent(GameObject& object, GameObject* parent, int siblingIndex);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

  // destroy
  void QueueDestroy(Object& object, float seconds);
  void DestroyNow(Object& object);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Release(Component& component);
  void FlushGraveyard(bool force = false);
  void ProcessDestroys();
  void DestroyRoots(detail::SceneRecord& scene);

  // update lists, kept sorted by (execution order, creation order)
  void MergeUpdates();
  void RemoveFromUpdates(Component& component);
  template <class Fn>
  void Dispatch(detail::UpdateList& list, std::uint64_t& visits, const char* what, Fn&& fn);
  void DispatchFixedUpdate();
  void DispatchUpdate();
  void DispatchLateUpdate();
  void ReportCallback(const Component& component, const char* what);
  template <class Fn>
  void Call(Component& component, const char* what, Fn&& fn);

  // routines and delayed calls
  void ResumeRoutine(const std::shared_ptr<detail::RoutineState>& state, std::coroutine_handle<> handle);
  void EndRoutine(detail::RoutineState& state);
  void StopRoutine(detail::RoutineState& state);
  void StopRoutinesOf(Component& owner);
  void CancelInvokesOf(Component& owner);
  void RunRoutines();
  void RunEndOfFrame();
  void CompactRoutines();

  // scenes
  detail::SceneRecord* NewScene(std::string name, std::string path, int buildIndex);
  detail::SceneRecord* Survivor();
  int FindBuildIndex(std::string_view nameOrPath) const;
  AsyncOperationPtr QueueLoad(int buildIndex, LoadSceneMode mode, bool async);
  AsyncOperationPtr QueueUnload(detail::SceneRecord* scene);
  void ProcessSceneChanges();
  void LoadNow(int buildIndex, LoadSceneMode mode);
  void UnloadNow(detail::SceneRecord& scene, bool forSingle);
  void SetActiveInternal(detail::SceneRecord* scene);
  int LoadedSceneCount() const;
  void Boot();

  // instantiate
  GameObject* InstantiatePrefab(std::string_view name, Transform* parent);
  GameObject* InstantiateCopy(const GameObject& original, Transform* parent, const Component* want,
                              Component** matched);
  GameObject* Prototype(std::string_view name);
  GameObject* CopyTree(const GameObject& source, Transform* parent, std::unordered_map<std::uint32_t, Object*>& copies,
                       std::string& failure);

  void DeliverAppEvent(int kind, bool value);
  void VisitLoaded(bool includeInactive, const std::function<bool(Component&)>& visit);

  // component lists: a component is in its list while its object is active in a live scene
  // and it is not released; Listed filters the rest of the scene search's rules.
  struct ComponentListState {
    std::vector<Component*> members;
    std::uint64_t version = 0;
    std::vector<Component*> ordered;  // members in search order, as of the two versions below
    std::uint64_t orderedVersion = ~std::uint64_t{0};
    std::uint64_t orderedHierarchy = ~std::uint64_t{0};
  };
  void List(Component& component);
  void Unlist(Component& component);
  void ListObject(GameObject& object, bool on);
  /// Sibling order or scene membership changed somewhere: search orders are sorted again.
  void HierarchyChanged() { ++hierarchyVersion_; }
  std::vector<std::size_t> SearchKey(const Component& component) const;

  Engine& engine_;
  std::vector<std::pair<FrameStage, SubscriptionId>> stageHandlers_;
  SubscriptionId pauseSub_ = 0, focusSub_ = 0, quitSub_ = 0;
  std::function<void(GameObject&)> injector_;

  // Every component but transforms (app events go to them), and per stage those whose class has
  // code for it.
  detail::UpdateList components_;
  detail::UpdateList fixedUpdates_;
  detail::UpdateList updates_;
  detail::UpdateList lateUpdates_;
  DispatchVisits visits_;
  std::vector<Pending> startQueue_;
  std::vector<DestroyEntry> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  int depth_ = 0;
  int batchDepth_ = 0;
  std::vector<detail::ObjectHandle> batchObjects_;
  std::vector<Pending> batchWake_;

  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::vector<DelayedCall> invokes_;
  std::uint64_t lastInvokeId_ = 0;

  std::vector<std::unique_ptr<detail::SceneRecord>> scenes_;
  std::vector<detail::SceneRecord*> open_;
  detail::SceneRecord* active_ = nullptr;
  detail::SceneRecord* survivor_ = nullptr;
  detail::SceneRecord* prototypes_ = nullptr;
  std::vector<detail::SceneRecord*> targets_;
  std::vector<BuildEntry> build_;
  std::vector<SceneOp> ops_;
  Event<Scene, LoadSceneMode> sceneLoaded_;
  Event<Scene> sceneUnloaded_;
  Event<Scene, Scene> activeSceneChanged_;
  std::vector<std::function<void()>> hooks_[3];
  bool booted_ = false;
  bool shuttingDown_ = false;
  bool silent_ = false;  // last-resort shutdown: no more callbacks
  detail::SceneRecord* bulkScene_ = nullptr;  // being cleared: its destroyed roots are swept afterwards

  std::array<ComponentListState, static_cast<std::size_t>(detail::ComponentList::Count)> lists_;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t sceneScans_ = 0;
  std::uint64_t objectVisits_ = 0;

  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
  std::map<std::string, detail::ObjectHandle, std::less<>> prototypesByName_;
};

template <class Fn>
void World::Call(Component& component, const char* what, Fn&& fn) {
  if (silent_) return;
  ++depth_;
  try {
    fn();
  } catch (...) {
    ReportCallback(component, what);
  }
  --depth_;
}

}  // namespace engine
