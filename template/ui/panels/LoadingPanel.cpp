/*
 * Takes its look from the settings whenever it is enabled, and ties a temporary camera to the
 * panel's hooks.
 */
#include "template/ui/panels/LoadingPanel.h"

#include "engine/scene/GameObject.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::PanelSystem {

void LoadingPanel::OnEnable() {
  const auto settings = Tesk::Settings();
  // Without settings the images keep what they had.
  if (!settings) return;
  const engine::Sprite sprite{settings->loadingSprite, {}, {}};
  if (engine::Image* image = loadingImage.Get()) image->sprite = sprite;
  if (engine::Image* image = coloredLoadingImage.Get()) {
    image->sprite = sprite;
    image->color = settings->loadingColor;
  }
}

void LoadingPanel::PreAppear() {
  transform().SetAsLastSibling();
  if (engine::Component* camera = tempCamera.Get()) camera->gameObject().SetActive(true);
}

// Runs after the animations have finished, so the camera stays on throughout the way out.
void LoadingPanel::PostDisappear() {
  transform().SetAsLastSibling();
  if (engine::Component* camera = tempCamera.Get()) camera->gameObject().SetActive(false);
}

}  // namespace Corvane::PanelSystem
