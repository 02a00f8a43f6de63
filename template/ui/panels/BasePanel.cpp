/*
 * Sets a panel up once, then runs appearing and disappearing as two routines with mirrored steps.
 * Each raises its flag, starts the child panels and extensions, waits for the panel's own progress
 * routine, and then polls the flags of the extensions and children until they drop. The canvas is
 * on from the start of appearing to the end of disappearing, while raycast blocking is switched on
 * only when appearing ends and off as soon as disappearing starts.
 */
#include "template/ui/panels/BasePanel.h"

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/panels/BasePanelExtension.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::PanelSystem {

void BasePanel::Awake() {
  // Comes before the registration, so the service receives a panel whose components and lists are
  // already filled.
  InitializePanel();
  if (PanelService* service = Tesk::GetService<PanelService>()) service->Add(this);
}

void BasePanel::OnDestroy() {
  if (Tesk::HasService<PanelService>()) {
    if (PanelService* service = Tesk::GetService<PanelService>()) service->Remove(this);
  }
}

void BasePanel::InitializePanel() {
  if (isInitialized_) return;
  canvas_ = GetComponent<engine::Canvas>();
  canvasGroup_ = GetComponent<engine::CanvasGroup>();
  rectTransform_ = GetComponent<engine::RectTransform>();
  childPanels_.clear();
  for (const auto& child : panels) childPanels_.emplace_back(child.Get());
  extensionList_.clear();
  // Extensions on this object come first, the authored ones after them. Empty references may enter
  // both lists, which is why each use checks the pointer.
  for (IPanelExtension* own : GetComponents<IPanelExtension>()) extensionList_.emplace_back(own);
  for (const auto& listed : extensions) extensionList_.emplace_back(listed.Get());
  for (const auto& extension : extensionList_) {
    // Passing this panel spares the extension its own search through the parents.
    if (IPanelExtension* e = extension.Get()) e->Initialize(this);
  }
  if (centerOnCamera && rectTransform_) rectTransform_->SetAnchoredPosition({0.0f, 0.0f});
  Initialize();
  // Set last, so IsInitialized still reads false inside the Initialize hook and the extensions'
  // set-up.
  isInitialized_ = true;
}

void BasePanel::Appear(std::optional<float> delay, std::optional<float> duration) {
  if (isAppearing_) return;
  StartRoutine(CRAppear(delay, duration));
}

void BasePanel::Disappear(std::optional<float> delay, std::optional<float> duration) {
  if (isDisappearing_) return;
  StartRoutine(CRDisappear(delay, duration));
}

void BasePanel::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void BasePanel::SetInteractible(bool isInteractable) {
  if (engine::CanvasGroup* group = canvasGroup_.Get()) group->interactable = isInteractable;
}

engine::Routine BasePanel::CRAppearProgress() { co_await engine::routine::NextFrame(); }

engine::Routine BasePanel::CRDisappearProgress() { co_await engine::routine::NextFrame(); }

engine::Routine BasePanel::CRAppear(std::optional<float> delay, std::optional<float> duration) {
  SetCanvasEnabled(true);
  PreAppear();
  onPreAppear.Invoke();
  isAppearing_ = true;
  for (const auto& child : childPanels_) {
    if (IPanel* p = child.Get()) p->Appear(delay, duration);
  }
  for (const auto& extension : extensionList_) {
    // The optionals are passed on unresolved, so each extension fills the gaps itself:
    // Appear(0.5f) gives them all a duration of 0.5 s, but every one keeps its own delay.
    if (IPanelExtension* e = extension.Get()) e->Appear(delay, duration);
  }
  co_await engine::routine::NextFrame();
  auto progress = CRAppearProgress();
  co_await progress;
  // Named, not temporaries inside the co_await (g++ 12 may destroy those twice).
  std::function<bool()> extensionsBusy = [this] { return AnyExtension(true); };
  co_await engine::routine::While(std::move(extensionsBusy));
  std::function<bool()> childrenBusy = [this] { return AnyChild(true); };
  co_await engine::routine::While(std::move(childrenBusy));
  SetBlocksRaycasts(true);
  // Both flags change before the event, so a listener sees a visible panel that is no longer
  // appearing and may call Appear again. The order here is event, then hook; at the start of the
  // routine it is hook, then event.
  isVisible_ = true;
  isAppearing_ = false;
  onPostAppear.Invoke();
  PostAppear();
}

engine::Routine BasePanel::CRDisappear(std::optional<float> delay, std::optional<float> duration) {
  PreDisappear();
  onPreDisappear.Invoke();
  isDisappearing_ = true;
  for (const auto& child : childPanels_) {
    if (IPanel* p = child.Get()) p->Disappear(delay, duration);
  }
  for (const auto& extension : extensionList_) {
    if (IPanelExtension* e = extension.Get()) e->Disappear(delay, duration);
  }
  // Switched off before the first wait, so the panel stops taking clicks while it is still
  // animating out.
  SetBlocksRaycasts(false);
  co_await engine::routine::NextFrame();
  auto progress = CRDisappearProgress();
  co_await progress;
  // Named, not temporaries inside the co_await (g++ 12 may destroy those twice).
  std::function<bool()> extensionsBusy = [this] { return AnyExtension(false); };
  co_await engine::routine::While(std::move(extensionsBusy));
  std::function<bool()> childrenBusy = [this] { return AnyChild(false); };
  co_await engine::routine::While(std::move(childrenBusy));
  isVisible_ = false;
  isDisappearing_ = false;
  onPostDisappear.Invoke();
  PostDisappear();
  // The canvas goes off last. Any earlier and the animations waited for above would not be seen,
  // and PostDisappear would run on a canvas already off.
  SetCanvasEnabled(false);
}

void BasePanel::SetCanvasEnabled(bool enabled) {
  if (engine::Canvas* c = canvas_.Get()) c->SetEnabled(enabled);
}

void BasePanel::SetBlocksRaycasts(bool blocks) {
  if (engine::CanvasGroup* group = canvasGroup_.Get()) group->blocksRaycasts = blocks;
}

// True while at least one extension is still busy in the given direction. An empty reference
// counts as finished, so a destroyed extension cannot hold the panel up.
bool BasePanel::AnyExtension(bool appearing) const {
  for (const auto& extension : extensionList_) {
    if (const IPanelExtension* e = extension.Get()) {
      if (appearing ? e->IsAppearing() : e->IsDisappearing()) return true;
    }
  }
  return false;
}

bool BasePanel::AnyChild(bool appearing) const {
  for (const auto& child : childPanels_) {
    if (const IPanel* p = child.Get()) {
      if (appearing ? p->IsAppearing() : p->IsDisappearing()) return true;
    }
  }
  return false;
}

}  // namespace Corvane::PanelSystem
