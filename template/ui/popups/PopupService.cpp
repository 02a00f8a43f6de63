/*
 * Finds the live popups by filtering the panel service's panels on each call; the visibility check
 * and the bulk close both work on that list.
 */
#include "template/ui/popups/PopupService.h"

#include <algorithm>

#include "template/core/locator/Tesk.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::PopupSystem {

void PopupService::Initialize() {
  BaseService<PopupService>::Initialize();
  canvas = GetComponent<engine::Canvas>();
}

engine::Canvas* PopupService::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

std::vector<PanelSystem::IPanel*> PopupService::Popups() const {
  std::vector<PanelSystem::IPanel*> popups;
  const auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  if (!panels) return popups;
  for (const auto& panel : panels->Panels()) {
    // The cast asks the object itself whether it is also an IPopup; references whose panel is gone
    // are skipped.
    if (PanelSystem::IPanel* p = panel.Get(); p && dynamic_cast<IPopup*>(p)) popups.push_back(p);
  }
  return popups;
}

bool PopupService::IsAnyVisible() const {
  const auto popups = Popups();
  return std::any_of(popups.begin(), popups.end(), [](const PanelSystem::IPanel* p) { return p->IsVisible(); });
}

void PopupService::HideAll(std::optional<float> delay, std::optional<float> duration) {
  // The loop runs over its own list, so a popup that unregisters while closing does not disturb
  // the iteration.
  for (PanelSystem::IPanel* popup : Popups()) popup->Disappear(delay, duration);
}

}  // namespace Corvane::PopupSystem
