#pragma once
// A mark's fill ring: it fills while the lamp's ray rests on the mark, drains four times as fast
// when the ray leaves, and once full it reports completion, drains without telling the mark and
// removes itself.
#include "template/ui/minigame/FillRing.h"

namespace Corvane::MiniGames::CauseOfDeath {

class HintProgress : public LevelSystem::FillRing {
 public:
  ENGINE_AUTHORED(HintProgress, ring)

  /// Seconds of light that fill a ring.
  static constexpr float kCompletionTime = 0.75f;
  /// A ring drains this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;

  HintProgress() : FillRing(kDrainSpeed, Phase::Update, Ending::DrainThenRemove, false) {
    completionTime = kCompletionTime;
  }
};

}  // namespace Corvane::MiniGames::CauseOfDeath
