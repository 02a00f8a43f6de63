/*
 * Advances a playback clock by scaled frame time: while playing only time_ moves, and once stopped
 * aliveFor_ counts down to zero instead.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  aliveFor_ = 0.0f;
  ++playCount_;
}

void ParticleSystem::Stop() {
  if (playing_) {
    // Once emission has ended by itself, only the rest of the last particles' life is left:
    // duration 5, startLifetime 5, stopped at time 7 leaves 3 seconds.
    const float left = emitting_ ? startLifetime : duration + startLifetime - time_;
    aliveFor_ = left > 0.0f ? left : 0.0f;
  }
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() {
  aliveFor_ = 0.0f;
  ++clearCount_;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  emittedCount_ += count;
  // Never shortens a longer remaining life.
  if (aliveFor_ < startLifetime) aliveFor_ = startLifetime;
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (!playing_) {
    if (aliveFor_ > 0.0f) aliveFor_ = aliveFor_ > dt ? aliveFor_ - dt : 0.0f;
    return;
  }
  time_ += dt;
  if (loop) {
    if (time_ >= duration && duration > 0.0f) time_ -= duration;
    return;
  }
  if (emitting_ && time_ >= duration) emitting_ = false;
  if (!emitting_ && time_ >= duration + startLifetime) playing_ = false;
}

}  // namespace engine
