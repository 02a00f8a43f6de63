#pragma once
// Levels that start and never end, for tests of the level flow that must not depend on a
// mini-game: three placeholder levels on one scene whose handler starts its level and leaves it
// playing. Call PlayThePlaceholderLevels after the content is registered, before the boot.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::Content::Testing {

inline constexpr const char* PlaceholderLevelScenePath = "Scenes/PlaceholderLevel";
inline constexpr const char* PlaceholderLevelAssets[] = {"Levels/Placeholder01", "Levels/Placeholder02",
                                                         "Levels/Placeholder03"};

class PlaceholderLevelHandler : public LevelSystem::BaseSceneLevelHandler<LevelSystem::SceneLevel> {
 public:
  ENGINE_AUTHORED(PlaceholderLevelHandler, defaultTutorialTextPosition, defaultInGameShopPosition)
};

/// The placeholder scene, for a level asset that names it.
inline void PlayThePlaceholderLevelScene() {
  engine::SceneManager::AddScene(PlaceholderLevelScenePath, [](engine::Scene) {
    engine::GameObject::Create("PlaceholderLevel").AddComponent<PlaceholderLevelHandler>();
  });
}

/// The game's level set becomes the three placeholder levels ("placeholder_01" to "_03"), the
/// placeholder scene joins the build list after the content's scenes.
inline void PlayThePlaceholderLevels() {
  engine::ordered_json levels = engine::ordered_json::array();
  int n = 0;
  for (const char* asset : PlaceholderLevelAssets) {
    levels.push_back(asset);
    engine::Resources::RegisterAsset(asset, {{"$class", "SceneLevel"},
                                             {"id", "placeholder_0" + std::to_string(++n)},
                                             {"canRepeat", false},
                                             {"scene", PlaceholderLevelScenePath}});
  }
  engine::Resources::RegisterAsset("Placeholders/LevelSet", {{"id", "fallback"}, {"levels", levels}});
  engine::Resources::RegisterAsset("DynamicLevelSetup", {{"levelSetupJson", ""},
                                                         {"fallbackList", "Placeholders/LevelSet"},
                                                         {"levelPool", levels},
                                                         {"readOnly", true}});
  PlayThePlaceholderLevelScene();
}

}  // namespace Corvane::Content::Testing
