#include "engine/scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/errors.h"

namespace engine {

using detail::ObjectHandle;
using detail::RoutineState;
using detail::SceneRecord;

namespace {

std::int64_t g_serial = 0;  // creation order across the process; never reused

bool KeyLess(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
}

std::string BareName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return out;
}

void CollectTree(GameObject& root, std::vector<GameObject*>& out, const std::function<std::vector<std::unique_ptr<GameObject>>&(GameObject&)>& children) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    auto& kids = children(*o);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
}

}  // namespace

// --- facility ----------------------------------------------------------------------------
World::World(Engine& engine) : engine_(engine) {
  auto add = [this](FrameStage stage, std::function<void()> fn) {
    stageHandlers_.emplace_back(stage, engine_.AddStageHandler(stage, std::move(fn)));
  };
  add(FrameStage::SceneChanges, [this] { ProcessSceneChanges(); });
  add(FrameStage::Start, [this] {
    RunStarts(false);
    FlushGraveyard();
  });
  add(FrameStage::Fixed, [this] { Dispatch("FixedUpdate", [](Component& c) { c.FixedUpdate(); }); });
  add(FrameStage::Update, [this] { Dispatch("Update", [](Component& c) { c.Update(); }); });
  add(FrameStage::Routines, [this] { RunRoutines(); });
  add(FrameStage::LateUpdate, [this] { Dispatch("LateUpdate", [](Component& c) { c.LateUpdate(); }); });
  add(FrameStage::LateStart, [this] {
    RunStarts(true);
    FlushGraveyard();
  });
  add(FrameStage::Destroy, [this] { ProcessDestroys(); });
  add(FrameStage::EndOfFrame, [this] { RunEndOfFrame(); });

  pauseSub_ = engine_.PauseChanged += [this](bool paused) { DeliverAppEvent(0, paused); };
  focusSub_ = engine_.FocusChanged += [this](bool focused) { DeliverAppEvent(1, focused); };
  quitSub_ = engine_.Quitting += [this] { DeliverAppEvent(2, false); };

  auto* untitled = NewScene("Untitled", "", -1);
  untitled->loaded = true;
  untitled->placeholder = true;
  open_.push_back(untitled);
  active_ = untitled;
  prototypes_ = NewScene("", "", -1);
  prototypes_->live = false;
}

World::~World() {
  Shutdown();
  for (auto& [stage, id] : stageHandlers_) engine_.RemoveStageHandler(stage, id);
  engine_.PauseChanged -= pauseSub_;
  engine_.FocusChanged -= focusSub_;
  engine_.Quitting -= quitSub_;
}

World& World::Current() { return Engine::Current().Get<World>(); }

World* World::TryCurrent() {
  Engine* e = Engine::TryCurrent();
  return e ? e->TryGet<World>() : nullptr;
}

void World::Shutdown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  ops_.clear();
  auto destroyAll = [this](bool includePrototypes) {
    for (int pass = 0; pass < 16; ++pass) {
      std::vector<SceneRecord*> scenes(open_.begin(), open_.end());
      for (auto& rec : scenes_) {
        const bool isOpen = std::find(open_.begin(), open_.end(), rec.get()) != open_.end();
        if (!isOpen && (rec.get() != prototypes_ || includePrototypes)) scenes.push_back(rec.get());
      }
      bool any = false;
      for (auto* rec : scenes) {
        if (rec->roots.empty()) continue;
        any = true;
        DestroyRoots(*rec);
      }
      if (!any) return;
    }
  };
  destroyAll(false);
  destroyAll(true);
  // Callbacks that keep making objects get no more callbacks.
  silent_ = true;
  destroyAll(true);
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto state = routines_[i];
    StopRoutine(*state);
  }
  routines_.clear();
  invokes_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
  batchObjects_.clear();
  batchWake_.clear();
  updates_.clear();
  updateKeys_.clear();
  updatesPending_.clear();
  FlushGraveyard(true);
  sceneLoaded_.Clear();
  sceneUnloaded_.Clear();
  activeSceneChanged_.Clear();
  for (auto& h : hooks_) h.clear();
  prefabs_.clear();
  injector_ = nullptr;
}

// --- objects ----------------------------------------------------------------------------
void World::Register(Object& object) {
  object.handle_ = detail::AcquireSlot(&object);
  object.serial_ = ++g_serial;
}

SceneRecord* World::CreateTarget() { return targets_.empty() ? active_ : targets_.back(); }

