#pragma once
// What the designer authored, registered with an engine: the scenes of the build list (the
// loading scene first), the prefabs, and the composition of the framework before the first scene
// loads, and the template's start-up hooks (the save file, the application tracker). Call RegisterContent, then engine::SceneManager::Boot().
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace Corvane::Content {

/// Build-list paths, in build order.
inline constexpr const char* LoadingScenePath = "Scenes/Loading";
inline constexpr const char* MainScenePath = "Scenes/Main";
/// Loaded by the scene service at start and for every level.
inline constexpr const char* GameScenePath = "Scenes/Game";
/// The main scene's name, which the loading screen loads.
inline constexpr const char* MainSceneName = "Main";
/// The prefab of the framework's popup canvas.
inline constexpr const char* FrameworkUICanvasPrefab = "TeskFrameworkUICanvas";

/// Templates of the standard panels that mini-games copy.
inline constexpr const char* MultiChoicePanelPrefab = "MultiChoicePanel";
inline constexpr const char* TextNotificationPrefab = "TextNotification";

/// The level pool and fallback set the level service plays until the mini-games land.
inline constexpr const char* DynamicLevelSetupAsset = "DynamicLevelSetup";
/// The template object every placeholder level copies.
inline constexpr const char* PlaceholderLevelPrefab = "PlaceholderLevel";

/// Registers the scenes, prefabs and the framework composition hook with `engine`.
void RegisterContent(engine::Engine& engine);

/// The start-up's road has ended: the main scene is loaded and the loading scene is gone.
bool MainSceneIsUp();

// Builders, registered by RegisterContent.
void BuildLoadingScene();
void BuildMainScene();
void BuildGameScene();
/// The loading panel under the main scene's panel canvas.
void BuildLoadingPanel(engine::Transform& canvas);
/// The panel templates and the scene service's way to the loading panel.
void RegisterPanels();
/// The placeholder levels' template.
void RegisterLevels();

}  // namespace Corvane::Content
