/*
 * Finds the canvas that new feedbacks go under and picks the live feedbacks out of the panel
 * service's panels. It keeps no list of its own, so Get and Hide depend on that service.
 */
#include "template/ui/feedback/FeedbackService.h"

#include "template/core/locator/Tesk.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::FeedbackSystem {

void FeedbackService::Initialize() {
  BaseService<FeedbackService>::Initialize();
  canvas = GetComponent<engine::Canvas>();
}

engine::Canvas* FeedbackService::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

engine::Canvas* FeedbackService::FallbackCanvas() {
  if (engine::Canvas* own = Canvas()) return own;
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  return panels ? panels->Canvas() : nullptr;
}

std::vector<IFeedback*> FeedbackService::Feedbacks() const {
  std::vector<IFeedback*> live;
  if (!Tesk::HasService<PanelSystem::PanelService>()) return live;
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  if (!panels) return live;
  for (const auto& panel : panels->Panels()) {
    // A cross-cast from panel to marker: ordinary panels give null and are skipped, as is a ref
    // whose panel is gone.
    if (auto* feedback = dynamic_cast<IFeedback*>(panel.Get())) live.push_back(feedback);
  }
  return live;
}

}  // namespace Corvane::FeedbackSystem