GameObject& World::CreateObject(std::string name, Transform* parent, SceneRecord* scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& go = *owned;
  Register(go);
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = &go;
  Register(*transform);
  go.transform_ = transform.get();
  go.components_.push_back(std::move(transform));
  if (parent && parent->IsAlive() && !parent->gameObject().destroying_) {
    GameObject& p = parent->gameObject();
    go.parent_ = &p;
    go.scene_ = p.scene_;
    p.children_.push_back(std::move(owned));
  } else {
    SceneRecord* target = scene ? scene : CreateTarget();
    go.scene_ = target;
    target->roots.push_back(std::move(owned));
  }
  go.activeInHierarchy_ = go.activeSelf_ && (go.parent_ ? go.parent_->activeInHierarchy_ : go.scene_->live);
  if (batchDepth_ > 0) batchObjects_.push_back(go.handle_);
  return go;
}

void World::OnComponentAdded(Component& component) {
  updatesPending_.push_back(&component);
  GameObject& go = component.gameObject();
  if (go.activeInHierarchy_ && !go.destroying_) Activate({Pending{&component, component.handle_}});
}

void World::SwapTransform(GameObject& object, std::unique_ptr<Transform> transform, bool copyPose) {
  Transform& t = *transform;
  t.gameObject_ = &object;
  t.isTransform_ = true;
  t.executionOrder_ = 0;
  if (copyPose && object.transform_) t.CopyPoseFrom(*object.transform_);
  Register(t);
  if (object.components_.empty()) {
    object.components_.push_back(std::move(transform));
  } else {
    std::unique_ptr<Component> old = std::move(object.components_[0]);
    object.components_[0] = std::move(transform);
    old->dying_ = true;
    old->destroyCalled_ = true;
    detail::ReleaseSlot(old->handle_);
    deadComponents_.push_back(std::move(old));
  }
  object.transform_ = &t;
}

void World::Activate(std::vector<Pending> list) {
  if (batchDepth_ > 0) {
    for (auto& p : list) {
      if (p.handle.Alive() && !p.component->wakeQueued_) {
        p.component->wakeQueued_ = true;
        batchWake_.push_back(p);
      }
    }
    return;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const Pending& p) { return !p.handle.Alive(); }), list.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const Pending& a, const Pending& b) { return KeyLess(a.component, b.component); });
  for (auto& p : list) {
    if (!p.handle.Alive()) continue;
    Component& c = *p.component;
    if (c.isTransform_ || c.dying_ || c.destroyCalled_) continue;
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy_ || go.destroying_) continue;
    if (!c.awake_) {
      c.awake_ = true;
      Call(c, "Awake", [&c] { c.Awake(); });
      if (!p.handle.Alive() || c.dying_ || !go.activeInHierarchy_) continue;
    }
    if (c.enabled_ && !c.enabledState_) {
      c.enabledState_ = true;
      QueueStart(c);
      Call(c, "OnEnable", [&c] { c.OnEnable(); });
    }
  }
}

void World::EnableComponent(Component& component) {
  GameObject& go = component.gameObject();
  if (go.activeInHierarchy_ && !go.destroying_) Activate({Pending{&component, component.handle_}});
}

void World::DisableComponent(Component& component) {
  if (!component.enabledState_) return;
  component.enabledState_ = false;
  Call(component, "OnDisable", [&component] { component.OnDisable(); });
}

void World::RefreshActive(GameObject& root) {
  std::vector<GameObject*> turnedOn, turnedOff;
  const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : (root.scene_ && root.scene_->live);
  // Flags first, for the whole subtree, so callbacks see the final state.
  std::vector<std::pair<GameObject*, bool>> stack{{&root, parentActive}};
  while (!stack.empty()) {
    auto [o, parentOn] = stack.back();
    stack.pop_back();
    const bool now = o->activeSelf_ && parentOn && !o->destroying_;
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    (now ? turnedOn : turnedOff).push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back({it->get(), now});
  }
  if (!turnedOff.empty()) Deactivated(turnedOff);
  if (!turnedOn.empty()) {
    std::vector<Pending> list;
    for (auto* o : turnedOn) {
      for (auto& c : o->components_) {
        if (!c->isTransform_) list.push_back({c.get(), c->handle_});
      }
    }
    Activate(std::move(list));
  }
}

void World::Deactivated(const std::vector<GameObject*>& objects) {
  std::vector<Pending> list;
  for (auto* o : objects) {
    for (auto& c : o->components_) {
      if (!c->isTransform_) list.push_back({c.get(), c->handle_});
    }
  }
  for (auto& p : list) {
    if (!p.handle.Alive()) continue;
    Component& c = *p.component;
    if (c.enabledState_ && !c.gameObject().activeInHierarchy_) DisableComponent(c);
  }
  for (auto& p : list) {
    if (p.handle.Alive() && p.component->routineCount_ > 0 && !p.component->gameObject().activeInHierarchy_) {
      StopRoutinesOf(*p.component);
    }
  }
}

