/*
 * Drives the switch's look from the events of the BaseToggleButton on the same object. Awake finds
 * the toggle, OnEnable subscribes to its on and off events, and Start snaps the visuals to its
 * current state. Later events go through SetOn or SetOff into Slide, which tweens the same ball,
 * background and labels that Initialize sets directly. A visual reference that is empty skips its
 * own part and leaves the others working.
 */
#include "template/ui/buttons/CustomToggleButtonBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "template/core/extensions/GraphicExtensions.h"
#include "template/core/extensions/NumberExtensions.h"

namespace Corvane {

engine::Color CustomToggleButtonBehaviour::DefaultOnBackgroundColor() {
  return IntegerExtensions::ToColor(kOnBackgroundColorCode);
}

engine::Color CustomToggleButtonBehaviour::DefaultOffBackgroundColor() {
  return IntegerExtensions::ToColor(kOffBackgroundColorCode);
}

void CustomToggleButtonBehaviour::Awake() {
  baseToggleButton_ = engine::Ref<BaseToggleButton>(GetComponent<BaseToggleButton>());
}

// The handlers capture `this`, so the connections last only from here until OnDisable resets them.
void CustomToggleButtonBehaviour::OnEnable() {
  BaseToggleButton* toggle = baseToggleButton_.Get();
  if (!toggle) return;
  onConnection_ = engine::Connect(toggle->OnToggleOnEvent(), [this] { SetOn(kSlideDuration, kSlideDelay); });
  offConnection_ = engine::Connect(toggle->OnToggleOffEvent(), [this] { SetOff(kSlideDuration, kSlideDelay); });
}

void CustomToggleButtonBehaviour::OnDisable() {
  onConnection_.Reset();
  offConnection_.Reset();
}

void CustomToggleButtonBehaviour::Start() {
  if (const BaseToggleButton* toggle = baseToggleButton_.Get()) Initialize(toggle->ToggleState());
}

void CustomToggleButtonBehaviour::Initialize(bool state) {
  toggleState_ = state;
  const engine::Transform* mark = (state ? ballOnPosition : ballOffPosition).Get();
  // The mark's local position is copied as it stands, so the ball and both marks need the same
  // parent space for the ball to rest on the mark.
  if (engine::Transform* b = ball.Get(); b && mark) b->SetLocalPosition(mark->localPosition());
  if (engine::Image* image = background.Get()) image->color = state ? onBackgroundColor : offBackgroundColor;
  if (engine::Text* shown = (state ? onText : offText).Get()) GraphicExtensions::SetAlpha(*shown, 1.0f);
  if (engine::Text* hidden = (state ? offText : onText).Get()) GraphicExtensions::SetAlpha(*hidden, 0.0f);
}

void CustomToggleButtonBehaviour::SetOn(float duration, float delay) { Slide(true, duration, delay); }

void CustomToggleButtonBehaviour::SetOff(float duration, float delay) { Slide(false, duration, delay); }

void CustomToggleButtonBehaviour::Slide(bool on, float duration, float delay) {
  if (engine::Image* image = background.Get()) {
    engine::Tweens::Color(*image, on ? onBackgroundColor : offBackgroundColor, duration).SetDelay(delay);
  }
  const engine::Transform* mark = (on ? ballOnPosition : ballOffPosition).Get();
  if (engine::Transform* b = ball.Get(); b && mark) {
    engine::Tweens::LocalMove(*b, mark->localPosition(), duration).SetEase(engine::Ease::OutCubic).SetDelay(delay);
  }
  // With the click's 0.2 s slide the fade takes 0.65 * 0.2 = 0.13 s. After the shared 0.05 s delay
  // the labels are done at 0.18 s, while the ball arrives at 0.25 s.
  const float fade = kTextFadeShare * duration;
  if (engine::Text* shown = (on ? onText : offText).Get()) engine::Tweens::Fade(*shown, 1.0f, fade).SetDelay(delay);
  if (engine::Text* hidden = (on ? offText : onText).Get()) engine::Tweens::Fade(*hidden, 0.0f, fade).SetDelay(delay);
}

}  // namespace Corvane
