#pragma once
// A hidden object's gaze ring: it fills while the object stays in the detective's fan, drains
// four times as fast once the fan leaves it (resuming from what is left), and once full it
// reports completion, drains without telling the object and removes itself.
#include "template/ui/minigame/FillRing.h"

namespace Corvane::MiniGames::FollowFootprints {

class DetectionProgress : public LevelSystem::FillRing {
 public:
  ENGINE_AUTHORED(DetectionProgress, ring)

  /// Seconds in the fan that fill a ring; one value for every ring.
  static constexpr float kCompletionTime = 0.75f;
  /// A ring drains this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;

  DetectionProgress() : FillRing(kDrainSpeed, Phase::Update, Ending::DrainThenRemove, false) {
    completionTime = kCompletionTime;
  }
};

}  // namespace Corvane::MiniGames::FollowFootprints