void World::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back({&component, component.handle_});
}

void World::RunStarts(bool untilEmpty) {
  for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    batch.erase(std::remove_if(batch.begin(), batch.end(), [](const Pending& p) { return !p.handle.Alive(); }),
                batch.end());
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Pending& a, const Pending& b) { return KeyLess(a.component, b.component); });
    for (auto& p : batch) {
      if (!p.handle.Alive()) continue;
      Component& c = *p.component;
      c.startQueued_ = false;
      if (c.enabledState_ && !c.started_ && !c.dying_) {
        c.started_ = true;
        Call(c, "Start", [&c] { c.Start(); });
      }
    }
    if (!untilEmpty) break;
  }
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  auto objects = std::move(batchObjects_);
  batchObjects_.clear();
  auto wake = std::move(batchWake_);
  batchWake_.clear();
  for (auto& p : wake) {
    if (p.handle.Alive()) p.component->wakeQueued_ = false;
  }
  if (injector_) {
    for (auto& h : objects) {
      if (!h.Alive()) continue;
      auto* go = static_cast<GameObject*>(detail::g_objects.slots[h.index].object);
      ++depth_;
      try {
        injector_(*go);
      } catch (...) {
        engine_.ReportUnhandled(std::current_exception(), "injection of '" + go->name() + "'");
      }
      --depth_;
    }
  }
  Activate(std::move(wake));
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : object.scene_->roots;
}

void World::SetScene(GameObject& object, SceneRecord* scene) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree, [](GameObject& o) -> auto& { return o.children_; });
  for (auto* o : tree) o->scene_ = scene;
  RefreshActive(object);
}

void World::Reparent(GameObject& object, GameObject* parent, int siblingIndex) {
  auto& from = SiblingsOf(object);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == from.end()) return;
  auto owned = std::move(*it);
  from.erase(it);
  SceneRecord* scene = parent ? parent->scene_ : object.scene_;
  auto& to = parent ? parent->children_ : scene->roots;
  object.parent_ = parent;
  if (siblingIndex < 0 || siblingIndex > static_cast<int>(to.size())) {
    to.push_back(std::move(owned));
  } else {
    to.insert(to.begin() + siblingIndex, std::move(owned));
  }
  if (scene != object.scene_) {
    SetScene(object, scene);
  } else {
    RefreshActive(object);
  }
}

// --- destroy ------------------------------------------------------------------------------
void World::QueueDestroy(Object& object, float seconds) {
  const auto us = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds > 0 ? seconds : 0.0f) * 1e6));
  destroyQueue_.push_back({&object, object.handle_, engine_.GetClock().frameCount, us, 0});
}

void World::ProcessDestroys() {
  const auto& clock = engine_.GetClock();
  // Zero-delay destroys queued by destroy callbacks run in this same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    DestroyEntry e = destroyQueue_[i];
    if (!e.handle.Alive()) continue;
    if (e.durationUs > 0) {
      if (clock.frameCount <= e.startFrame) continue;
      destroyQueue_[i].elapsedUs += clock.deltaUs;
      if (destroyQueue_[i].elapsedUs < e.durationUs) continue;
    }
    destroyQueue_[i].handle = {};
    DestroyNow(*e.object);
  }
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [](const DestroyEntry& e) { return !e.handle.Alive(); }),
                      destroyQueue_.end());
  FlushGraveyard();
}

void World::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  }
}

void World::DestroyObjectNow(GameObject& object) {
  if (object.destroying_ || !object.IsAlive()) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree, [](GameObject& o) -> auto& { return o.children_; });
  std::vector<Pending> list;
  for (auto* o : tree) {
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      c->dying_ = true;
      if (!c->isTransform_) list.push_back({c.get(), c->handle_});
    }
  }
  // Disable, then destroy callbacks, parents before children.
  for (auto& p : list) {
    if (p.handle.Alive()) DisableComponent(*p.component);
  }
  for (auto& p : list) {
    if (!p.handle.Alive()) continue;
    if (p.component->routineCount_ > 0) StopRoutinesOf(*p.component);
    if (p.component->invokeCount_ > 0) CancelInvokesOf(*p.component);
  }
  for (auto& p : list) {
    if (!p.handle.Alive() || p.component->destroyCalled_) continue;
    Component& c = *p.component;
    c.destroyCalled_ = true;
    if (c.awake_) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    if (p.handle.Alive() && c.destroySource_) Call(c, "destroy token", [&c] { c.destroySource_->Cancel(); });
  }
  if (!object.IsAlive()) return;
  // A whole scene being cleared sweeps its destroyed roots in one pass (see DestroyRoots).
  if (object.parent_ || object.scene_ != bulkScene_) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.rend()) {
      deadObjects_.push_back(std::move(*it));
      siblings.erase(std::next(it).base());
    }
  }
  // Whatever is in the subtree now (callbacks may have added to it) goes with it.
  tree.clear();
  CollectTree(object, tree, [](GameObject& o) -> auto& { return o.children_; });
  for (auto* o : tree) {
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      c->dying_ = true;
      c->enabledState_ = false;
      if (!c->destroyCalled_) {
        c->destroyCalled_ = true;
        if (c->destroySource_ && !silent_) {
          try {
            c->destroySource_->Cancel();
          } catch (...) {
            engine_.ReportUnhandled(std::current_exception(), "destroy token");
          }
        }
      }
      if (c->routineCount_ > 0) StopRoutinesOf(*c);
      if (c->invokeCount_ > 0) CancelInvokesOf(*c);
      Release(*c);
    }
    detail::ReleaseSlot(o->handle_);
  }
}

