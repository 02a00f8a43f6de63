#pragma once
// A particle emitter as state only: nothing is drawn and no particle is simulated. It keeps what
// callers and tests read: whether it plays and emits, how long it has, and how often it was
// started and cleared. Time is scaled time.
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  ENGINE_AUTHORED(ParticleSystem, duration, loop, startLifetime, playOnAwake, emissionRateMultiplier, noiseStrength,
                  gravityModifier)
  /// Seconds of emission per cycle.
  float duration = 5.0f;
  /// A looping system emits until stopped; otherwise emission ends after `duration`.
  bool loop = true;
  /// Seconds the last emitted particles live after emission ends; the system plays until then.
  float startLifetime = 5.0f;
  /// Plays when the component wakes.
  bool playOnAwake = true;
  /// The emission, noise and main modules' settings a game drives; kept for a front-end, they
  /// change nothing here.
  float emissionRateMultiplier = 1.0f;
  float noiseStrength = 0.0f;
  float gravityModifier = 0.0f;

  /// Starts a new cycle from time 0 (also while playing) and counts it.
  void Play();
  /// Ends emission and play at once; particles already out stay alive for `startLifetime`.
  void Stop();
  /// Removes the particles already out; a playing system goes on emitting.
  void Clear();
  /// Sends out `count` particles at once, playing or not; they live `startLifetime`.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  /// Whether the system plays or has particles out.
  bool IsAlive() const { return playing_ || aliveFor_ > 0.0f; }
  /// Seconds since the current cycle started.
  float time() const { return time_; }
  int playCount() const { return playCount_; }
  int clearCount() const { return clearCount_; }
  /// Particles sent out by Emit, in all.
  int emittedCount() const { return emittedCount_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  /// Seconds left to the last particle once emission has ended.
  float aliveFor_ = 0.0f;
  int playCount_ = 0;
  int clearCount_ = 0;
  int emittedCount_ = 0;
};

}  // namespace engine
