// The placeholder levels: each loads one scene whose handler starts the level and leaves it
// playing, so the level choice, the level scene and the game's start run on authored data
// before any mini-game exists.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::Content {
namespace {

class PlaceholderLevelHandler : public LevelSystem::BaseSceneLevelHandler<LevelSystem::SceneLevel> {
 public:
  ENGINE_AUTHORED(PlaceholderLevelHandler, defaultTutorialTextPosition)
};

}  // namespace

void RegisterLevels() {
  engine::SceneManager::AddScene(PlaceholderLevelScenePath, [](engine::Scene) {
    engine::GameObject::Create("PlaceholderLevel").AddComponent<PlaceholderLevelHandler>();
  });
}

}  // namespace Corvane::Content
