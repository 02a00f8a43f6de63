#pragma once
// One named music track, played through the audio source of the same object. Tracks never
// start or stop abruptly: starting and resuming fade the volume in, stopping and pausing fade it
// out. It registers with the music service while enabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MusicSystem {

class MusicComponent : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MusicComponent, musicName, volume, pitch, loop, persist, clips)
  /// Found by this name, compared with white space trimmed at both ends.
  std::string musicName;
  /// The volume the track fades in to.
  float volume = 0.75f;
  float pitch = 1.0f;
  /// A track that does not loop is stopped by the service's clean-up once it has finished.
  bool loop = true;
  /// The object survives scene loads.
  bool persist = false;
  /// The first is the initial clip.
  std::vector<engine::AudioClip> clips;

  const std::string& MusicName() const { return musicName; }
  float Volume() const { return volume; }
  float Pitch() const { return pitch; }
  bool Loop() const { return loop; }
  bool Persist() const { return persist; }
  const std::vector<engine::AudioClip>& Clips() const { return clips; }
  /// The audio source of this object, looked up once; null when it has none.
  engine::AudioSource* AudioSource();
  /// What fades in when the track starts or resumes.
  float PreviousVolume() const { return previousVolume_; }

  /// Output to the service's group, no play on wake, the first clip, volume 0 (the authored
  /// volume is what fades in), the authored pitch and loop, not muted.
  MusicComponent& SetDefaults();
  MusicComponent& SetClip(const engine::AudioClip& clip);
  MusicComponent& SetPitch(float value);
  MusicComponent& SetLoop(bool loopStatus);
  MusicComponent& SetMute(bool muteStatus);
  /// The source's volume and the one that fades in.
  MusicComponent& SetVolume(float value);
  /// Uniform between the bounds, both included; also the one that fades in.
  MusicComponent& SetRandomVolume(float minVolume, float maxVolume);
  MusicComponent& SetRandomPitch(float minPitch, float maxPitch);
  /// A clip other than the current one, drawn from the shared generator; nothing with fewer
  /// than two clips.
  MusicComponent& SetRandomClip();

  using Callback = std::function<void(MusicComponent&)>;
  /// Every fade first stops every tween of the source where it stands (their callbacks never
  /// come). This one also becomes the volume that fades in.
  void FadeToVolume(float value, float duration, Callback onComplete = {});
  void FadeToPitch(float value, float duration, Callback onComplete = {});

  /// Makes the track active; with stopAll every other active track of another name fades out
  /// over the same time. While music is off the track stays active and silent.
  void Play(bool stopAll = true, float crossFadeDuration = 1.0f);
  /// Leaves the active list, fades out, then stops.
  void Stop(float fadeOutDuration = 1.0f);
  /// Fades out, then pauses; stays active.
  void Pause(float fadeOutDuration = 1.0f);
  /// Only while music is on: fades in, from the start when it never played, else where it paused.
  void UnPause(float fadeInDuration = 1.0f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Fades the volume; `onStart` runs when the fade starts, `onDone` when it arrives.
  void FadeVolume(float value, float duration, std::function<void()> onStart, std::function<void()> onDone);

  engine::Ref<engine::AudioSource> audioSource_;
  bool lookedUp_ = false;
  float previousVolume_ = 0.75f;
};

}  // namespace Corvane::MusicSystem
