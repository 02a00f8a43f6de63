/*
 * Keeps the registered effects in a list, finds them by name and stores the sound switch. Lookups
 * go through the list in registration order and compare trimmed names. Components add and remove
 * themselves as they are enabled and disabled, so an effect can be found only while it is
 * registered.
 */
#include "template/ui/sound/SoundService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "template/core/save/SaveService.h"
#include "template/ui/sound/Trim.h"

namespace Corvane::SoundSystem {

using SaveSystem::SaveService;

bool SoundService::IsSoundEnabled() const { return SaveService::GetBool(SaveKeyPrefix() + ".IsSoundEnabled", true); }

void SoundService::SetIsSoundEnabled(bool value) {
  // Saved before the event, so a listener that calls IsSoundEnabled reads the new value.
  SaveService::SetBool(SaveKeyPrefix() + ".IsSoundEnabled", value);
  OnSoundStatusChanged.Invoke(value);
  if (!value) StopAll();
}

void SoundService::Add(SoundComponent* sound) {
  if (!sound) return;
  // Adding the same component twice keeps its one entry and its place in the order.
  for (const auto& entry : soundList_) {
    if (entry.Get() == sound) return;
  }
  const std::string_view name = TrimBlanks(sound->SoundName());
  const bool duplicate = std::any_of(soundList_.begin(), soundList_.end(), [name](const auto& entry) {
    return entry && TrimBlanks(entry->SoundName()) == name;
  });
  if (duplicate) engine::Debug::Log("Multiple sound items added: " + sound->SoundName());
  soundList_.emplace_back(sound);
}

// Erasing keeps the order of the rest, so the next effect of the same name becomes the one that
// Get returns.
void SoundService::Remove(SoundComponent* sound) {
  auto it = std::find_if(soundList_.begin(), soundList_.end(), [sound](const auto& entry) { return entry.Get() == sound; });
  if (it != soundList_.end()) soundList_.erase(it);
}

// " ButtonTap " finds "ButtonTap", but "buttontap" does not.
SoundComponent* SoundService::Get(std::string_view name) {
  const std::string_view wanted = TrimBlanks(name);
  for (const auto& entry : soundList_) {
    if (entry && TrimBlanks(entry->SoundName()) == wanted) return entry.Get();
  }
  engine::Debug::Log("Can't find sound: " + std::string(name));
  return nullptr;
}

bool SoundService::Has(std::string_view name) const {
  const std::string_view wanted = TrimBlanks(name);
  return std::any_of(soundList_.begin(), soundList_.end(),
                     [wanted](const auto& entry) { return entry && TrimBlanks(entry->SoundName()) == wanted; });
}

void SoundService::Play(std::string_view name) {
  if (SoundComponent* sound = Get(name)) sound->Play();
}

void SoundService::PauseAll() {
  // A change to soundList_ during the loop could invalidate its iterators; the copy is not
  // affected.
  const auto list = soundList_;
  for (const auto& entry : list) {
    if (entry) {
      if (auto* source = entry->AudioSource()) source->Pause();
    }
  }
}

void SoundService::UnPauseAll() {
  const auto list = soundList_;
  for (const auto& entry : list) {
    // Goes through the component, whose UnPause does nothing while the switch is off, whereas
    // PauseAll and StopAll act on the source directly.
    if (entry) entry->UnPause();
  }
}

void SoundService::StopAll() {
  const auto list = soundList_;
  for (const auto& entry : list) {
    if (entry) {
      if (auto* source = entry->AudioSource()) source->Stop();
    }
  }
}

void SoundService::TransitionToSnapshot(const engine::AudioMixerSnapshot& snapshot, float duration) {
  engine::AudioMixers::TransitionToSnapshot(snapshot, duration);
}

}  // namespace Corvane::SoundSystem
