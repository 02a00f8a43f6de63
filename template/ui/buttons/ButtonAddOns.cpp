/*
 * Each add-on answers pointer events by itself and needs no BaseButton beside it. ButtonHaptic
 * plays one preset for both press and release, while ButtonSound checks a flag per event.
 */
#include "template/ui/buttons/ButtonAddOns.h"

#include "template/ui/buttons/ButtonSounds.h"

namespace Corvane {

void ButtonHaptic::HapticFix() { engine::Haptics::Vibrate(); }

void ButtonHaptic::OnPointerDown(engine::PointerEventData& eventData) {
  (void)eventData;
  engine::Haptics::PlayPreset(hapticPresetType);
}

void ButtonHaptic::OnPointerUp(engine::PointerEventData& eventData) {
  (void)eventData;
  engine::Haptics::PlayPreset(hapticPresetType);
}

void ButtonSound::OnPointerClick(engine::PointerEventData& eventData) {
  (void)eventData;
  // Plays the tap sound for every click that arrives; there is no inactive variant here.
  if (playTapSound) ButtonSounds::Play(ButtonSounds::Common::ButtonTap);
}

void ButtonSound::OnPointerDown(engine::PointerEventData& eventData) {
  (void)eventData;
  if (playDownSound) ButtonSounds::Play(ButtonSounds::Common::ButtonDown);
}

void ButtonSound::OnPointerUp(engine::PointerEventData& eventData) {
  (void)eventData;
  if (playUpSound) ButtonSounds::Play(ButtonSounds::Common::ButtonUp);
}

}  // namespace Corvane
