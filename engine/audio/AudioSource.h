#pragma once
// A sound player on an object, as state only: nothing is heard. It keeps what callers and tests
// read: the clip and its settings, whether it plays or is paused, where playback stands, and the
// clips played on top. Playback advances with unscaled frame time times the pitch (the audio
// system's work in the Update stage, after the components' Update); a clip that does not loop
// stops by itself at its end.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  ENGINE_AUTHORED(AudioSource, clip, volume, pitch, loop, mute, playOnAwake, outputAudioMixerGroup)
  AudioClip clip;
  /// 0 to 1.
  float volume = 1.0f;
  /// Playback speed; 0 or less holds the position.
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  /// Plays when the component is enabled.
  bool playOnAwake = true;
  AudioMixerGroup outputAudioMixerGroup;

  /// Starts the clip from its beginning (also while playing or paused). Without a clip nothing
  /// plays and a warning says so.
  void Play();
  /// Plays `clip` once on top of whatever plays; counted. None plays nothing (a warning).
  void PlayOneShot(const AudioClip& clip);
  /// Holds playback where it stands (the clips on top too); nothing when nothing plays.
  void Pause();
  /// Goes on from where Pause held it; nothing when not paused.
  void UnPause();
  /// Ends playback and the clips on top; the position goes back to 0.
  void Stop();

  /// Playing and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  /// Seconds into the clip.
  float time() const { return static_cast<float>(positionUs_ / 1e6); }
  /// Moves playback, clamped to the clip.
  void SetTime(float seconds);

  /// How often Play started the clip.
  int playCount() const { return playCount_; }
  /// How often PlayOneShot was called.
  int oneShotCount() const { return oneShotCount_; }
  /// Clips played on top that have not ended yet, oldest first.
  std::vector<AudioClip> oneShotsPlaying() const;

  /// The audio system's per-frame work: advances playback by `deltaUs` of audio time.
  void Advance(std::int64_t deltaUs);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    AudioClip clip;
    double remainingUs = 0;
  };

  bool playing_ = false;
  bool paused_ = false;
  // Fractional: a pitch other than 1 moves by parts of a microsecond.
  double positionUs_ = 0;
  std::vector<Voice> voices_;
  int playCount_ = 0;
  int oneShotCount_ = 0;
  bool registered_ = false;
};

}  // namespace engine