void World::DestroyComponentNow(Component& component) {
  if (component.isTransform_) {
    Debug::LogError("Can't destroy the Transform of '" + component.name() + "'; destroy the object instead.");
    return;
  }
  if (component.dying_ || !component.IsAlive()) return;
  component.dying_ = true;
  const ObjectHandle handle = component.handle_;
  DisableComponent(component);
  if (!handle.Alive()) return;
  if (component.routineCount_ > 0) StopRoutinesOf(component);
  if (component.invokeCount_ > 0) CancelInvokesOf(component);
  if (!component.destroyCalled_) {
    component.destroyCalled_ = true;
    if (component.awake_) Call(component, "OnDestroy", [&component] { component.OnDestroy(); });
    if (handle.Alive() && component.destroySource_) {
      Call(component, "destroy token", [&component] { component.destroySource_->Cancel(); });
    }
  }
  if (!handle.Alive()) return;
  auto& comps = component.gameObject().components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != comps.end()) {
    deadComponents_.push_back(std::move(*it));
    comps.erase(it);
  }
  Release(component);
}

void World::Release(Component& component) {
  if (!component.isTransform_) RemoveFromUpdates(component);
  detail::ReleaseSlot(component.handle_);
}

void World::FlushGraveyard(bool force) {
  if (depth_ > 0 && !force) return;
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
  }
}

// --- update list -----------------------------------------------------------------------------
void World::MergeUpdates() {
  auto keyOf = [](const Component* c) { return std::pair<int, std::int64_t>{c->executionOrder(), c->GetInstanceID()}; };
  auto compact = [this] {
    std::size_t out = 0;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
      if (!updates_[i]) continue;
      updates_[out] = updates_[i];
      updateKeys_[out] = updateKeys_[i];
      ++out;
    }
    updates_.resize(out);
    updateKeys_.resize(out);
    updateNulls_ = 0;
  };
  if (!updatesPending_.empty()) {
    std::vector<Component*> pending = std::move(updatesPending_);
    updatesPending_.clear();
    std::sort(pending.begin(), pending.end(), KeyLess);
    if (!updateKeys_.empty() && !(updateKeys_.back() < keyOf(pending.front()))) {
      // Out of order (a class with an earlier execution order): merge.
      compact();
      std::vector<Component*> merged;
      merged.reserve(updates_.size() + pending.size());
      std::merge(updates_.begin(), updates_.end(), pending.begin(), pending.end(), std::back_inserter(merged), KeyLess);
      updates_ = std::move(merged);
      updateKeys_.clear();
      for (auto* c : updates_) updateKeys_.push_back(keyOf(c));
    } else {
      for (auto* c : pending) {
        updates_.push_back(c);
        updateKeys_.push_back(keyOf(c));
      }
    }
  }
  if (updateNulls_ > 64 && updateNulls_ * 4 > updates_.size()) compact();
}

void World::RemoveFromUpdates(Component& component) {
  auto pit = std::find(updatesPending_.begin(), updatesPending_.end(), &component);
  if (pit != updatesPending_.end()) {
    updatesPending_.erase(pit);
    return;
  }
  const std::pair<int, std::int64_t> key{component.executionOrder(), component.GetInstanceID()};
  auto it = std::lower_bound(updateKeys_.begin(), updateKeys_.end(), key);
  if (it == updateKeys_.end() || *it != key) return;
  auto& slot = updates_[static_cast<std::size_t>(it - updateKeys_.begin())];
  if (slot == &component) {
    slot = nullptr;
    ++updateNulls_;
  }
}

