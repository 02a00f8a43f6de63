/*
 * Queues scene loads and unloads and carries them out in ProcessSceneChanges, on a later frame
 * than the request. Unloading takes a record out of open_ but leaves it in scenes_, because its
 * handle is its index there plus one. LoadNow and UnloadNow update the record and the lists before
 * raising their events, so handlers see the new state. Boot is the exception to the queue: it
 * loads the first scene directly, between the start-up hooks.
 */
#include "engine/scene/detail/World.h"

#include <algorithm>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

using detail::ObjectHandle;
using detail::SceneRecord;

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

// Handle 3 maps to index 2; 0, the default handle, and values past the end give null.
SceneRecord* World::Record(int handle) const {
  if (handle < 1 || handle > static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[static_cast<std::size_t>(handle - 1)].get();
}

// Made on first use. The survivor flag keeps it out of single-load unloading, QueueUnload and
// LoadedSceneCount.
SceneRecord* World::Survivor() {
  if (!survivor_) {
    survivor_ = NewScene("DontDestroyOnLoad", "", -1);
    survivor_->loaded = true;
    survivor_->survivor = true;
    open_.push_back(survivor_);
  }
  return survivor_;
}

// Paths are tried over the whole list before names, so a path match at entry 2 beats a name match
// at entry 0. Among equal names the first wins, and -1 means no match.
int World::FindBuildIndex(std::string_view nameOrPath) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].path == nameOrPath) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

// The index must be valid, so a -1 from FindBuildIndex has to be caught first. A non-async load
// still waits for a later frame, but takes one count and returns null.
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
  // Operations queued by callbacks during this walk stay for a later call.
  const std::size_t n = ops_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (ops_[i].done || frame <= ops_[i].startFrame) continue;
    ++ops_[i].counted;
    // A copy, since the callbacks below may queue operations and reallocate ops_.
    const SceneOp op = ops_[i];
    if (op.counted < op.frames) {
      // With frames at 4, progress reads 0.25, 0.5 and 0.75, and the fourth count does the work.
      if (op.op) op.op->progress_ = static_cast<float>(op.counted) / static_cast<float>(op.frames);
      continue;
    }
    ops_[i].done = true;
    if (op.unload) {
      SceneRecord* rec = Record(op.sceneHandle);
      if (rec && rec->loaded) {
        // Tested again because earlier operations may have changed the count: with two scenes
        // open, both unloads can be queued, but the second is refused here.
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
      // Set before the handlers run, so they read a finished operation.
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
    // Gathered first because UnloadNow erases from open_.
    std::vector<SceneRecord*> old;
    for (auto* rec : open_) {
      if (!rec->survivor && rec->loaded) old.push_back(rec);
    }
    for (auto* rec : old) UnloadNow(*rec, true);
  }
  SceneRecord* rec = NewScene(entry.name, entry.path, buildIndex);
  rec->loaded = true;
  open_.push_back(rec);
  // An additive load takes over as active only when no loaded scene holds that place.
  if (mode == LoadSceneMode::Single || !active_ || !active_->loaded) SetActiveInternal(rec);
  BeginBatch();
  targets_.push_back(rec);
  if (entry.builder) {
    ++depth_;
    // Catching here keeps targets_ and the batch balanced. A scene whose builder threw stays
    // loaded with what was built, and sceneLoaded is still raised.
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
  // Handles, not pointers: destroying one root may destroy another, and Alive then skips it.
  std::vector<ObjectHandle> roots;
  for (auto& r : scene.roots) roots.push_back(r->handle_);
  for (auto& h : roots) {
    if (h.Alive()) DestroyObjectNow(detail::ObjectAt<GameObject>(h));
  }
  bulkScene_ = previous;
  auto& v = scene.roots;
  for (auto& r : v) {
    // Moved, not freed, so callbacks still on the stack keep valid memory. Roots that are not
    // being destroyed stay for the next pass.
    if (r->destroying_) deadObjects_.push_back(std::move(r));
  }
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

void World::UnloadNow(SceneRecord& scene, bool forSingle) {
  // Destroy callbacks may make new objects here; a few passes catch them.
  for (int pass = 0; pass < 8 && !scene.roots.empty(); ++pass) DestroyRoots(scene);
  scene.loaded = false;
  open_.erase(std::remove(open_.begin(), open_.end(), &scene), open_.end());
  // For a single load active_ keeps pointing at the old record until LoadNow sets the new one.
  // Otherwise the earliest opened scene still loaded takes over.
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
  // Changed before the event, so a handler asking for the active scene gets the new one.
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
  // Set before any hook runs, so a hook that calls Boot gets the error, not a second start.
  booted_ = true;
  auto run = [this](StartupPhase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
      // A copy, because the hook may register another and reallocate the vector. The size is read
      // each round, so a hook added to this phase still runs.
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
    // Loaded at once, so the AfterSceneLoad hooks find the scene built.
    LoadNow(0, LoadSceneMode::Single);
  }
  run(StartupPhase::AfterSceneLoad);
  FlushGraveyard();
}

}  // namespace engine
