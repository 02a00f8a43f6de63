// The game scene, reloaded for every level: the template services that start anew with each
// level.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "template/core/application/ApplicationService.h"
#include "template/core/data/DataService.h"

namespace Corvane::Content {

void BuildGameScene() {
  auto& services = engine::GameObject::Create("Services");
  engine::GameObject::Create("DataService", &services.transform()).AddComponent<DataService>();
  engine::GameObject::Create("ApplicationService", &services.transform()).AddComponent<ApplicationService>();
  BuildTutorialCanvas();
  BuildPopupCanvas();
  BuildCurrency(services.transform());
}

}  // namespace Corvane::Content
