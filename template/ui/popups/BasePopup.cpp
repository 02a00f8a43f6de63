/*
 * Connects the background button, if there is one, to Disappear, and destroys the popup's object a
 * short delay after it has disappeared.
 */
#include "template/ui/popups/BasePopup.h"

#include "engine/scene/GameObject.h"

namespace Corvane::PopupSystem {

void BasePopup::Initialize() {
  if (engine::Button* button = backgroundButton.Get()) {
    backgroundTap_ = engine::Connect(button->onClick, [this] { OnBackgroundTap(); });
  }
}

void BasePopup::OnBackgroundTap() { Disappear(); }

void BasePopup::PostDisappear() { engine::Destroy(gameObject(), kDestroyDelay); }

}  // namespace Corvane::PopupSystem