template <class Fn>
void World::Dispatch(const char* what, Fn&& fn) {
  MergeUpdates();
  ++depth_;
  const std::size_t n = updates_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    if (!c || !c->started_ || !c->enabledState_) continue;
    try {
      fn(*c);
    } catch (...) {
      ReportCallback(*c, what);
    }
  }
  --depth_;
  FlushGraveyard();
}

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

void World::ReportCallback(const Component& component, const char* what) {
  // The component may have destroyed itself; its memory lives until the stage ends.
  engine_.ReportUnhandled(std::current_exception(),
                          std::string(what) + " of " + TypeName(typeid(component)) + " on '" + component.name() + "'");
}

// --- routines and delayed calls ---------------------------------------------------------------
void World::ResumeRoutine(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> handle) {
  auto keep = state;
  keep->waiting = false;
  keep->running = true;
  ++depth_;
  handle.resume();
  --depth_;
  keep->running = false;
  if (keep->finished || keep->stopped) EndRoutine(*keep);
}

void World::EndRoutine(RoutineState& state) {
  if (!state.root) return;
  std::exception_ptr error = state.finished && !state.stopped ? state.root.promise().error : nullptr;
  if (state.owner) {
    --state.owner->routineCount_;
    state.owner = nullptr;
  }
  auto root = std::exchange(state.root, {});
  state.leaf = {};
  state.waiting = false;
  state.stopped = true;
  ++depth_;
  root.destroy();
  --depth_;
  if (error) engine_.ReportUnhandled(error, "routine");
}

void World::StopRoutine(RoutineState& state) {
  if (!state.root || state.stopped) return;
  state.stopped = true;
  state.waiting = false;
  if (state.owner) {
    --state.owner->routineCount_;
    state.owner = nullptr;
  }
  // From inside itself: it ends when it next suspends, in ResumeRoutine.
  if (!state.running) EndRoutine(state);
}

void World::StopRoutinesOf(Component& owner) {
  for (std::size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    auto state = routines_[i];
    if (state->owner == &owner) StopRoutine(*state);
  }
}

void World::CancelInvokesOf(Component& owner) {
  for (auto& call : invokes_) {
    if (call.owner == &owner && !call.done) {
      call.done = true;
      call.fn = nullptr;
    }
  }
  owner.invokeCount_ = 0;
}

void World::RunRoutines() {
  const auto& clock = engine_.GetClock();
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto state = routines_[i];
    if (!state->root || !state->waiting || state->running || state->stopped) continue;
    const auto kind = state->wait.kind;
    if (kind == detail::RoutineWaitKind::EndOfFrame || clock.frameCount <= state->startFrame) continue;
    bool resume = false;
    switch (kind) {
      case detail::RoutineWaitKind::NextFrame:
        resume = true;
        break;
      case detail::RoutineWaitKind::Scaled:
        state->elapsedUs += clock.deltaUs;
        resume = state->elapsedUs >= state->wait.durationUs;
        break;
      case detail::RoutineWaitKind::Unscaled:
        state->elapsedUs += clock.unscaledDeltaUs;
        resume = state->elapsedUs >= state->wait.durationUs;
        break;
      case detail::RoutineWaitKind::Until:
      case detail::RoutineWaitKind::While: {
        ++depth_;
        try {
          const bool holds = state->wait.predicate();
          resume = kind == detail::RoutineWaitKind::Until ? holds : !holds;
        } catch (...) {
          engine_.ReportUnhandled(std::current_exception(), "routine wait");
          StopRoutine(*state);
        }
        --depth_;
        break;
      }
      case detail::RoutineWaitKind::EndOfFrame:
        break;
    }
    if (resume && state->root && !state->stopped && state->waiting) ResumeRoutine(state, state->leaf);
  }
  const std::size_t m = invokes_.size();
  for (std::size_t i = 0; i < m; ++i) {
    if (invokes_[i].done || clock.frameCount <= invokes_[i].startFrame) continue;
    invokes_[i].elapsedUs += clock.deltaUs;
    if (invokes_[i].elapsedUs < invokes_[i].durationUs) continue;
    invokes_[i].done = true;
    auto fn = std::move(invokes_[i].fn);
    Behaviour* owner = invokes_[i].owner;
    --owner->invokeCount_;
    Call(*owner, "delayed call", fn);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const DelayedCall& c) { return c.done; }),
                 invokes_.end());
  CompactRoutines();
  FlushGraveyard();
}

void World::RunEndOfFrame() {
  const auto frame = engine_.GetClock().frameCount;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto state = routines_[i];
    if (!state->root || !state->waiting || state->running || state->stopped) continue;
    if (state->wait.kind != detail::RoutineWaitKind::EndOfFrame || state->endOfFrame > frame) continue;
    ResumeRoutine(state, state->leaf);
  }
  CompactRoutines();
  FlushGraveyard();
}

