/*
 * Ties the world to the engine's frame stages, forwards pause, focus and quit to components, tears
 * everything down, and answers searches for loaded components. Searches either walk the open
 * scenes depth first or read per-type lists kept up to date by List and Unlist. The lists may hold
 * components of scenes that are not loaded, so Findable filters them at query time. Version
 * counters tell when a list's sorted order must be rebuilt. Callbacks may destroy other
 * components, so event delivery works on a snapshot and checks handles.
 */
#include "engine/scene/detail/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

using detail::SceneRecord;

namespace detail {
// Falls back to the raw name when demangling fails. __cxa_demangle returns a malloc'ed buffer,
// hence free rather than delete; after a failure it is null, which free accepts.
std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return out;
}
}  // namespace detail

// --- facility ----------------------------------------------------------------------------
World::World(Engine& engine) : engine_(engine) {
  // Keeps each handler's stage and id, because the destructor needs both to remove it.
  auto add = [this](FrameStage stage, std::function<void()> fn) {
    stageHandlers_.emplace_back(stage, engine_.AddStageHandler(stage, std::move(fn)));
  };
  add(FrameStage::SceneChanges, [this] { ProcessSceneChanges(); });
  // Runs a single round: a Start queued by another Start waits for the LateStart stage, which
  // repeats rounds until the queue is empty or the cap is reached.
  add(FrameStage::Start, [this] {
    RunStarts(false);
    FlushGraveyard();
  });
  add(FrameStage::Fixed, [this] { DispatchFixedUpdate(); });
  add(FrameStage::Update, [this] { DispatchUpdate(); });
  add(FrameStage::Routines, [this] { RunRoutines(); });
  add(FrameStage::LateUpdate, [this] { DispatchLateUpdate(); });
  add(FrameStage::LateStart, [this] {
    RunStarts(true);
    FlushGraveyard();
  });
  add(FrameStage::Destroy, [this] { ProcessDestroys(); });
  add(FrameStage::EndOfFrame, [this] { RunEndOfFrame(); });

  // The numbers 0, 1 and 2 are the event kinds that DeliverAppEvent uses to index its table of
  // callback names.
  pauseSub_ = engine_.PauseChanged += [this](bool paused) { DeliverAppEvent(0, paused); };
  focusSub_ = engine_.FocusChanged += [this](bool focused) { DeliverAppEvent(1, focused); };
  quitSub_ = engine_.Quitting += [this] { DeliverAppEvent(2, false); };

  // The active scene is what CreateTarget falls back to, so one must exist before the first object
  // is made.
  auto* untitled = NewScene("Untitled", "", -1);
  untitled->loaded = true;
  untitled->placeholder = true;
  open_.push_back(untitled);
  active_ = untitled;
  // Not added to open_, so searches skip it, and not live, so objects in it are never active in
  // the hierarchy and get no Awake while they stay there.
  prototypes_ = NewScene("", "", -1);
  prototypes_->live = false;
}

World::~World() {
  Shutdown();
  // The handlers and subscriptions capture this, so they have to go before the members do.
  // Shutdown comes first and does nothing if it has already run.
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
    // Destroy callbacks may create new roots, so passes repeat until one finds no roots, at most
    // 16 times. The scene list is rebuilt for each pass, open scenes first.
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
  // Prototypes outlive the other scenes here, so a callback that still needs one can find it. The
  // second call takes them too, with whatever was created meanwhile.
  destroyAll(false);
  destroyAll(true);
  // Callbacks that keep making objects get no more callbacks.
  silent_ = true;
  destroyAll(true);
  // An index and a copied element keep the loop valid even if routines_ grows while a routine is
  // being stopped.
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
  components_.Clear();
  fixedUpdates_.Clear();
  updates_.Clear();
  lateUpdates_.Clear();
  // Forced, so it frees even when depth_ is above zero. It follows the clearing of the queues and
  // update lists, which hold pointers to the components freed here.
  FlushGraveyard(true);
  for (auto& list : lists_) list = ComponentListState{};
  sceneLoaded_.Clear();
  sceneUnloaded_.Clear();
  activeSceneChanged_.Clear();
  for (auto& h : hooks_) h.clear();
  prefabs_.clear();
  injector_ = nullptr;
}

// --- find and app events ------------------------------------------------------------------------
namespace detail {
void VisitLoadedComponents(bool includeInactive, const std::function<bool(Component&)>& visit) {
  if (World* world = World::TryCurrent()) world->VisitLoaded(includeInactive, visit);
}
}  // namespace detail

