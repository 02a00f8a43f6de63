/*
 * Plays one music track through an AudioSource, with volume fades in place of abrupt starts and
 * stops. previousVolume_ holds the volume the track should have when heard, while the source's own
 * volume moves during fades: Play and UnPause fade up to the first, Stop and Pause fade the second
 * to 0 and leave the first alone. These fades go through FadeVolume, which ends the source's
 * earlier tween before starting another. MusicService is optional; it tracks the active components
 * and can switch music off.
 */
#include "template/ui/music/MusicComponent.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioTweens.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/music/MusicService.h"
#include "template/ui/sound/Trim.h"

namespace Corvane::MusicSystem {
namespace {

// Playback positions this close to 0 count as "never played".
constexpr float kPositionTolerance = 1e-5f;

// Without a service, music counts as enabled.
bool MusicEnabled(MusicService* service) { return !service || service->IsMusicEnabled(); }

}  // namespace

engine::AudioSource* MusicComponent::AudioSource() {
  if (!lookedUp_) {
    // Set whatever the lookup finds, so a missing source is not searched for again, even if one is
    // added later.
    lookedUp_ = true;
    audioSource_ = GetComponent<engine::AudioSource>();
  }
  return audioSource_.Get();
}

void MusicComponent::Awake() {
  if (persist) engine::DontDestroyOnLoad(gameObject());
  SetDefaults();
}

void MusicComponent::OnEnable() {
  if (MusicService* service = Tesk::GetService<MusicService>()) service->Add(this);
}

void MusicComponent::OnDisable() {
  if (!Tesk::HasService<MusicService>()) return;
  if (MusicService* service = Tesk::GetService<MusicService>()) service->Remove(this);
}

MusicComponent& MusicComponent::SetDefaults() {
  previousVolume_ = volume;
  engine::AudioSource* source = AudioSource();
  if (!source) return *this;
  if (MusicService* service = Tesk::GetService<MusicService>()) source->outputAudioMixerGroup = service->MusicMixerGroup();
  source->playOnAwake = false;
  source->clip = clips.empty() ? engine::AudioClip{} : clips.front();
  // Silent until a fade raises it: with volume 0.6 the source waits at 0, and Play fades it up to
  // the 0.6 kept in previousVolume_.
  source->volume = 0.0f;
  source->pitch = pitch;
  source->loop = loop;
  source->mute = false;
  return *this;
}

MusicComponent& MusicComponent::SetClip(const engine::AudioClip& clip) {
  if (auto* source = AudioSource()) source->clip = clip;
  return *this;
}
MusicComponent& MusicComponent::SetPitch(float value) {
  if (auto* source = AudioSource()) source->pitch = value;
  return *this;
}
MusicComponent& MusicComponent::SetLoop(bool loopStatus) {
  if (auto* source = AudioSource()) source->loop = loopStatus;
  return *this;
}
MusicComponent& MusicComponent::SetMute(bool muteStatus) {
  if (auto* source = AudioSource()) source->mute = muteStatus;
  return *this;
}
MusicComponent& MusicComponent::SetVolume(float value) {
  if (auto* source = AudioSource()) source->volume = value;
  previousVolume_ = value;
  return *this;
}
MusicComponent& MusicComponent::SetRandomVolume(float minVolume, float maxVolume) {
  return SetVolume(engine::Random::Range(minVolume, maxVolume));
}
MusicComponent& MusicComponent::SetRandomPitch(float minPitch, float maxPitch) {
  return SetPitch(engine::Random::Range(minPitch, maxPitch));
}

MusicComponent& MusicComponent::SetRandomClip() {
  engine::AudioSource* source = AudioSource();
  if (clips.size() <= 1 || !source) return *this;
  const engine::AudioClip current = source->clip;
  // With clips A, B and C and B on the source, the pick is A or C. An empty pick leaves the
  // current clip in place.
  std::function<bool(const engine::AudioClip&)> other = [&current](const engine::AudioClip& c) { return !(c == current); };
  engine::AudioClip pick = IEnumerableExtensions::GetRandom(clips, std::move(other));
  if (!pick.IsNone()) source->clip = pick;
  return *this;
}

void MusicComponent::FadeVolume(float value, float duration, std::function<void()> onStart,
                                std::function<void()> onDone) {
  engine::AudioSource* source = AudioSource();
  if (!source) return;
  // Ends the tween already running under this source's id, so that two fades do not write the
  // volume in turn. Without a source the method has already returned, and neither callback runs.
  engine::Tweens::Kill(engine::TweenId(*source));
  // A value tween known by the source, so that `onStart` runs before the start volume is read:
  // a track that starts playing there fades in from the 0 it sets.
  engine::Ref<engine::AudioSource> target(*source);
  std::function<float()> get = [target, start = std::move(onStart)]() mutable {
    // The exchange empties start, so it runs on the first read only, however often the getter is
    // called.
    if (start) std::exchange(start, nullptr)();
    const engine::AudioSource* s = target.Get();
    return s ? s->volume : 0.0f;
  };
  std::function<void(float)> set = [target](float v) {
    if (engine::AudioSource* s = target.Get()) s->volume = v;
  };
  auto tween = engine::Tweens::To(std::move(get), std::move(set), value, duration);
  tween.SetId(engine::TweenId(*source)).SetLink(target);
  if (onDone) tween.OnComplete(std::move(onDone));
}

void MusicComponent::FadeToVolume(float value, float duration, Callback onComplete) {
  // Remembered as the new target: after a fade to 0.3, Pause and then UnPause bring the track back
  // to 0.3.
  previousVolume_ = value;
  std::function<void()> done;
  if (onComplete) done = [this, cb = std::move(onComplete)] { cb(*this); };
  FadeVolume(value, duration, {}, std::move(done));
}

void MusicComponent::FadeToPitch(float value, float duration, Callback onComplete) {
  engine::AudioSource* source = AudioSource();
  if (!source) return;
  // Volume fades use this same id, so a pitch change also ends a volume fade under way.
  engine::Tweens::Kill(engine::TweenId(*source));
  auto tween = engine::Tweens::Pitch(*source, value, duration);
  if (onComplete) tween.OnComplete([this, cb = std::move(onComplete)] { cb(*this); });
}

void MusicComponent::Play(bool stopAll, float crossFadeDuration) {
  MusicService* service = Tesk::GetService<MusicService>();
  // Done even with music off; only the playing is skipped further down.
  if (service) service->Activate(this);
  const bool enabled = MusicEnabled(service);
  if (stopAll && service) {
    const std::string_view own = TrimBlanks(musicName);
    const auto active = service->ActiveMusicList();
    for (const auto& entry : active) {
      MusicComponent* other = entry.Get();
      // Names are compared trimmed, so this component and any other of the same name are left
      // playing.
      if (!other || TrimBlanks(other->MusicName()) == own) continue;
      if (enabled) {
        other->Stop(crossFadeDuration);
      } else {
        // With music off the others are only deactivated in the service, with no fade.
        service->Deactivate(other);
      }
    }
  }
  if (!enabled) return;
  engine::Ref<engine::AudioSource> target(AudioSource());
  std::function<void()> begin = [target] {
    engine::AudioSource* s = target.Get();
    // A source already playing keeps its volume: at 0.2 with a target of 0.8 it rises from 0.2,
    // without restarting or dropping to silence first.
    if (s && !s->isPlaying()) {
      s->volume = 0.0f;
      s->Play();
    }
  };
  FadeVolume(previousVolume_, crossFadeDuration, std::move(begin), {});
  if (!loop && service) service->CleanUp();
}

void MusicComponent::Stop(float fadeOutDuration) {
  // Deactivated at once, while the source plays on until the fade has ended.
  if (MusicService* service = Tesk::GetService<MusicService>()) service->Deactivate(this);
  engine::Ref<engine::AudioSource> target(AudioSource());
  FadeVolume(0.0f, fadeOutDuration, {}, [target] {
    if (engine::AudioSource* s = target.Get()) s->Stop();
  });
}

// Unlike Stop, this leaves the component active in the service, and the source is paused rather
// than stopped so that UnPause can go on from its position.
void MusicComponent::Pause(float fadeOutDuration) {
  engine::Ref<engine::AudioSource> target(AudioSource());
  FadeVolume(0.0f, fadeOutDuration, {}, [target] {
    if (engine::AudioSource* s = target.Get()) s->Pause();
  });
}

void MusicComponent::UnPause(float fadeInDuration) {
  if (!MusicEnabled(Tesk::GetService<MusicService>())) return;
  engine::Ref<engine::AudioSource> target(AudioSource());
  std::function<void()> begin = [target] {
    engine::AudioSource* s = target.Get();
    // A pause whose fade has not ended leaves the source playing; then only the volume is brought
    // back up.
    if (!s || s->isPlaying()) return;
    // A track at position 0 is taken as not begun and gets Play; at a later position, such as 12
    // seconds, UnPause resumes it from there.
    if (std::fabs(s->time()) < kPositionTolerance) {
      s->Play();
    } else {
      s->UnPause();
    }
  };
  FadeVolume(previousVolume_, fadeInDuration, std::move(begin), {});
}

}  // namespace Corvane::MusicSystem
