// The game scene, reloaded for every level: the template services that start anew with each
// level.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "template/core/application/ApplicationService.h"
#include "template/core/data/DataService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"

namespace Corvane::Content {

void BuildGameScene() {
  auto& services = engine::GameObject::Create("Services");
  engine::GameObject::Create("DataService", &services.transform()).AddComponent<DataService>();
  engine::GameObject::Create("ApplicationService", &services.transform()).AddComponent<ApplicationService>();
  engine::GameObject::Create("GameService", &services.transform()).AddComponent<GameSystem::GameService>();
  // The level service takes its one controller from its children.
  auto& levels = engine::GameObject::Create("LevelService", &services.transform());
  levels.AddComponent<LevelSystem::LevelService>().dynamicLevelSetup =
      LevelSystem::DynamicLevelSetup::Load(DynamicLevelSetupAsset);
  engine::GameObject::Create("SceneLevelController", &levels.transform())
      .AddComponent<LevelSystem::SceneLevelController>();
  BuildMenuCanvas();
  BuildTutorialCanvas();
  BuildPopupCanvas();
  BuildCurrency(services.transform());
  BuildCameras(services.transform());
  BuildShop();
  BuildFeedbackCanvas();
  BuildScore(services.transform());
}

}  // namespace Corvane::Content
