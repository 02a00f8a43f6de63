#include "engine/scene/detail/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

using detail::SceneRecord;

namespace detail {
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
  auto add = [this](FrameStage stage, std::function<void()> fn) {
    stageHandlers_.emplace_back(stage, engine_.AddStageHandler(stage, std::move(fn)));
  };
  add(FrameStage::SceneChanges, [this] { ProcessSceneChanges(); });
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
  components_.Clear();
  fixedUpdates_.Clear();
  updates_.Clear();
  lateUpdates_.Clear();
  FlushGraveyard(true);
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
  for (auto* c : components_.items()) consider(c);
  for (auto* c : components_.pending()) consider(c);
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
