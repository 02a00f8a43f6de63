#pragma once
// One named sound effect: its clips and playback settings, played through the audio source of
// the same object. It registers with the sound service while enabled, so it can be played by
// name; playing does nothing while the player has switched sound off.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::SoundSystem {

class SoundComponent : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(SoundComponent, soundName, addToService, volume, pitch, loop, clips)
  /// Found by this name, compared with white space trimmed at both ends.
  std::string soundName;
  bool addToService = true;
  float volume = 0.75f;
  float pitch = 1.0f;
  bool loop = false;
  /// The first is the initial clip; the others serve SetRandomClip.
  std::vector<engine::AudioClip> clips;

  const std::string& SoundName() const { return soundName; }
  float Volume() const { return volume; }
  float Pitch() const { return pitch; }
  bool Loop() const { return loop; }
  const std::vector<engine::AudioClip>& Clips() const { return clips; }
  /// The audio source of this object, looked up once; null when it has none.
  engine::AudioSource* AudioSource();

  /// Output to the service's group, no play on wake, the first clip, the authored volume,
  /// pitch and loop, not muted.
  SoundComponent& SetDefaults();
  // These set the audio source only; the authored fields stay.
  SoundComponent& SetClip(const engine::AudioClip& clip);
  SoundComponent& SetVolume(float value);
  SoundComponent& SetPitch(float value);
  SoundComponent& SetLoop(bool loopStatus);
  SoundComponent& SetMute(bool muteStatus);
  /// A clip other than the current one, drawn from the shared generator; needs two clips.
  SoundComponent& SetRandomClip();
  /// Uniform between the bounds, both included.
  SoundComponent& SetRandomPitch(float minPitch, float maxPitch);
  SoundComponent& SetRandomVolume(float minVolume, float maxVolume);

  /// Stops every tween of the source where it stands (their callbacks never come), then tweens
  /// to the value over `duration` seconds; onComplete when it arrives.
  void FadeToVolume(float value, float duration, std::function<void()> onComplete = {});
  void FadeToPitch(float value, float duration, std::function<void()> onComplete = {});

  /// Nothing while sound is off; on top of itself when already playing; else starts.
  void Play();
  void Pause();
  /// Only while sound is on.
  void UnPause();
  void Stop();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool SoundEnabled();

  engine::Ref<engine::AudioSource> audioSource_;
  bool lookedUp_ = false;
};

}  // namespace Corvane::SoundSystem