void World::CompactRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->root; }),
                  routines_.end());
}

// --- scenes --------------------------------------------------------------------------------
SceneRecord* World::NewScene(std::string name, std::string path, int buildIndex) {
  auto rec = std::make_unique<SceneRecord>();
  rec->handle = static_cast<int>(scenes_.size()) + 1;
  rec->name = std::move(name);
  rec->path = std::move(path);
  rec->buildIndex = buildIndex;
  scenes_.push_back(std::move(rec));
  return scenes_.back().get();
}

SceneRecord* World::Record(int handle) const {
  if (handle < 1 || handle > static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[static_cast<std::size_t>(handle - 1)].get();
}

SceneRecord* World::Survivor() {
  if (!survivor_) {
    survivor_ = NewScene("DontDestroyOnLoad", "", -1);
    survivor_->loaded = true;
    survivor_->survivor = true;
    open_.push_back(survivor_);
  }
  return survivor_;
}

int World::FindBuildIndex(std::string_view nameOrPath) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].path == nameOrPath) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

AsyncOperationPtr World::QueueLoad(int buildIndex, LoadSceneMode mode, bool async) {
  const auto& entry = build_[static_cast<std::size_t>(buildIndex)];
  SceneOp op{false, buildIndex, 0, mode, async ? entry.frames : 1, 0, engine_.GetClock().frameCount,
             async ? std::make_shared<AsyncOperation>() : nullptr, false};
  ops_.push_back(op);
  return op.op;
}

AsyncOperationPtr World::QueueUnload(SceneRecord* scene) {
  if (!scene || !scene->loaded || scene->survivor || !scene->live) {
    Debug::LogError("Scene couldn't be unloaded because it is not loaded.");
    return nullptr;
  }
  if (LoadedSceneCount() <= 1) {
    Debug::LogError("Unloading the last loaded scene '" + scene->name + "' is not supported.");
    return nullptr;
  }
  SceneOp op{true, -1, scene->handle, LoadSceneMode::Additive, 1, 0, engine_.GetClock().frameCount,
             std::make_shared<AsyncOperation>(), false};
  ops_.push_back(op);
  return op.op;
}

void World::ProcessSceneChanges() {
  const auto frame = engine_.GetClock().frameCount;
  const std::size_t n = ops_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (ops_[i].done || frame <= ops_[i].startFrame) continue;
    ++ops_[i].counted;
    const SceneOp op = ops_[i];
    if (op.counted < op.frames) {
      if (op.op) op.op->progress_ = static_cast<float>(op.counted) / static_cast<float>(op.frames);
      continue;
    }
    ops_[i].done = true;
    if (op.unload) {
      SceneRecord* rec = Record(op.sceneHandle);
      if (rec && rec->loaded) {
        if (LoadedSceneCount() <= 1) {
          Debug::LogError("Unloading the last loaded scene '" + rec->name + "' is not supported.");
        } else {
          UnloadNow(*rec, false);
        }
      }
    } else {
      LoadNow(op.buildIndex, op.mode);
    }
    if (op.op) {
      op.op->progress_ = 1.0f;
      op.op->done_ = true;
      ++depth_;
      try {
        op.op->completed.Invoke();
      } catch (...) {
        engine_.ReportUnhandled(std::current_exception(), "scene operation completed");
      }
      --depth_;
    }
  }
  ops_.erase(std::remove_if(ops_.begin(), ops_.end(), [](const SceneOp& o) { return o.done; }), ops_.end());
  FlushGraveyard();
}

void World::LoadNow(int buildIndex, LoadSceneMode mode) {
  const BuildEntry entry = build_[static_cast<std::size_t>(buildIndex)];
  if (mode == LoadSceneMode::Single) {
    std::vector<SceneRecord*> old;
    for (auto* rec : open_) {
      if (!rec->survivor && rec->loaded) old.push_back(rec);
    }
    for (auto* rec : old) UnloadNow(*rec, true);
  }
  SceneRecord* rec = NewScene(entry.name, entry.path, buildIndex);
  rec->loaded = true;
  open_.push_back(rec);
  if (mode == LoadSceneMode::Single || !active_ || !active_->loaded) SetActiveInternal(rec);
  BeginBatch();
  targets_.push_back(rec);
  if (entry.builder) {
    ++depth_;
    try {
      entry.builder(Scene(rec->handle));
    } catch (...) {
      engine_.ReportUnhandled(std::current_exception(), "building scene '" + entry.path + "'");
    }
    --depth_;
  }
  targets_.pop_back();
  EndBatch();
  ++depth_;
  try {
    sceneLoaded_.Invoke(Scene(rec->handle), mode);
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "sceneLoaded");
  }
  --depth_;
}

