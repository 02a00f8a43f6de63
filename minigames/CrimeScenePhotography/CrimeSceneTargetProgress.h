#pragma once
// A piece of evidence's ring: it fills while the detection sphere holds the piece, empties four
// times as fast once the sphere has left, and when full reports completion and goes away.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTargetProgress : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CrimeSceneTargetProgress, completionTime, ring)

  /// A ring empties this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;
  /// Seconds from a stop to the call that clears the running flag.
  static constexpr float kDisableDelay = 0.1f;
  /// The ring shader's fill, 0 to 1.
  static constexpr const char* kProgressProperty = "progress";
  static constexpr const char* kDisableProgress = "DisableProgress";

  /// Seconds of continuous detection that fill the ring.
  float completionTime = 2.0f;
  engine::Ref<engine::Renderer> ring;

  engine::Event<> OnProgressComplete;
  /// The fill, 0 to 1.
  engine::Event<float> OnProgressStep;

  /// Neither does anything once the ring is full; a start while running and a stop while
  /// stopped do nothing either.
  void StartProgress();
  void StopProgress();
  void DisableProgress() { inProgress = false; }
  /// Writes the fill to the ring's material; raises OnProgressStep when asked.
  void UpdateTime(float fill, bool invoke);

  float Time() const { return time; }
  bool Completed() const { return completed; }
  bool InProgress() const { return inProgress; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float time = 0.0f;
  bool completed = false;
  bool inProgress = false;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