// Visits parents before children and siblings in order: with A holding B and C, and B holding D,
// the order is A, B, D, C. A false result from visit ends the whole search. It iterates the live
// vectors, so visit must not add or remove objects or components.
void World::VisitLoaded(bool includeInactive, const std::function<bool(Component&)>& visit) {
  ++sceneScans_;
  for (auto* rec : open_) {
    if (!rec->loaded) continue;
    for (auto& root : rec->roots) {
      std::vector<GameObject*> stack{root.get()};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        ++objectVisits_;
        // Skipping an object here also skips its subtree, since its children are never pushed.
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (auto& c : o->components_) {
          if (!c->destroyCalled_ && !visit(*c)) return;
        }
        // Pushed in reverse so that the first child is popped first.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
}

// --- component lists ----------------------------------------------------------------------------
void World::List(Component& component) {
  // listSlot_ is the position plus one, and 0 means not listed, which makes a second List call a
  // no-op.
  if (component.list_ == detail::ComponentList::None || component.listSlot_ != 0 || component.destroyCalled_) return;
  auto& list = lists_[static_cast<std::size_t>(component.list_)];
  list.members.push_back(&component);
  component.listSlot_ = static_cast<std::uint32_t>(list.members.size());
  ++list.version;
}

// Removes in constant time by moving the last member into the gap. With A, B, C listed, removing A
// puts C in position 0 with listSlot_ 1. The members' order is therefore arbitrary;
// ListedInSearchOrder sorts them.
void World::Unlist(Component& component) {
  if (component.listSlot_ == 0) return;
  auto& list = lists_[static_cast<std::size_t>(component.list_)];
  const std::size_t at = component.listSlot_ - 1;
  Component* last = list.members.back();
  list.members[at] = last;
  last->listSlot_ = static_cast<std::uint32_t>(at + 1);
  list.members.pop_back();
  // Must come after the last member's slot is written: when the component is itself the last, that
  // line has just given it a non-zero slot.
  component.listSlot_ = 0;
  ++list.version;
}

void World::ListObject(GameObject& object, bool on) {
  for (auto& c : object.components_) {
    if (c->list_ == detail::ComponentList::None) continue;
    if (on) {
      List(*c);
    } else {
      Unlist(*c);
    }
  }
}

// Being listed is not enough: the scene may not be loaded, or destruction may have begun.
bool World::Findable(const Component& component) {
  const GameObject& o = component.gameObject();
  return !component.destroyCalled_ && o.activeInHierarchy_ && !o.destroying_ && o.scene_ && o.scene_->loaded;
}

std::vector<GameObject*> World::LoadedRoots() const {
  std::vector<GameObject*> out;
  for (auto* rec : open_) {
    if (!rec->loaded) continue;
    for (auto& root : rec->roots) {
      if (!root->destroying_) out.push_back(root.get());
    }
  }
  return out;
}

std::vector<Component*> World::Listed(detail::ComponentList list) const {
  std::vector<Component*> out;
  for (Component* c : lists_[static_cast<std::size_t>(list)].members) {
    if (Findable(*c)) out.push_back(c);
  }
  return out;
}

// Builds a key whose lexicographic order is the order VisitLoaded would use. Component 2 on the
// first child of the second root in scene 0 gets {0, 2, 1, 0, 2}; component 1 on that root gets
// {0, 2, 0, 1} and sorts earlier, as 0 is below 1 in the third place. Anything not found gets the
// largest value and sorts last.
std::vector<std::size_t> World::SearchKey(const Component& component) const {
  // Per level the sibling index + 1, with the object's own components at 0 between them, so
  // an object sorts before its children as the depth-first search visits them.
  constexpr std::size_t kMissing = ~std::size_t{0};
  auto indexIn = [](const std::vector<std::unique_ptr<GameObject>>& siblings, const GameObject* o) {
    for (std::size_t i = 0; i < siblings.size(); ++i) {
      if (siblings[i].get() == o) return i + 1;
    }
    return kMissing;
  };
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &component.gameObject(); o; o = o->parent_) chain.push_back(o);
  std::vector<std::size_t> key;
  // The three extra places are the scene index, the 0 separator and the component index.
  key.reserve(chain.size() + 3);
  const SceneRecord* scene = chain.back()->scene_;
  const auto at = std::find(open_.begin(), open_.end(), scene);
  key.push_back(at == open_.end() ? kMissing : static_cast<std::size_t>(at - open_.begin()));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* o = *it;
    key.push_back(o->parent_ ? indexIn(o->parent_->children_, o) : (o->scene_ ? indexIn(o->scene_->roots, o) : kMissing));
  }
  key.push_back(0);
  const auto& components = component.gameObject().components_;
  std::size_t index = kMissing;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == &component) index = i;
  }
  key.push_back(index);
  return key;
}

std::vector<Component*> World::ListedInSearchOrder(detail::ComponentList which) {
  auto& list = lists_[static_cast<std::size_t>(which)];
  // Sorting is repeated only when the membership or the hierarchy has changed since the last time.
  if (list.orderedVersion != list.version || list.orderedHierarchy != hierarchyVersion_) {
    std::vector<std::pair<std::vector<std::size_t>, Component*>> keyed;
    keyed.reserve(list.members.size());
    for (Component* c : list.members) keyed.emplace_back(SearchKey(*c), c);
    std::sort(keyed.begin(), keyed.end());
    list.ordered.clear();
    for (auto& [key, c] : keyed) list.ordered.push_back(c);
    list.orderedVersion = list.version;
    list.orderedHierarchy = hierarchyVersion_;
  }
  std::vector<Component*> out;
  out.reserve(list.ordered.size());
  for (Component* c : list.ordered) {
    // Checked on each call, because flags such as destroyCalled_ or the scene's loaded can change
    // without either version moving.
    if (Findable(*c)) out.push_back(c);
  }
  return out;
}

// Disabled components are included: only being awake and active counts. The list is gathered
// first, then each entry is checked again, since an earlier callback may have destroyed or
// deactivated a later one.
void World::DeliverAppEvent(int kind, bool value) {
  std::vector<Pending> list;
  auto consider = [&list](Component* c) {
    if (c && c->awake_ && !c->dying_ && !c->destroyCalled_ && c->gameObject().activeInHierarchy_) {
      list.push_back({c, c->handle_});
    }
  };
  for (auto* c : components_.items()) consider(c);
  for (auto* c : components_.pending()) consider(c);
  std::sort(list.begin(), list.end(),
            [](const Pending& a, const Pending& b) { return a.component->GetInstanceID() < b.component->GetInstanceID(); });
  static const char* const names[] = {"OnApplicationPause", "OnApplicationFocus", "OnApplicationQuit"};
  for (auto& p : list) {
    // The handle must be tested before the pointer is used, as the component may already be freed.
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