void World::DestroyRoots(SceneRecord& scene) {
  auto* previous = std::exchange(bulkScene_, &scene);
  std::vector<ObjectHandle> roots;
  for (auto& r : scene.roots) roots.push_back(r->handle_);
  for (auto& h : roots) {
    if (h.Alive()) DestroyObjectNow(*static_cast<GameObject*>(detail::g_objects.slots[h.index].object));
  }
  bulkScene_ = previous;
  auto& v = scene.roots;
  for (auto& r : v) {
    if (r->destroying_) deadObjects_.push_back(std::move(r));
  }
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

void World::UnloadNow(SceneRecord& scene, bool forSingle) {
  // Destroy callbacks may make new objects here; a few passes catch them.
  for (int pass = 0; pass < 8 && !scene.roots.empty(); ++pass) DestroyRoots(scene);
  scene.loaded = false;
  open_.erase(std::remove(open_.begin(), open_.end(), &scene), open_.end());
  if (!forSingle && active_ == &scene) {
    for (auto* rec : open_) {
      if (!rec->survivor && rec->loaded) {
        SetActiveInternal(rec);
        break;
      }
    }
  }
  if (scene.placeholder) return;  // nobody loaded it, nobody hears of it going
  ++depth_;
  try {
    sceneUnloaded_.Invoke(Scene(scene.handle));
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "sceneUnloaded");
  }
  --depth_;
}

void World::SetActiveInternal(SceneRecord* scene) {
  if (active_ == scene) return;
  SceneRecord* previous = active_;
  active_ = scene;
  ++depth_;
  try {
    activeSceneChanged_.Invoke(previous ? Scene(previous->handle) : Scene(), Scene(scene->handle));
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "activeSceneChanged");
  }
  --depth_;
}

int World::LoadedSceneCount() const {
  int count = 0;
  for (auto* rec : open_) count += (!rec->survivor && rec->loaded) ? 1 : 0;
  return count;
}

void World::Boot() {
  if (booted_) {
    Debug::LogError("SceneManager::Boot has run already.");
    return;
  }
  booted_ = true;
  auto run = [this](StartupPhase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
      auto hook = hooks[i];
      ++depth_;
      try {
        hook();
      } catch (...) {
        engine_.ReportUnhandled(std::current_exception(), "start-up hook");
      }
      --depth_;
    }
  };
  run(StartupPhase::BeforeSplash);
  run(StartupPhase::BeforeSceneLoad);
  if (build_.empty()) {
    Debug::LogError("No scene in the build list to start with.");
  } else {
    LoadNow(0, LoadSceneMode::Single);
  }
  run(StartupPhase::AfterSceneLoad);
  FlushGraveyard();
}

// --- instantiate -----------------------------------------------------------------------------
GameObject* World::InstantiatePrefab(std::string_view name, Transform* parent) {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Debug::LogError("Prefab '" + std::string(name) + "' is not registered.");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
    Debug::LogError("Prefab '" + std::string(name) + "' can't be placed under a destroyed parent.");
    return nullptr;
  }
  PrefabBuilder builder = it->second;
  BeginBatch();
  GameObject& root = CreateObject(BareName(name), parent, nullptr);
  const ObjectHandle handle = root.handle_;
  targets_.push_back(root.scene_);
  bool ok = true;
  ++depth_;
  try {
    builder(root);
  } catch (...) {
    ok = false;
    engine_.ReportUnhandled(std::current_exception(), "building prefab '" + std::string(name) + "'");
  }
  --depth_;
  targets_.pop_back();
  if (!ok && handle.Alive()) DestroyObjectNow(root);
  EndBatch();
  return handle.Alive() ? &root : nullptr;
}

GameObject* World::Prototype(std::string_view name) {
  auto cached = prototypesByName_.find(name);
  if (cached != prototypesByName_.end() && cached->second.Alive()) {
    return static_cast<GameObject*>(detail::g_objects.slots[cached->second.index].object);
  }
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Debug::LogError("Prefab '" + std::string(name) + "' is not registered.");
    return nullptr;
  }
  PrefabBuilder builder = it->second;
  targets_.push_back(prototypes_);
  GameObject& root = CreateObject(BareName(name), nullptr, prototypes_);
  const ObjectHandle handle = root.handle_;
  ++depth_;
  try {
    builder(root);
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "building prefab '" + std::string(name) + "'");
  }
  --depth_;
  targets_.pop_back();
  if (!handle.Alive()) return nullptr;
  prototypesByName_[std::string(name)] = handle;
  return &root;
}

