/*
 * Opens and closes the settings strip, with the base toggle's state as the open flag. Both
 * directions set the state, start the tweens and refresh the button; opening also starts a timer
 * routine that ends in CloseSettings.
 */
#include "template/ui/buttons/ToggleSettingsButton.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane {

void ToggleSettingsButton::OpenSettings() {
  if (ToggleState()) return;
  SetToggleState(true);
  Animate(-180.0f, maxSize);
  UpdateButton();
  autoCloseRoutine_ = StartRoutine(AutoClose());
}

void ToggleSettingsButton::CloseSettings() {
  if (!ToggleState()) return;
  SetToggleState(false);
  Animate(180.0f, minSize);
  UpdateButton();
  // A timer left running would cut a later opening short: opened at 0 s, closed at 2 s and
  // reopened at 3 s, the strip would close at 5 s instead of 8 s.
  StopRoutine(autoCloseRoutine_);
  autoCloseRoutine_ = {};
}

void ToggleSettingsButton::Animate(float degrees, glm::vec2 size) {
  // Added to the current turn, so a close that starts mid-way still undoes the whole opening.
  if (engine::RectTransform* icon = iconTransform.Get()) {
    engine::Tweens::LocalRotate(*icon, {0.0f, 0.0f, degrees}, animDuration, engine::RotateMode::Relative);
  }
  if (engine::RectTransform* strip = parentTransform.Get()) {
    engine::Tweens::SizeDelta(*strip, size, animDuration, true);
  }
}

engine::Routine ToggleSettingsButton::AutoClose() {
  co_await engine::routine::Seconds(autoCloseWaitTime);
  CloseSettings();
}

void ToggleSettingsButton::OnPointerClick(engine::PointerEventData& eventData) {
  if (ToggleState()) {
    CloseSettings();
  } else {
    OpenSettings();
  }
  BaseButton::OnPointerClick(eventData);
  // The state has switched by now, so this picks the event for the new state.
  if (ToggleState()) {
    onToggleOnEvent();
  } else {
    onToggleOffEvent();
  }
  UpdateButton();
}

}  // namespace Corvane
