/*
 * Hands SceneManager one callback for each start-up step, so nothing is initialised here until the
 * engine reaches the phase; within BeforeSceneLoad, Tesk is added ahead of the tracker.
 */
#include "template/core/TemplateStartup.h"

#include "engine/scene/SceneManager.h"
#include "template/core/application/ApplicationTracker.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"

namespace Corvane {

void RegisterTemplateStartupHooks() {
  using engine::SceneManager;
  using engine::StartupPhase;
  SceneManager::AddStartupHook(StartupPhase::BeforeSplash, [] { SaveSystem::SaveService::Initialize(); });
  SceneManager::AddStartupHook(StartupPhase::BeforeSceneLoad, [] { Tesk::Initialize(); });
  SceneManager::AddStartupHook(StartupPhase::BeforeSceneLoad, [] { ApplicationTracker::Initialize(); });
}

}  // namespace Corvane
