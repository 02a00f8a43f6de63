/*
 * Drives the audio source on the component's own object. Awake copies the authored settings to it,
 * and enabling and disabling keep the component's entry in SoundService up to date. The setters
 * return the component so that calls can be chained. Without a source, setters, fades and playback
 * calls leave everything as it is.
 */
#include "template/ui/sound/SoundComponent.h"

#include <utility>

#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/sound/SoundService.h"

namespace Corvane::SoundSystem {

// The flag is set before the lookup, so a failed lookup is remembered too: a source added to the
// object after the first call is not found.
engine::AudioSource* SoundComponent::AudioSource() {
  if (!lookedUp_) {
    lookedUp_ = true;
    audioSource_ = GetComponent<engine::AudioSource>();
  }
  return audioSource_.Get();
}

// With no service there is no switch to ask, and sound counts as on.
bool SoundComponent::SoundEnabled() {
  SoundService* service = Tesk::GetService<SoundService>();
  return !service || service->IsSoundEnabled();
}

void SoundComponent::Awake() { SetDefaults(); }

void SoundComponent::OnEnable() {
  if (!addToService) return;
  if (SoundService* service = Tesk::GetService<SoundService>()) service->Add(this);
}

void SoundComponent::OnDisable() {
  // The service may already be gone when this runs, so its presence is asked before it is fetched.
  if (!Tesk::HasService<SoundService>()) return;
  SoundService* service = Tesk::GetService<SoundService>();
  // Has matches by name but Remove by address. A component that never registered can pass the
  // first test through a namesake, and Remove then leaves that namesake in the list.
  if (service && service->Has(soundName)) service->Remove(this);
}

SoundComponent& SoundComponent::SetDefaults() {
  engine::AudioSource* source = AudioSource();
  if (!source) return *this;
  // Without a service the source keeps the mixer group it has.
  if (SoundService* service = Tesk::GetService<SoundService>()) source->outputAudioMixerGroup = service->SoundMixerGroup();
  source->playOnAwake = false;
  source->clip = clips.empty() ? engine::AudioClip{} : clips.front();
  source->volume = volume;
  source->pitch = pitch;
  source->loop = loop;
  source->mute = false;
  return *this;
}

SoundComponent& SoundComponent::SetClip(const engine::AudioClip& clip) {
  if (auto* source = AudioSource()) source->clip = clip;
  return *this;
}
SoundComponent& SoundComponent::SetVolume(float value) {
  if (auto* source = AudioSource()) source->volume = value;
  return *this;
}
SoundComponent& SoundComponent::SetPitch(float value) {
  if (auto* source = AudioSource()) source->pitch = value;
  return *this;
}
SoundComponent& SoundComponent::SetLoop(bool loopStatus) {
  if (auto* source = AudioSource()) source->loop = loopStatus;
  return *this;
}
SoundComponent& SoundComponent::SetMute(bool muteStatus) {
  if (auto* source = AudioSource()) source->mute = muteStatus;
  return *this;
}

// Changes the clip only; it does not start playback.
SoundComponent& SoundComponent::SetRandomClip() {
  engine::AudioSource* source = AudioSource();
  if (clips.size() <= 1) {
    engine::Debug::Log("You have only one clip in clips list. Can't set random clip!");
    return *this;
  }
  if (!source) return *this;
  const engine::AudioClip current = source->clip;
  // Filters before drawing: with clips A, B, A and A current, B is the only candidate.
  std::function<bool(const engine::AudioClip&)> other = [&current](const engine::AudioClip& c) { return !(c == current); };
  engine::AudioClip pick = IEnumerableExtensions::GetRandom(clips, std::move(other));
  // Every clip equal to the current one: nothing else to switch to.
  if (!pick.IsNone()) source->clip = pick;
  return *this;
}

SoundComponent& SoundComponent::SetRandomPitch(float minPitch, float maxPitch) {
  return SetPitch(engine::Random::Range(minPitch, maxPitch));
}
SoundComponent& SoundComponent::SetRandomVolume(float minVolume, float maxVolume) {
  return SetVolume(engine::Random::Range(minVolume, maxVolume));
}

void SoundComponent::FadeToVolume(float value, float duration, std::function<void()> onComplete) {
  engine::AudioSource* source = AudioSource();
  if (!source) return;
  // Volume and pitch fades share the source as their tween id, so starting one also ends the
  // other. A pitch fade begun halfway through a volume fade from 0 to 1 leaves the volume near its
  // value at that moment.
  engine::Tweens::Kill(engine::TweenId(*source));
  auto tween = engine::Tweens::Volume(*source, value, duration);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void SoundComponent::FadeToPitch(float value, float duration, std::function<void()> onComplete) {
  engine::AudioSource* source = AudioSource();
  if (!source) return;
  engine::Tweens::Kill(engine::TweenId(*source));
  auto tween = engine::Tweens::Pitch(*source, value, duration);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void SoundComponent::Play() {
  if (!SoundEnabled()) return;
  engine::AudioSource* source = AudioSource();
  if (!source) return;
  // A second Play on the source would restart the clip; the one-shot lets the running sound finish
  // underneath.
  if (source->isPlaying()) {
    source->PlayOneShot(source->clip);
  } else {
    source->Play();
  }
}

void SoundComponent::Pause() {
  if (auto* source = AudioSource()) source->Pause();
}

// Asks the switch because it can make sound heard again; Pause and Stop only silence, so they do
// not ask.
void SoundComponent::UnPause() {
  if (!SoundEnabled()) return;
  if (auto* source = AudioSource()) source->UnPause();
}

void SoundComponent::Stop() {
  if (auto* source = AudioSource()) source->Stop();
}

}  // namespace Corvane::SoundSystem
