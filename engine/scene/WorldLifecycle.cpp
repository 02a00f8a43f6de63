/*
 * Takes objects and components through creation, Awake, OnEnable, Start, OnDisable and OnDestroy.
 * Callbacks can destroy, move or deactivate anything, so loops run over snapshots of pointer and
 * handle pairs and test the handle before the pointer. Flags are set before the matching callback,
 * which keeps re-entrant calls from repeating it. An open batch holds back waking until its
 * outermost end. Destroyed objects lose their handles at once, but their memory waits in a
 * graveyard until no guarded code is running.
 */
#include "engine/scene/detail/World.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

using detail::ObjectHandle;
using detail::SceneRecord;

namespace {

std::int64_t g_serial = 0;  // creation order across the process; never reused

// Lists the tree with parents before children and siblings in order. The children accessor comes
// from World's methods, so this free function needs no access to the member itself.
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

// --- objects ----------------------------------------------------------------------------
void World::Register(Object& object) {
  // Has to run before anyone copies handle_, since Pending entries and queues rely on it to tell
  // whether the object still exists.
  object.handle_ = detail::AcquireSlot(&object);
  object.serial_ = ++g_serial;
}

// The innermost prefab build decides; outside of one, new roots go to the active scene.
SceneRecord* World::CreateTarget() { return targets_.empty() ? active_ : targets_.back(); }

// Gives the object its Transform as component 0, a position that SwapTransform and CopyTree depend
// on. A parent that is dead or being destroyed is ignored, and the object becomes a root.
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
    // Only the owning pointer moves, so the reference go stays valid.
    p.children_.push_back(std::move(owned));
    // The parent's kept bounds were computed without this child.
    p.transform_->DropBounds();
  } else {
    SceneRecord* target = scene ? scene : CreateTarget();
    go.scene_ = target;
    target->roots.push_back(std::move(owned));
  }
  go.activeInHierarchy_ = go.activeSelf_ && (go.parent_ ? go.parent_->activeInHierarchy_ : go.scene_->live);
  // Remembered for the injector, which EndBatch runs once the tree is complete.
  if (batchDepth_ > 0) batchObjects_.push_back(go.handle_);
  return go;
}

// Registers the component for the stages named in its mask and wakes it if its object is active.
// Otherwise RefreshActive wakes it when the object turns active.
void World::OnComponentAdded(Component& component) {
  components_.Add(component);
  if (component.stages_ & detail::kFixedUpdateStage) fixedUpdates_.Add(component);
  if (component.stages_ & detail::kUpdateStage) updates_.Add(component);
  if (component.stages_ & detail::kLateUpdateStage) lateUpdates_.Add(component);
  GameObject& go = component.gameObject();
  if (go.activeInHierarchy_ && !go.destroying_) Activate({Pending{&component, component.handle_}});
}

void World::SwapTransform(GameObject& object, std::unique_ptr<Transform> transform, bool copyPose) {
  Transform& t = *transform;
  t.gameObject_ = &object;
  t.isTransform_ = true;
  t.executionOrder_ = 0;
  // Must come before the old transform is replaced below, as the pose is read from it.
  if (copyPose && object.transform_) t.CopyPoseFrom(*object.transform_);
  Register(t);
  if (object.components_.empty()) {
    object.components_.push_back(std::move(transform));
  } else {
    // The old transform gets no callbacks. Its slot is released so handles to it go dead at once,
    // while its memory waits in the graveyard because code on the stack may still refer to it.
    std::unique_ptr<Component> old = std::move(object.components_[0]);
    object.components_[0] = std::move(transform);
    old->dying_ = true;
    old->destroyCalled_ = true;
    detail::ReleaseSlot(old->handle_);
    deadComponents_.push_back(std::move(old));
  }
  object.transform_ = &t;
  // The children's rectangles may hang on the new transform's.
  t.DropSubtreeBounds();
}

// Wakes and enables the listed components in execution order. In a batch it only queues them, with
// wakeQueued_ preventing duplicates; EndBatch passes them in again.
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
  // Dead entries go before sorting because the comparison reads the components. The sort is
  // stable, so components of equal order keep the order they were listed in, parents first for a
  // subtree.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Pending& p) { return !p.handle.Alive(); }), list.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const Pending& a, const Pending& b) { return detail::ExecutionOrderLess(a.component, b.component); });
  for (auto& p : list) {
    if (!p.handle.Alive()) continue;
    Component& c = *p.component;
    if (c.isTransform_ || c.dying_ || c.destroyCalled_) continue;
    GameObject& go = c.gameObject();
    if (!go.activeInHierarchy_ || go.destroying_) continue;
    if (!c.awake_) {
      // Set before the call, so an Awake that triggers another Activate isn't entered twice.
      c.awake_ = true;
      Call(c, "Awake", [&c] { c.Awake(); });
      // Awake may have destroyed the component or deactivated its object. In the latter case
      // awake_ stays set, and a later activation goes straight to OnEnable.
      if (!p.handle.Alive() || c.dying_ || !go.activeInHierarchy_) continue;
    }
    // enabled_ is the requested setting, while enabledState_ says whether OnEnable has been issued
    // without a matching OnDisable.
    if (c.enabled_ && !c.enabledState_) {
      c.enabledState_ = true;
      QueueStart(c);
      Call(c, "OnEnable", [&c] { c.OnEnable(); });
    }
  }
}

