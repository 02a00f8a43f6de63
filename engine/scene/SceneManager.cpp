/*
 * Answers queries on scene handles and passes scene requests to the current World. A Scene stores
 * just an integer, so its queries look the record up anew and fall back to a default when there is
 * no world or no record. Load requests are resolved to a build list index and checked before World
 * queues them, so the scene is not yet there when the call returns. The open-scene functions work
 * directly on World's open_ list, where records that are not loaded and the surviving scene also
 * sit and have to be filtered out.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/detail/World.h"

namespace engine {

// --- Scene ----------------------------------------------------------------------------------
namespace {
// Uses TryCurrent, so a Scene value can still be queried when no world exists; the SceneManager
// functions go through World::Current() instead.
const detail::SceneRecord* Lookup(int handle) {
  World* world = World::TryCurrent();
  return world ? world->Record(handle) : nullptr;
}
// The static string lets name() and path() return a reference that stays valid when there is no
// record to refer to.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Scene::IsValid() const {
  const auto* rec = Lookup(handle_);
  // Finding a record is not enough: one may exist with live unset, and then name() and path()
  // still answer from it while this is false.
  return rec && rec->live;
}
const std::string& Scene::name() const {
  const auto* rec = Lookup(handle_);
  return rec ? rec->name : Empty();
}
const std::string& Scene::path() const {
  const auto* rec = Lookup(handle_);
  return rec ? rec->path : Empty();
}
int Scene::buildIndex() const {
  const auto* rec = Lookup(handle_);
  return rec ? rec->buildIndex : -1;
}
bool Scene::isLoaded() const {
  const auto* rec = Lookup(handle_);
  return rec && rec->loaded;
}
int Scene::rootCount() const {
  const auto* rec = Lookup(handle_);
  if (!rec) return 0;
  // Dead objects can still sit in roots, so they are skipped here by the same test as in
  // GetRootGameObjects; the count equals the size of that list.
  return static_cast<int>(std::count_if(rec->roots.begin(), rec->roots.end(), [](const auto& r) { return r->IsAlive(); }));
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (const auto* rec = Lookup(handle_)) {
    for (auto& r : rec->roots) {
      if (r->IsAlive()) out.push_back(r.get());
    }
  }
  return out;
}

// --- SceneManager -------------------------------------------------------------------------------
namespace {
std::string BareSceneName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last extension goes, and a leading dot is kept as part of the name: "Levels/a.b.c"
  // gives "a.b", and ".x" stays ".x".
  const auto dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}
void NotInBuildList(std::string_view what) {
  Debug::LogError("Scene " + std::string(what) + " couldn't be loaded because it is not in the build list.");
}
}  // namespace

int SceneManager::AddScene(std::string path, SceneBuilder builder) {
  auto& w = World::Current();
  // The bare name has to be taken before path is moved into the build entry below.
  auto name = BareSceneName(path);
  w.build_.push_back({std::move(path), std::move(name), std::move(builder), 1});
  return static_cast<int>(w.build_.size()) - 1;
}

bool SceneManager::SetSceneBuilder(std::string_view nameOrPath, SceneBuilder builder) {
  auto& w = World::Current();
  const int i = w.FindBuildIndex(nameOrPath);
  if (i < 0) return false;
  w.build_[static_cast<std::size_t>(i)].builder = std::move(builder);
  return true;
}

bool SceneManager::SetLoadFrames(std::string_view nameOrPath, int frames) {
  auto& w = World::Current();
  const int i = w.FindBuildIndex(nameOrPath);
  if (i < 0) return false;
  // Anything below 1 is stored as 1, so SetLoadFrames("Level1", 0) behaves like a value of 1.
  w.build_[static_cast<std::size_t>(i)].frames = std::max(1, frames);
  return true;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Current().build_.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
  auto& w = World::Current();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(w.build_.size())) return {};
  return w.build_[static_cast<std::size_t>(buildIndex)].path;
}

int SceneManager::GetBuildIndexByScenePath(std::string_view nameOrPath) {
  return World::Current().FindBuildIndex(nameOrPath);
}

// An index outside the build list is logged inside the Impl call; the returned operation is
// dropped, as a plain load gives the caller nothing to follow.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { (void)LoadSceneAsyncImpl(buildIndex, mode, false); }

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  auto& w = World::Current();
  const int i = w.FindBuildIndex(nameOrPath);
  if (i < 0) return NotInBuildList("'" + std::string(nameOrPath) + "'");
  w.QueueLoad(i, mode, false);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return LoadSceneAsyncImpl(buildIndex, mode, true);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  auto& w = World::Current();
  const int i = w.FindBuildIndex(nameOrPath);
  if (i < 0) {
    NotInBuildList("'" + std::string(nameOrPath) + "'");
    return nullptr;
  }
  return w.QueueLoad(i, mode, true);
}

AsyncOperationPtr SceneManager::LoadSceneAsyncImpl(int buildIndex, LoadSceneMode mode, bool async) {
  auto& w = World::Current();
  // Valid indices run from 0 to size - 1. The check comes before QueueLoad, so it receives an
  // index that is inside build_.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(w.build_.size())) {
    NotInBuildList("with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return w.QueueLoad(buildIndex, mode, async);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
  auto& w = World::Current();
  // Record can give null for a handle it doesn't know; the result is handed on to QueueUnload
  // unchecked.
  return w.QueueUnload(w.Record(scene.handle()));
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
  // When no open scene matches, the lookup yields a default Scene with handle 0, which then takes
  // the same path as any other handle.
  return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
  return UnloadSceneAsync(GetSceneByName(nameOrPath));
}

Scene SceneManager::GetActiveScene() {
  auto& w = World::Current();
  return w.active_ ? Scene(w.active_->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
  auto& w = World::Current();
  auto* rec = w.Record(scene.handle());
  // All four conditions are tested before anything is changed, so a refused call leaves the active
  // scene as it was.
  if (!rec || !rec->loaded || rec->survivor || !rec->live) return false;
  w.SetActiveInternal(rec);
  return true;
}

int SceneManager::sceneCount() { return World::Current().LoadedSceneCount(); }

Scene SceneManager::GetSceneAt(int index) {
  auto& w = World::Current();
  int i = 0;
  for (auto* rec : w.open_) {
    // Skipped records don't use up an index. With open_ holding the surviving scene, A, a scene
    // not yet loaded, and B, index 0 is A and index 1 is B.
    if (rec->survivor || !rec->loaded) continue;
    if (i++ == index) return Scene(rec->handle);
  }
  // Reached for an index past the end and for a negative one, since i starts at 0 and only grows.
  throw ArgumentOutOfRangeException("index", std::to_string(index), "Scene index out of range.");
}

Scene SceneManager::GetSceneByName(std::string_view nameOrPath) {
  auto& w = World::Current();
  for (auto* rec : w.open_) {
    // The first match in open_ wins, so when one scene is open twice, or two share a bare name,
    // the later one can't be reached this way.
    if (!rec->survivor && rec->loaded && (rec->path == nameOrPath || rec->name == nameOrPath)) return Scene(rec->handle);
  }
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  auto& w = World::Current();
  for (auto* rec : w.open_) {
    // Scenes outside the build list carry -1. Without the >= 0 test, asking for -1 would return
    // the first of them, such as "Untitled".
    if (!rec->survivor && rec->loaded && rec->buildIndex == buildIndex && buildIndex >= 0) return Scene(rec->handle);
  }
  return Scene();
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene) {
  auto& w = World::Current();
  auto* rec = w.Record(scene.handle());
  // Unlike SetActiveScene, this has no survivor test: the surviving scene is accepted as a target
  // when it is loaded and live.
  if (!rec || !rec->loaded || !rec->live) {
    Debug::LogError("MoveGameObjectToScene: the scene is not loaded.");
    return;
  }
  if (object.parent_) {
    Debug::LogError("MoveGameObjectToScene: '" + object.name() + "' is not a root object.");
    return;
  }
  // Moving to the scene the object is already in does nothing, so its place among the roots is
  // kept.
  if (object.scene_ == rec || object.destroying_ || !object.IsAlive()) return;
  auto& roots = object.scene_->roots;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == roots.end()) return;
  // Ownership is taken out of the slot before the slot is erased; erasing first would destroy the
  // object. The object becomes the last root of the new scene, and only then does SetScene update
  // its scene.
  auto owned = std::move(*it);
  roots.erase(it);
  rec->roots.push_back(std::move(owned));
  w.SetScene(object, rec);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Current().sceneLoaded_; }
Event<Scene>& SceneManager::sceneUnloaded() { return World::Current().sceneUnloaded_; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return World::Current().activeSceneChanged_; }

void SceneManager::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
  // An empty hook is ignored here, because calling an empty std::function throws
  // std::bad_function_call.
  if (hook) World::Current().hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void SceneManager::Boot() { World::Current().Boot(); }

// --- PrefabRegistry ----------------------------------------------------------------------------
void PrefabRegistry::Register(std::string name, PrefabBuilder builder) {
  auto& w = World::Current();
  // Dropping the cached prototype keeps one made by the replaced builder from being handed out
  // under this name. The lookup must precede the move of name below.
  auto cached = w.prototypesByName_.find(name);
  if (cached != w.prototypesByName_.end()) w.prototypesByName_.erase(cached);
  w.prefabs_[std::move(name)] = std::move(builder);
}

bool PrefabRegistry::Has(std::string_view name) {
  auto& w = World::Current();
  return w.prefabs_.find(name) != w.prefabs_.end();
}

GameObject* PrefabRegistry::Prototype(std::string_view name) { return World::Current().Prototype(name); }

}  // namespace engine
