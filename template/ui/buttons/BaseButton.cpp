/*
 * Turns pointer events into feedback and scene events. Awake finds the UI button, and
 * IsInteractable reads its flag at each use, so a change applies from the next event. The sound,
 * haptic and log steps are virtual, so a subclass can replace one and keep the order.
 */
#include "template/ui/buttons/BaseButton.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "template/ui/buttons/ButtonSounds.h"

namespace Corvane {

std::string BaseButton::Description() const {
  if (!description.empty()) return description;
  // The bare class name, without its namespaces.
  const std::string full = engine::di::TypeName(typeid(*this));
  const auto cut = full.rfind("::");
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

bool BaseButton::IsInteractable() const {
  const engine::Button* b = button_.Get();
  return b && b->interactable;
}

void BaseButton::Awake() { button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

void BaseButton::OnPointerClick(engine::PointerEventData& eventData) {
  (void)eventData;
  // Feedback comes before the check because both methods choose an inactive variant themselves.
  // The event comes last, so a handler that disables the button does not change this click's sound
  // or haptic.
  if (playClickSound) PlaySound();
  if (triggerHaptic) TriggerHaptic();
  if (!IsInteractable()) return;
  if (logEvent) LogEvent();
  onPointerClickEvent();
}

void BaseButton::OnPointerDown(engine::PointerEventData& eventData) {
  (void)eventData;
  if (playDownSound) ButtonSounds::Play(ButtonSounds::Common::ButtonDown);
  onPointerDownEvent();
}

void BaseButton::OnPointerUp(engine::PointerEventData& eventData) {
  (void)eventData;
  if (playUpSound) ButtonSounds::Play(ButtonSounds::Common::ButtonUp);
  onPointerUpEvent();
}

void BaseButton::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void BaseButton::SetInteractable(bool isInteractable) {
  // Does nothing before Awake has found the button, or when there is none.
  if (engine::Button* b = button_.Get()) b->interactable = isInteractable;
}

void BaseButton::PlaySound() {
  ButtonSounds::Play(IsInteractable() ? ButtonSounds::Common::ButtonTap : ButtonSounds::Common::ButtonInactive);
}

void BaseButton::TriggerHaptic() {
  engine::Haptics::PlayPreset(IsInteractable() ? engine::HapticPreset::Selection : engine::HapticPreset::Warning);
}

void BaseButton::LogEvent() { engine::Debug::Log("Button clicked: " + Description()); }

}  // namespace Corvane
