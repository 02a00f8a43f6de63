/*
 * Finds the canvas on which hints are made, first on the service's own object and then from the
 * panel service.
 */
#include "template/ui/tutorials/TutorialService.h"

#include "template/core/locator/Tesk.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::TutorialSystem {

void TutorialService::Initialize() {
  BaseService<TutorialService>::Initialize();
  canvas = GetComponent<engine::Canvas>();
}

engine::Canvas* TutorialService::Canvas() {
  // A canvas already set is kept; otherwise the lookup is repeated on each call.
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

engine::Canvas* TutorialService::FallbackCanvas() {
  if (engine::Canvas* own = Canvas()) return own;
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  return panels ? panels->Canvas() : nullptr;
}

}  // namespace Corvane::TutorialSystem