void World::EnableComponent(Component& component) {
  // On an inactive object nothing happens yet; OnEnable follows when the object becomes active.
  GameObject& go = component.gameObject();
  if (go.activeInHierarchy_ && !go.destroying_) Activate({Pending{&component, component.handle_}});
}

void World::DisableComponent(Component& component) {
  // Pairs OnDisable with an earlier OnEnable. enabled_ is left as it is, so a component disabled
  // only because its object went inactive is enabled again with it.
  if (!component.enabledState_) return;
  component.enabledState_ = false;
  Call(component, "OnDisable", [&component] { component.OnDisable(); });
}

// Recomputes the active flags from root downwards, then runs callbacks for the objects that
// changed.
void World::RefreshActive(GameObject& root) {
  std::vector<GameObject*> turnedOn, turnedOff;
  const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : (root.scene_ && root.scene_->live);
  // Flags first, for the whole subtree, so callbacks see the final state.
  std::vector<std::pair<GameObject*, bool>> stack{{&root, parentActive}};
  while (!stack.empty()) {
    auto [o, parentOn] = stack.back();
    stack.pop_back();
    const bool now = o->activeSelf_ && parentOn && !o->destroying_;
    // A descendant's state depends only on its own flags and its parent's state, so an unchanged
    // object means nothing below it needs a visit. For example, a child with activeSelf_ false
    // stays off when its parent turns on, and its subtree is skipped.
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    (now ? turnedOn : turnedOff).push_back(o);
    ListObject(*o, now);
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

// Disables everything first and stops routines in a second pass, so an OnDisable can still start a
// routine and have it stopped here. Both passes look at activeInHierarchy_ again, because a
// callback may have reactivated the object.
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
  // Start runs once in a component's life, and one entry in the queue is enough even if it is
  // disabled and enabled again before then.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back({&component, component.handle_});
}

void World::RunStarts(bool untilEmpty) {
  int rounds = 0;
  for (; rounds < kMaxStartRounds && !startQueue_.empty(); ++rounds) {
    // Taking the queue out makes this a round: components queued by a Start go into the next one.
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    batch.erase(std::remove_if(batch.begin(), batch.end(), [](const Pending& p) { return !p.handle.Alive(); }),
                batch.end());
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Pending& a, const Pending& b) { return detail::ExecutionOrderLess(a.component, b.component); });
    for (auto& p : batch) {
      if (!p.handle.Alive()) continue;
      Component& c = *p.component;
      // Cleared even if Start is not called now, so a component disabled while waiting can be
      // queued again when it is next enabled.
      c.startQueued_ = false;
      if (c.enabledState_ && !c.started_ && !c.dying_) {
        c.started_ = true;
        Call(c, "Start", [&c] { c.Start(); });
      }
    }
    if (!untilEmpty) return;
  }
  // Leaving the loop below the cap means the queue ran empty. At the cap it may still have run
  // empty in the last round, so only live entries left over are reported, and they stay queued.
  if (rounds < kMaxStartRounds) return;
  const auto waiting = std::count_if(startQueue_.begin(), startQueue_.end(),
                                     [](const Pending& p) { return p.handle.Alive(); });
  if (waiting == 0) return;
  Debug::LogError("Start calls reached the cap of " + std::to_string(kMaxStartRounds) + " rounds in one frame; " +
                  std::to_string(waiting) + " component(s) moved to the next frame.");
}

// Batches nest, so each call needs its own EndBatch.
void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Both lists are taken out first, so a batch opened by an injector or a callback below starts
  // with empty ones.
  auto objects = std::move(batchObjects_);
  batchObjects_.clear();
  auto wake = std::move(batchWake_);
  batchWake_.clear();
  for (auto& p : wake) {
    if (p.handle.Alive()) p.component->wakeQueued_ = false;
  }
  // Injection precedes waking, so Awake can already use what was injected. Objects are handled in
  // creation order, and one that throws is reported without stopping the rest.
  if (injector_) {
    for (auto& h : objects) {
      if (!h.Alive()) continue;
      auto* go = &detail::ObjectAt<GameObject>(h);
      // Holds back FlushGraveyard, so go can still be named in the error report if the injector
      // destroyed it.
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
  HierarchyChanged();
  std::vector<GameObject*> tree;
  CollectTree(object, tree, [](GameObject& o) -> auto& { return o.children_; });
  for (auto* o : tree) o->scene_ = scene;
  // The new scene may differ in being live: moving an object from the prototypes to a live scene
  // wakes it, and the reverse disables it.
  RefreshActive(object);
}

// Moves ownership between sibling lists without touching the pose. The parent must not be the
// object itself or lie below it; SetParent refuses such requests. A negative or too large index
// appends.
void World::Reparent(GameObject& object, GameObject* parent, int siblingIndex) {
  auto& from = SiblingsOf(object);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == from.end()) return;
  auto owned = std::move(*it);
  from.erase(it);
  HierarchyChanged();
  SceneRecord* scene = parent ? parent->scene_ : object.scene_;
  auto& to = parent ? parent->children_ : scene->roots;
  object.parent_ = parent;
  if (siblingIndex < 0 || siblingIndex > static_cast<int>(to.size())) {
    to.push_back(std::move(owned));
  } else {
    // The index counts siblings after removal: moving A to 2 within A, B, C first leaves B, C,
    // then gives B, C, A.
    to.insert(to.begin() + siblingIndex, std::move(owned));
  }
  // Rectangles under it may hang on the new parent's.
  object.transform_->DropSubtreeBounds();
  // SetScene refreshes the active state itself, so each branch does it once.
  if (scene != object.scene_) {
    SetScene(object, scene);
  } else {
    RefreshActive(object);
  }
}