GameObject* World::InstantiateCopy(const GameObject& original, Transform* parent, const Component* want,
                                   Component** matched) {
  if (!original.IsAlive()) {
    Debug::LogError("Instantiate: the original has been destroyed.");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
    Debug::LogError("Instantiate: can't place '" + original.name() + "' under a destroyed parent.");
    return nullptr;
  }
  BeginBatch();
  std::vector<detail::RefFixup> fixups;
  auto* savedFixups = detail::g_refFixups;
  detail::g_refFixups = &fixups;
  std::unordered_map<std::uint32_t, Object*> copies;
  std::string failure;
  GameObject* root = CopyTree(original, parent, copies, failure);
  detail::g_refFixups = savedFixups;
  if (failure.empty()) {
    for (auto& f : fixups) {
      auto it = copies.find(f.sourceIndex);
      if (it != copies.end()) f.rebind(f.ref, it->second);
    }
  } else {
    Debug::LogError(failure);
    if (root) DestroyObjectNow(*root);
    root = nullptr;
  }
  if (root && want && matched) {
    auto it = copies.find(detail::HandleOf(*want).index);
    *matched = it != copies.end() ? dynamic_cast<Component*>(it->second) : nullptr;
  }
  const ObjectHandle handle = root ? root->handle_ : ObjectHandle{};
  EndBatch();
  return handle.Alive() ? root : nullptr;
}

GameObject* World::CopyTree(const GameObject& source, Transform* parent,
                            std::unordered_map<std::uint32_t, Object*>& copies, std::string& failure) {
  GameObject& copy = CreateObject(source.name_, parent, nullptr);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  copy.activeInHierarchy_ =
      copy.activeSelf_ && (copy.parent_ ? copy.parent_->activeInHierarchy_ : copy.scene_->live);
  copies[source.handle_.index] = &copy;
  std::unique_ptr<Component> transform = source.transform_->Clone();
  if (!dynamic_cast<Transform*>(transform.get())) {
    failure = "Instantiate: the " + TypeName(typeid(*source.transform_)) + " of '" + source.name_ +
              "' cannot be copied (it has no Clone).";
    return &copy;
  }
  SwapTransform(copy, std::unique_ptr<Transform>(static_cast<Transform*>(transform.release())), false);
  copies[source.transform_->handle_.index] = copy.transform_;
  for (std::size_t i = 1; i < source.components_.size(); ++i) {
    const Component& original = *source.components_[i];
    if (original.destroyCalled_) continue;
    std::unique_ptr<Component> clone = original.Clone();
    if (!clone) {
      failure = "Instantiate: " + TypeName(typeid(original)) + " on '" + source.name_ +
                "' cannot be copied (it has no Clone).";
      return &copy;
    }
    Component& added = copy.AddComponentInternal(std::move(clone), original.executionOrder_);
    copies[original.handle_.index] = &added;
  }
  for (const auto& child : source.children_) {
    CopyTree(*child, copy.transform_, copies, failure);
    if (!failure.empty()) break;
  }
  return &copy;
}

// --- find and app events ------------------------------------------------------------------------
namespace detail {
void VisitLoadedComponents(bool includeInactive, const std::function<bool(Component&)>& visit) {
  if (World* world = World::TryCurrent()) world->VisitLoaded(includeInactive, visit);
}
}  // namespace detail

void World::VisitLoaded(bool includeInactive, const std::function<bool(Component&)>& visit) {
  for (auto* rec : open_) {
    if (!rec->loaded) continue;
    for (auto& root : rec->roots) {
      std::vector<GameObject*> stack{root.get()};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (auto& c : o->components_) {
          if (!c->destroyCalled_ && !visit(*c)) return;
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
}

void World::DeliverAppEvent(int kind, bool value) {
  std::vector<Pending> list;
  auto consider = [&list](Component* c) {
    if (c && c->awake_ && !c->dying_ && !c->destroyCalled_ && c->gameObject().activeInHierarchy_) {
      list.push_back({c, c->handle_});
    }
  };
  for (auto* c : updates_) consider(c);
  for (auto* c : updatesPending_) consider(c);
  std::sort(list.begin(), list.end(),
            [](const Pending& a, const Pending& b) { return a.component->GetInstanceID() < b.component->GetInstanceID(); });
  static const char* const names[] = {"OnApplicationPause", "OnApplicationFocus", "OnApplicationQuit"};
  for (auto& p : list) {
    if (!p.handle.Alive()) continue;
    Component& c = *p.component;
    if (c.dying_ || !c.gameObject().activeInHierarchy_) continue;
    Call(c, names[kind], [&c, kind, value] {
      if (kind == 0) {
        c.OnApplicationPause(value);
      } else if (kind == 1) {
        c.OnApplicationFocus(value);
      } else {
        c.OnApplicationQuit();
      }
    });
  }
  FlushGraveyard();
}

}  // namespace engine
