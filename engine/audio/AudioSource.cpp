/*
 * Keeps playback as a position in microseconds plus a list of one-shot voices, each counting down
 * its remaining time. Awake registers the source with the AudioSystem, whose frame pass calls
 * Advance; the playback controls only change the state that Advance reads. OnDestroy takes the
 * source out again, so the system does not keep a pointer to a dead object.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Rounded to whole microseconds: 0.5 s gives 500000. An empty or negative length counts as 0.
double LengthUs(const AudioClip& clip) { return clip.length > 0 ? std::round(static_cast<double>(clip.length) * 1e6) : 0.0; }

}  // namespace

void AudioSource::Awake() {
  Engine::Current().Get<AudioSystem>().Register(this);
  registered_ = true;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// A disabled source is silent, as on a device.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  // The engine or its audio system may already be gone here, so both lookups tolerate null.
  if (Engine* engine = Engine::TryCurrent()) {
    if (auto* system = engine->TryGet<AudioSystem>()) system->Unregister(this);
  }
}

void AudioSource::Play() {
  if (clip.IsNone()) {
    Debug::LogWarning("AudioSource on '" + gameObject().name() + "' has no clip to play.");
    return;
  }
  playing_ = true;
  // The paused flag is shared, so this also releases one-shots that Pause was holding.
  paused_ = false;
  positionUs_ = 0;
  ++playCount_;
}

void AudioSource::PlayOneShot(const AudioClip& shot) {
  if (shot.IsNone()) {
    Debug::LogWarning("AudioSource on '" + gameObject().name() + "' was given no clip to play once.");
    return;
  }
  ++oneShotCount_;
  voices_.push_back(Voice{shot, LengthUs(shot)});
}

void AudioSource::Pause() {
  // One-shots alone can be paused too, although isPaused() then stays false because it also asks
  // for a playing clip.
  if (playing_ || !voices_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  positionUs_ = 0;
  voices_.clear();
}

void AudioSource::SetTime(float seconds) {
  const double length = LengthUs(clip);
  const double us = static_cast<double>(seconds) * 1e6;
  positionUs_ = us < 0 ? 0 : (us > length ? length : us);
}

std::vector<AudioClip> AudioSource::oneShotsPlaying() const {
  std::vector<AudioClip> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_) out.push_back(v.clip);
  return out;
}

void AudioSource::Advance(std::int64_t deltaUs) {
  // Written as a negated test so that a NaN pitch holds playback as well.
  if (paused_ || deltaUs <= 0 || !(pitch > 0)) return;
  const double step = static_cast<double>(deltaUs) * static_cast<double>(pitch);
  for (auto it = voices_.begin(); it != voices_.end();) {
    it->remainingUs -= step;
    it = it->remainingUs <= 0 ? voices_.erase(it) : it + 1;
  }
  if (!playing_) return;
  positionUs_ += step;
  const double length = LengthUs(clip);
  if (positionUs_ < length) return;
  if (loop) {
    // The remainder carries the overshoot into the next round: 1010000 in a 1 s clip becomes
    // 10000. A zero length is kept away from fmod, which would return NaN.
    positionUs_ = length > 0 ? std::fmod(positionUs_, length) : 0;
  } else {
    playing_ = false;
    positionUs_ = 0;
  }
}

}  // namespace engine
