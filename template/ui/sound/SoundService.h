#pragma once
// The registry of named sound effects and the player's saved sound switch. Effects register
// themselves while enabled; Play(name) plays the first one of that name unless sound is off.
// The switch lives only in the template save file and is read on every access.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/sound/SoundComponent.h"

namespace Corvane::SoundSystem {

class SoundService : public BaseService<SoundService> {
 public:
  ENGINE_AUTHORED(SoundService, soundMixerGroup)
  /// The output of every registered effect.
  engine::AudioMixerGroup soundMixerGroup;

  std::string SaveKeyPrefix() const override { return "Tesk.SoundService"; }

  /// True when never saved.
  bool IsSoundEnabled() const;
  /// Stores it, tells the listeners, and when off stops every effect; on starts nothing.
  void SetIsSoundEnabled(bool value);
  const engine::AudioMixerGroup& SoundMixerGroup() const { return soundMixerGroup; }
  /// Raised with the new switch on every write.
  engine::Event<bool> OnSoundStatusChanged;

  /// Once per component; a second of the same name is logged and registered behind the first.
  void Add(SoundComponent* sound);
  void Remove(SoundComponent* sound);
  /// The first registered effect of that trimmed name (exact case); null and a log line when none.
  SoundComponent* Get(std::string_view name);
  bool Has(std::string_view name) const;
  void Play(std::string_view name);
  // These walk a copy of the list taken at the call; the switch is not asked.
  void PauseAll();
  void UnPauseAll();
  void StopAll();
  void TransitionToSnapshot(const engine::AudioMixerSnapshot& snapshot, float duration);

  /// In registration order.
  const std::vector<engine::Ref<SoundComponent>>& SoundList() const { return soundList_; }

 private:
  std::vector<engine::Ref<SoundComponent>> soundList_;
};

}  // namespace Corvane::SoundSystem
