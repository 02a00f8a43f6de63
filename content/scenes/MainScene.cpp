// The persistent main scene: what lives beyond every reload of the game scene. The scene service
// (which loads the game scene), the framework wrapper, the one panel service with its canvas, and
// the loading panel, and the sound and music services with their effects and tracks.
#include "content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::Content {

void BuildMainScene() {
  engine::GameObject::Create("MainRoot");
  // Published before the scene service loads the game scene, whose services read it.
  engine::GameObject::Create("TeskFrameworkWrapper").AddComponent<GameSystem::TeskFrameworkWrapper>();
  engine::GameObject::Create("SceneService").AddComponent<SceneService>();

  auto& panels = engine::GameObject::Create("PanelCanvas");
  panels.AddComponent<engine::RectTransform>();
  auto& canvas = panels.AddComponent<engine::Canvas>();
  panels.AddComponent<engine::GraphicRaycaster>();
  panels.AddComponent<PanelSystem::PanelService>().canvas = engine::Ref<engine::Canvas>(canvas);
  BuildLoadingPanel(panels.transform());
  BuildAudio();
}

}  // namespace Corvane::Content
