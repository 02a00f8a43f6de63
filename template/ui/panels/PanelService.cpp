/*
 * Maintains the list of panel references, dropping dead entries whenever a panel is added or
 * removed, and looks up the canvas on its own object.
 */
#include "template/ui/panels/PanelService.h"

#include <algorithm>


namespace Corvane::PanelSystem {

void PanelService::Initialize() {
  BaseService<PanelService>::Initialize();
  canvas = GetComponent<engine::Canvas>();
}

engine::Canvas* PanelService::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

void PanelService::Add(IPanel* panel) {
  if (!panel) return;
  std::erase_if(panels_, [](const engine::Ref<IPanel>& p) { return !p; });
  // A panel that registers twice keeps its first place, which matters because Get searches from
  // the back.
  if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.emplace_back(panel);
}

void PanelService::Remove(IPanel* panel) {
  std::erase_if(panels_, [panel](const engine::Ref<IPanel>& p) { return !p || p.Get() == panel; });
}

bool PanelService::IsAnyVisible() const {
  return std::any_of(panels_.begin(), panels_.end(), [](const engine::Ref<IPanel>& p) { return p && p->IsVisible(); });
}

}  // namespace Corvane::PanelSystem
