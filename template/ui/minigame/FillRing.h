#pragma once
// A progress ring that fills while something holds its target and drains when it lets go. Full,
// it reports completion once and goes away, either at once with its object or after draining.
// The games differ in timings and in when the ring is evaluated; a game's ring is a subclass that
// sets them.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::LevelSystem {

class FillRing : public engine::Behaviour {
 public:
  // Authored: completionTime and ring (each subclass names them in its ENGINE_AUTHORED).

  /// Which frame stage fills and drains the ring.
  enum class Phase { Update, LateUpdate };
  /// What a completed ring does: its object is destroyed at the next evaluation, or the ring
  /// drains on (raising nothing) and then removes itself.
  enum class Ending { DestroyObject, DrainThenRemove };

  /// The ring shader's fill, 0 to 1.
  static constexpr const char* kProgressProperty = "progress";
  static constexpr const char* kDisableProgress = "DisableProgress";
  /// Seconds from a stop to the call that clears the running flag.
  static constexpr float kDisableDelay = 0.1f;

  /// Seconds of holding that fill the ring.
  float completionTime = 2.0f;
  engine::Ref<engine::Renderer> ring;

  engine::Event<> OnProgressComplete;
  /// The fill, 0 to 1.
  engine::Event<float> OnProgressStep;

  /// Neither does anything once the ring is full; a start while running and a stop while
  /// stopped do nothing either. A start also marks the ring targeted for this frame.
  void StartProgress();
  void StopProgress();
  void DisableProgress() { inProgress = false; }
  /// Writes the fill to the ring's material; raises OnProgressStep when asked.
  void UpdateTime(float fill, bool raise);

  float Time() const { return time; }
  bool Completed() const { return completed; }
  bool InProgress() const { return inProgress; }
  bool Targeted() const { return targeted; }

 protected:
  /// `drainSpeed`: the drain's speed as a multiple of the fill's. `holdEachFrame`: the holder
  /// must start the ring again in every frame's update stage, or the ring stops by itself at
  /// its next evaluation.
  FillRing(float drainSpeed, Phase phase, Ending ending, bool holdEachFrame)
      : drainSpeed_(drainSpeed), phase_(phase), ending_(ending), holdEachFrame_(holdEachFrame) {}

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Evaluate();

  float drainSpeed_;
  Phase phase_;
  Ending ending_;
  bool holdEachFrame_;
  float time = 0.0f;
  bool completed = false;
  bool inProgress = false;
  bool targeted = false;
};

}  // namespace Corvane::LevelSystem
