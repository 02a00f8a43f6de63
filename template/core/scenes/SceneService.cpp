/*
 * Loads and unloads scenes through routines that run over several frames, with an optional loading
 * panel around the load. Requests enter at LoadScene, which starts either LoadWithLoadingPanel or
 * LoadPlain; the first wraps the second, so the stack is changed in one place. Since routines can
 * overlap at each wait, the lists of loading names and operations are shared between them to
 * refuse duplicates and to hold back activation until parallel loads are done. Scene manager
 * events are passed on separately, with an extra event for the game scene.
 */
#include "template/core/scenes/SceneService.h"

#include <algorithm>
#include <functional>

#include "engine/async/Combinators.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/pool/ObjectPool.h"
#include "framework/ads/IAdProvider.h"
#include "template/core/locator/EngineStatics.h"

namespace Corvane {
namespace {

// One finder shared by all instances, kept outside the class and emptied with the engine so that
// no callable into a gone panel system remains.
struct FinderState {
  LoadingPanelFinder finder;
  bool resetHooked = false;
};

FinderState& Finder() {
  static FinderState state;
  detail::ResetWithEngine(state.resetHooked, [] { state.finder = nullptr; });
  return state;
}

/// The file name without folder and extension: the text after the last "/" and before the last ".".
std::string BareName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The dot is sought after the folder is cut off, so dots in folder names do no harm: "a.b/Main"
  // gives "Main", and "Levels/Game.v2.unity" gives "Game.v2".
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

void SceneService::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void SceneService::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                             std::shared_ptr<StandardSetupConfigs> configs) {
  frameworkGateway_ = std::move(frameworkGateway);
  configs_ = std::move(configs);
}

void SceneService::SetLoadingPanelFinder(LoadingPanelFinder finder) { Finder().finder = std::move(finder); }

ILoadingPanel* SceneService::FindLoadingPanel() {
  auto& finder = Finder().finder;
  return finder ? finder() : nullptr;
}

void SceneService::Initialize() {
  BaseService::Initialize();
  // Connected before the loads below, so their events already reach the handlers.
  sceneLoaded_ = engine::Connect(engine::SceneManager::sceneLoaded(),
                                 [this](engine::Scene scene, engine::LoadSceneMode) { HandleSceneLoaded(scene); });
  sceneUnloaded_ = engine::Connect(engine::SceneManager::sceneUnloaded(),
                                   [this](engine::Scene scene) { HandleSceneUnloaded(scene); });
  // Permanent scenes load with the plain load and stay off the stack.
  for (const auto& scene : PermanentScenes()) {
    // Names outside the build list are skipped, and a scene that is already open is not loaded a
    // second time.
    if (IsSceneValid(scene) && !IsSceneOpen(scene)) {
      engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    }
  }
  LoadScene(InitialScene(), 0, true);
}

void SceneService::DeInitialize() {
  // The handlers capture this, so they are let go before the base class shuts down.
  sceneLoaded_.Reset();
  sceneUnloaded_.Reset();
  BaseService::DeInitialize();
}

void SceneService::LoadScene(const std::string& sceneName, int sceneOrderIndex, bool showLoading) {
  // An early refusal only. A name enters the loading list inside LoadPlain, so two requests can
  // both pass here while the panel is awaited; LoadPlain tests again.
  if (IsSceneLoading(sceneName)) {
    engine::Debug::Log(sceneName + " is already loading!");
    return;
  }
  if (showLoading) {
    StartRoutine(LoadWithLoadingPanel(sceneName, sceneOrderIndex));
  } else {
    StartRoutine(LoadPlain(sceneName, sceneOrderIndex));
  }
}

engine::Task<> SceneService::LoadGameScene(bool showAds) {
  // Any missing link, from the configuration to its data, means no ad, and the reload follows
  // directly.
  const bool adWanted = showAds && configs_ && configs_->Data() && configs_->Data()->hasAdOnGameSceneReload;
  if (adWanted && frameworkGateway_) {
    if (auto ad = frameworkGateway_->Services().Ad()) {
      // Bound to this service's life: a reload never resumes on a destroyed service.
      auto shown = engine::AttachCancellation(ad->ShowInterstitial(kReloadPlacement, true, std::nullopt),
                                              GetCancellationTokenOnDestroy());
      try {
        co_await shown;
      } catch (const engine::OperationCanceledException&) {
        // A cancelled wait ends without a reload, unlike other failures, which are logged and fall
        // through to it.
        co_return;
      } catch (const std::exception& e) {
        // The ad's outcome is ignored, its failure too: the player still gets the next level.
        engine::Debug::LogError(std::string("The game-scene reload ad failed: ") + e.what());
      }
    }
  }
  CleanAndReload();
}

void SceneService::CleanAndReload() {
  // Objects return to the pool before the routine started below begins to unload the old scenes.
  engine::ObjectPool::Current().DespawnAll();
  LoadScene(GameScene(), 0, true);
}

void SceneService::LoadMetaScene(bool withGameScene) {
  if (withGameScene) {
    engine::ObjectPool::Current().DespawnAll();
    // Set before the reload starts, so it is in place when the game scene comes up. No method of
    // this class clears it.
    ShouldLoadMetaScene = true;
    LoadGameScene(false).Forget();
  } else {
    // Index 1 keeps the scene at index 0 and replaces what lies above it.
    LoadScene(MetaScene(), 1, true);
  }
}

bool SceneService::IsSceneLoading(const std::string& name) const { return Contains(loadingScenes_, name); }

bool SceneService::IsSceneOpen(const std::string& text) {
  const int count = engine::SceneManager::sceneCount();
  for (int i = 0; i < count; ++i) {
    const auto scene = engine::SceneManager::GetSceneAt(i);
    // A scene still loading is listed by the manager but does not count as open.
    if (scene.isLoaded() && (scene.name() == text || scene.path() == text)) return true;
  }
  return false;
}

bool SceneService::IsSceneValid(const std::string& text) {
  const int count = engine::SceneManager::sceneCountInBuildSettings();
  for (int i = 0; i < count; ++i) {
    const auto path = engine::SceneManager::GetScenePathByBuildIndex(i);
    // For "Assets/Scenes/Main.unity" both the full path and "Main" match, but "Scenes/Main" does
    // not.
    if (path == text || BareName(path) == text) return true;
  }
  return false;
}

// Returned by value, so the loop in Initialize runs over its own copy while it starts loads.
std::vector<std::string> SceneService::PermanentScenes() {
  auto settings = Tesk::Settings();
  return settings ? settings->permanentScenes : std::vector<std::string>{};
}
std::string SceneService::MainScene() {
  auto settings = Tesk::Settings();
  return settings ? settings->mainScene : std::string();
}
std::string SceneService::InitialScene() {
  auto settings = Tesk::Settings();
  return settings ? settings->initialScene : std::string();
}
std::string SceneService::GameScene() {
  auto settings = Tesk::Settings();
  return settings ? settings->gameScene : std::string();
}
std::string SceneService::MetaScene() {
  auto settings = Tesk::Settings();
  return settings ? settings->metaScene : std::string();
}

// The name is taken by value because the routine outlives the call, and a reference to the
// caller's string could dangle after the first wait.
engine::Routine SceneService::LoadWithLoadingPanel(std::string sceneName, int sceneOrderIndex) {
  // Predicates are named, not temporaries inside a co_await (g++ 12 may destroy those twice).
  std::function<bool()> pastFirstFrames = [] { return engine::Time::frameCount() > kFirstLoadingFrame; };
  // With a limit of 3 the wait ends at frame count 4 at the earliest.
  co_await engine::routine::Until(std::move(pastFirstFrames));
  if (ILoadingPanel* panel = FindLoadingPanel()) {
    if (!panel->IsVisible()) panel->Appear();
    // Looked up at every try: a panel destroyed meanwhile ends the wait.
    std::function<bool()> panelUp = [] {
      ILoadingPanel* live = FindLoadingPanel();
      return !live || live->IsVisible();
    };
    co_await engine::routine::Until(std::move(panelUp));
  }
  // Comes back also when the scene is invalid or already loading, so the panel is still taken down
  // below.
  co_await LoadPlain(sceneName, sceneOrderIndex);
  co_await engine::routine::Seconds(kLoadingPanelLinger);
  if (ILoadingPanel* panel = FindLoadingPanel(); panel && panel->IsVisible()) panel->Disappear();
}

engine::Routine SceneService::LoadPlain(std::string sceneName, int sceneOrderIndex) {
  if (!IsSceneValid(sceneName)) {
    engine::Debug::Log(sceneName + " is not a valid scene!");
    co_return;
  }
  // A negative index counts as 0.
  const auto k = static_cast<std::size_t>(std::max(sceneOrderIndex, 0));
  if (k < activeScenes_.size() && IsSceneOpen(activeScenes_[k])) {
    // With a stack of Game, Level, index 1 unloads only Level, while index 0 unloads Level and
    // then Game. Index 2 lies past the end and unloads nothing. Each scene is fully gone before
    // the next one starts to unload.
    while (activeScenes_.size() > k) {
      const std::string top = activeScenes_.back();
      auto unloading = engine::SceneManager::UnloadSceneAsync(top);
      activeScenes_.pop_back();
      // Without an operation there is nothing to wait for; the entry is off the stack either way.
      if (unloading) {
        std::function<bool()> unloaded = [unloading] { return unloading->isDone(); };
        co_await engine::routine::Until(std::move(unloaded));
      }
    }
  }
  // Tested again because another routine may have begun the same scene during the waits above.
  if (IsSceneLoading(sceneName)) {
    engine::Debug::Log(sceneName + " is already loading!");
    co_return;
  }
  // Listed before the load starts, so a request made meanwhile is refused; taken off again if no
  // operation comes back, or the name would stay blocked.
  loadingScenes_.push_back(sceneName);
  auto loading = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  if (!loading) {
    std::erase(loadingScenes_, sceneName);
    co_return;
  }
  loadingOperations_.push_back(loading);
  std::function<bool()> loaded = [loading] { return loading->isDone(); };
  co_await engine::routine::Until(std::move(loaded));
  std::erase(loadingOperations_, loading);
  // Searched anew after the wait, since other loads may have changed the list and made an earlier
  // position invalid.
  if (auto it = std::find(loadingScenes_.begin(), loadingScenes_.end(), sceneName); it != loadingScenes_.end()) {
    loadingScenes_.erase(it);
  }
  activeScenes_.push_back(sceneName);
  // Reads the live list, so a load begun during this wait prolongs it. With two parallel loads,
  // neither scene is made active until both operations are done.
  std::function<bool()> allLoaded = [this] {
    return std::all_of(loadingOperations_.begin(), loadingOperations_.end(),
                       [](const engine::AsyncOperationPtr& op) { return op->isDone(); });
  };
  co_await engine::routine::Until(std::move(allLoaded));
  auto scene = engine::SceneManager::GetSceneByName(sceneName);
  // The scene may have been unloaded again while other loads were awaited.
  if (scene.isLoaded()) engine::SceneManager::SetActiveScene(scene);
}

void SceneService::HandleSceneLoaded(engine::Scene scene) {
  // Compared by path alone, so the game scene's own events need the setting to hold the full path;
  // a bare name, though good for loading, does not match here.
  if (scene.path() == GameScene()) OnGameSceneLoaded.Invoke(scene);
  OnSceneLoaded.Invoke(scene);
}

void SceneService::HandleSceneUnloaded(engine::Scene scene) {
  if (scene.path() == GameScene()) OnGameSceneUnLoaded.Invoke(scene);
  OnSceneUnLoaded.Invoke(scene);
}

}  // namespace Corvane
