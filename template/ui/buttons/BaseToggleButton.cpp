/*
 * Keeps an on/off state and redraws the parts in use from it. Initialize sets the state without
 * raising the toggle events; a click goes through the base handling, then OnToggle. State is read
 * and written through virtual accessors, so a subclass may keep it elsewhere. SetToggleState alone
 * redraws nothing.
 */
#include "template/ui/buttons/BaseToggleButton.h"

#include "template/ui/buttons/ButtonSounds.h"

namespace Corvane {

void BaseToggleButton::Initialize(bool toggleState) {
  SetToggleState(toggleState);
  // Colour and sprite share one image, so either option keeps it visible.
  if (engine::Image* icon = buttonIcon.Get()) icon->gameObject().SetActive(useIcon || useColor);
  if (engine::Text* text = buttonText.Get()) text->gameObject().SetActive(useText);
  // Both objects are switched on here; UpdateButton then leaves only the one for the state. If
  // just one is assigned, it stays on.
  if (engine::GameObject* on = enabledSceneObject.Get()) on->SetActive(useSceneObject);
  if (engine::GameObject* off = disabledSceneObject.Get()) off->SetActive(useSceneObject);
  UpdateButton();
}

void BaseToggleButton::OnPointerClick(engine::PointerEventData& eventData) {
  BaseButton::OnPointerClick(eventData);
  // Switches also when the button is not interactable.
  OnToggle();
}

void BaseToggleButton::OnToggle() {
  SetToggleState(!ToggleState());
  if (ToggleState()) {
    onToggleOnEvent();
  } else {
    onToggleOffEvent();
  }
  // Redraws after the events, so a state changed by a handler is the one shown.
  UpdateButton();
}

void BaseToggleButton::UpdateButton() {
  UpdateColor();
  UpdateIcon();
  UpdateText();
  UpdateSceneObject();
}

void BaseToggleButton::UpdateColor() {
  engine::Image* icon = buttonIcon.Get();
  if (!useColor || !icon) return;
  icon->color = ToggleState() ? enabledColor : disabledColor;
}

void BaseToggleButton::UpdateIcon() {
  engine::Image* icon = buttonIcon.Get();
  // Needs both sprites; with one missing the image keeps its current sprite.
  if (!useIcon || !icon || enabledIcon.IsNone() || disabledIcon.IsNone()) return;
  icon->sprite = ToggleState() ? enabledIcon : disabledIcon;
}

void BaseToggleButton::UpdateText() {
  engine::Text* text = buttonText.Get();
  if (!useText || !text) return;
  text->text = ToggleState() ? enabledText : disabledText;
}

void BaseToggleButton::UpdateSceneObject() {
  engine::GameObject* on = enabledSceneObject.Get();
  engine::GameObject* off = disabledSceneObject.Get();
  if (!useSceneObject || !on || !off) return;
  const bool state = ToggleState();
  on->SetActive(state);
  off->SetActive(!state);
}

void BaseToggleButton::PlaySound() {
  if (!IsInteractable()) {
    ButtonSounds::Play(ButtonSounds::Common::ButtonInactive);
    return;
  }
  ButtonSounds::Play(ToggleState() ? ButtonSounds::Common::ButtonEnabled : ButtonSounds::Common::ButtonDisabled);
}

}  // namespace Corvane
