#pragma once
// A hidden object's gaze ring: it fills while the object stays in the detective's fan, drains
// four times as fast once the fan leaves it (resuming from what is left), and once full it
// reports completion, drains without telling the object and removes itself.
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::FollowFootprints {

class DetectionProgress : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(DetectionProgress, ring)

  /// Seconds in the fan that fill a ring; one value for every ring.
  static constexpr float completionTime = 0.75f;
  /// A ring drains this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;
  /// Seconds after a stop before the ring counts as idle.
  static constexpr float kDisableDelay = 0.1f;
  static constexpr const char* kDisableProgress = "DisableProgress";
  /// The ring shader's fill, 0 to 1.
  static constexpr const char* kProgressProperty = "progress";

  engine::Ref<engine::Renderer> ring;

  engine::Event<> OnProgressComplete;
  /// The fill, 0 to 1.
  engine::Event<float> OnProgressStep;

  /// Neither does anything once the ring is completed.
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
  void Update() override;

 private:
  float time = 0.0f;
  bool completed = false;
  bool inProgress = false;
};

}  // namespace Corvane::MiniGames::FollowFootprints
