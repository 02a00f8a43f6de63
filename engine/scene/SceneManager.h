#pragma once
// Scenes: a build list of paths ("Scenes/Loading", "Scenes/Levels/Level1"), each built by a
// C++ builder registered for its path. A scene is addressed by path or by bare name.
//
// Loads and unloads are carried out in the SceneChanges stage of a later frame. A load
// counts one frame per SceneChanges stage after the call (the frame of the call does not
// count) and completes after the scene's load frames (1 by default, settable). Completing a
// single load unloads every open scene but the surviving one (disable and destroy callbacks;
// sceneUnloaded each), then builds the new one: builder -> active scene set
// (activeSceneChanged) -> each new object given to the object injector -> components woken
// and enabled in execution order, then creation order -> sceneLoaded.
//
// Start-up: SceneManager::Boot() runs the BeforeSplash hooks, then the BeforeSceneLoad hooks,
// builds build index 0 as a single load at once (no frame), then runs the AfterSceneLoad hooks.
// Before anything is loaded, an empty "Untitled" scene (build index -1) is active; the first
// single load replaces it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace engine {
class GameObject;
}

namespace engine {

/// Progress of an asynchronous load or unload. Shared between the caller and the engine.
class AsyncOperation {
 public:
  /// 0 until the first frame counts, then frames counted / load frames; 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// Raised once, when done (after sceneLoaded / sceneUnloaded).
  Event<> completed;

 private:
  friend class World;
  float progress_ = 0.0f;
  bool done_ = false;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

/// Builds a scene's objects; GameObject::Create puts them into `scene`.
using SceneBuilder = std::function<void(Scene scene)>;

enum class StartupPhase { BeforeSplash, BeforeSceneLoad, AfterSceneLoad };

/// Static front of the current engine's World.
class SceneManager {
 public:
  // --- build list ------------------------------------------------------------------------
  /// Appends a scene path to the build list; returns its build index. A scene without a
  /// builder loads empty.
  static int AddScene(std::string path, SceneBuilder builder = {});
  /// Sets (or replaces) the builder of a scene in the build list; false when unknown.
  static bool SetSceneBuilder(std::string_view nameOrPath, SceneBuilder builder);
  /// Frames a load of this scene takes (at least 1).
  static bool SetLoadFrames(std::string_view nameOrPath, int frames);
  static int sceneCountInBuildSettings();
  /// Empty when out of range.
  static std::string GetScenePathByBuildIndex(int buildIndex);
  /// -1 when not in the build list.
  static int GetBuildIndexByScenePath(std::string_view nameOrPath);

  // --- loading ---------------------------------------------------------------------------
  /// Loads at the next frame's SceneChanges stage; an unknown scene logs an error.
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  /// As LoadScene, taking the scene's load frames; an unknown scene logs an error and gives
  /// no operation (null).
  static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads at the next frame's SceneChanges stage. Null (and an error) for a scene that is
  /// not loaded, or for the last loaded scene.
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);
  static AsyncOperationPtr UnloadSceneAsync(int buildIndex);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view nameOrPath);

  // --- open scenes -----------------------------------------------------------------------
  /// Where objects made outside a build go.
  static Scene GetActiveScene();
  /// False (nothing changes) unless the scene is loaded; the surviving scene cannot be active.
  static bool SetActiveScene(Scene scene);
  /// Open scenes in load order, without the surviving scene.
  static int sceneCount();
  static Scene GetSceneAt(int index);
  /// First loaded scene with this bare name or path; invalid when none.
  static Scene GetSceneByName(std::string_view nameOrPath);
  static Scene GetSceneByBuildIndex(int buildIndex);
  /// Moves a root object (with its children) to another loaded scene.
  static void MoveGameObjectToScene(GameObject& object, Scene scene);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  /// (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();

  // --- start-up --------------------------------------------------------------------------
  /// Hooks run in registration order; a throw is logged as unhandled and the rest run.
  static void AddStartupHook(StartupPhase phase, std::function<void()> hook);
  /// Runs the start-up once (see the header comment); later calls log an error.
  static void Boot();

 private:
  static AsyncOperationPtr LoadSceneAsyncImpl(int buildIndex, LoadSceneMode mode, bool async);
};

}  // namespace engine
