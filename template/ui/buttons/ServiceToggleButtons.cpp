#include "template/ui/buttons/ServiceToggleButtons.h"

#include "template/core/data/DataService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/buttons/ButtonSounds.h"

namespace Corvane {

void ServiceToggleButton::Start() { Initialize(ToggleState()); }

void ServiceToggleButton::OnPointerClick(engine::PointerEventData& eventData) {
  SaveSwitch(!ToggleState());
  BaseButton::OnPointerClick(eventData);
  OnToggle();
}

bool ToggleSoundButton::ToggleState() const { return ButtonSounds::SoundEnabled(); }
void ToggleSoundButton::SaveSwitch(bool value) { ButtonSounds::SetSoundEnabled(value); }

bool ToggleMusicButton::ToggleState() const { return ButtonSounds::MusicEnabled(); }
void ToggleMusicButton::SaveSwitch(bool value) { ButtonSounds::SetMusicEnabled(value); }

bool ToggleHapticButton::ToggleState() const {
  const auto* data = Tesk::GetService<DataService>();
  return data && data->IsHapticEnabled();
}

void ToggleHapticButton::SaveSwitch(bool value) {
  if (auto* data = Tesk::GetService<DataService>()) data->SetIsHapticEnabled(value);
}

}  // namespace Corvane