// --- destroy ------------------------------------------------------------------------------
void World::QueueDestroy(Object& object, float seconds) {
  // Stored in whole microseconds, so 0.25 becomes 250000. Zero, negative and NaN delays all become
  // 0, because NaN > 0 is false.
  const auto us = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds > 0 ? seconds : 0.0f) * 1e6));
  destroyQueue_.push_back({&object, object.handle_, engine_.GetClock().frameCount, us, 0});
}

void World::ProcessDestroys() {
  const auto& clock = engine_.GetClock();
  // Zero-delay destroys queued by destroy callbacks run in this same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // Copied because a destroy callback may queue more entries and reallocate the vector.
    DestroyEntry e = destroyQueue_[i];
    if (!e.handle.Alive()) continue;
    if (e.durationUs > 0) {
      // The frame of the request doesn't count. With a delay of 0.25 s asked for in frame 10 and
      // 100 ms per frame, the sum is 100000, 200000 and 300000 in frames 11 to 13, so the object
      // goes in frame 13.
      if (clock.frameCount <= e.startFrame) continue;
      destroyQueue_[i].elapsedUs += clock.deltaUs;
      if (destroyQueue_[i].elapsedUs < e.durationUs) continue;
    }
    // Marks the entry as done, so the sweep after the loop drops it. That sweep also drops entries
    // whose object was destroyed some other way.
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

// Marks the whole subtree first, then runs callbacks, detaches the object and finally releases
// handles. Marking first makes nested destroy calls on the subtree return at once and hides it
// from searches.
void World::DestroyObjectNow(GameObject& object) {
  if (object.destroying_ || !object.IsAlive()) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree, [](GameObject& o) -> auto& { return o.children_; });
  std::vector<Pending> list;
  for (auto* o : tree) {
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
    ListObject(*o, false);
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
    // OnDestroy goes only to components that had their Awake. The token is cancelled either way,
    // after a fresh handle check.
    if (c.awake_) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    if (p.handle.Alive() && c.destroySource_) Call(c, "destroy token", [&c] { c.destroySource_->Cancel(); });
  }
  if (!object.IsAlive()) return;
  // A whole scene being cleared sweeps its destroyed roots in one pass (see DestroyRoots).
  if (object.parent_ || object.scene_ != bulkScene_) {
    auto& siblings = SiblingsOf(object);
    // Searches from the back. For a reverse iterator it, std::next(it).base() is the forward
    // iterator to the same element, which erase needs.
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
      // Components added by the callbacks above get no OnDisable or OnDestroy, only their token
      // cancelled, and not even that once Shutdown has set silent_.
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
  // The rest of the code counts on a transform at index 0 of each object.
  if (component.isTransform_) {
    Debug::LogError("Can't destroy the Transform of '" + component.name() + "'; destroy the object instead.");
    return;
  }
  if (component.dying_ || !component.IsAlive()) return;
  component.dying_ = true;
  // A local copy, because OnDisable or OnDestroy may destroy the whole object and the component
  // can't be asked afterwards.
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
    // Ownership passes to the graveyard, so the component is still there for Release below and for
    // any caller on the stack.
    deadComponents_.push_back(std::move(*it));
    comps.erase(it);
  }
  Release(component);
}

void World::Release(Component& component) {
  // Lists and update registries must drop the pointer before the memory can go. Transforms were
  // never added to the updates, so that step is skipped for them.
  Unlist(component);
  if (!component.isTransform_) RemoveFromUpdates(component);
  detail::ReleaseSlot(component.handle_);
}

void World::FlushGraveyard(bool force) {
  // depth_ is raised around builders and injectors, which may still be using an object they have
  // just destroyed.
  if (depth_ > 0 && !force) return;
  // The vectors are moved to locals and freed at the end of each turn. Destructors may add new
  // entries, which go into the emptied members and are picked up by the next turn.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
  }
}

}  // namespace engine
