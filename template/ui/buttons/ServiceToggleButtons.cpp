/*
 * Ties toggle buttons to switches that services hold. The shared base runs the flow: Start shows
 * the state, and a click inverts and saves it before the usual click handling. The concrete
 * buttons supply just the read and the write, looking their service up at each call.
 */
#include "template/ui/buttons/ServiceToggleButtons.h"

#include "template/core/data/DataService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/music/MusicService.h"
#include "template/ui/sound/SoundService.h"

namespace Corvane {

void ServiceToggleButton::Start() { Initialize(ToggleState()); }

void ServiceToggleButton::OnPointerClick(engine::PointerEventData& eventData) {
  // With the sound on, ToggleState() gives true and false is saved. Without the service nothing is
  // stored, but the click handling and OnToggle below still run.
  SaveSwitch(!ToggleState());
  BaseButton::OnPointerClick(eventData);
  OnToggle();
}

bool ToggleSoundButton::ToggleState() const {
  const auto* sounds = Tesk::GetService<SoundSystem::SoundService>();
  return sounds && sounds->IsSoundEnabled();
}

void ToggleSoundButton::SaveSwitch(bool value) {
  if (auto* sounds = Tesk::GetService<SoundSystem::SoundService>()) sounds->SetIsSoundEnabled(value);
}

bool ToggleMusicButton::ToggleState() const {
  const auto* music = Tesk::GetService<MusicSystem::MusicService>();
  return music && music->IsMusicEnabled();
}

void ToggleMusicButton::SaveSwitch(bool value) {
  if (auto* music = Tesk::GetService<MusicSystem::MusicService>()) music->SetIsMusicEnabled(value);
}

bool ToggleHapticButton::ToggleState() const {
  const auto* data = Tesk::GetService<DataService>();
  return data && data->IsHapticEnabled();
}

void ToggleHapticButton::SaveSwitch(bool value) {
  if (auto* data = Tesk::GetService<DataService>()) data->SetIsHapticEnabled(value);
}

}  // namespace Corvane
