/*
 * Registers the game with an engine: first the scene builders and the application's version and
 * identifier, then templates and settings, then each mini-game's own content. The builders are
 * handed over as callbacks. Composition is queued as a start-up hook, which puts it after all this
 * registration and before the first scene.
 */
#include "content/Content.h"

#include "content/ProjectContext.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "minigames/MiniGames.h"
#include "template/core/TemplateStartup.h"

namespace Corvane::Content {

const std::vector<LevelSystem::MiniGame>& MiniGames() {
  // Built on the first call and kept, so every caller shares one vector.
  static const std::vector<LevelSystem::MiniGame> games = MiniGames::AllMiniGames();
  return games;
}

bool MainSceneIsUp() {
  return engine::SceneManager::GetSceneByName(MainSceneName).isLoaded() &&
         !engine::SceneManager::GetSceneByName(LoadingScenePath).isLoaded();
}

void RegisterContent(engine::Engine& engine) {
  engine::SceneManager::AddScene(LoadingScenePath, [](engine::Scene) { BuildLoadingScene(); });
  engine::SceneManager::AddScene(MainScenePath, [](engine::Scene) { BuildMainScene(); });
  engine::SceneManager::AddScene(GameScenePath, [](engine::Scene) { BuildGameScene(); });
  engine::Application::SetVersion(ApplicationVersion);
  engine::Application::SetIdentifier(ApplicationIdentifier);
  RegisterFrameworkPopups();
  RegisterPanels();
  RegisterHints();
  // The project's graphics settings, before any scene reads them.
  ApplyGraphicsSettings();
  RegisterFeedbacks();
  RegisterPopups();
  RegisterCurrency();
  for (const auto& game : MiniGames()) game.registerContent();
  RegisterShop();
  RegisterTemplateStartupHooks();
  // The hook holds the engine by reference, and Compose throws when run twice on one context.
  engine::SceneManager::AddStartupHook(engine::StartupPhase::BeforeSceneLoad,
                                       [&engine] { engine.Get<ProjectContext>().Compose(); });
}

}  // namespace Corvane::Content
