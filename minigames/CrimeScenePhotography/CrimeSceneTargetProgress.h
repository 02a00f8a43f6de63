#pragma once
// A piece of evidence's ring: it fills while the detection sphere holds the piece, empties four
// times as fast once the sphere has left, and when full reports completion and goes away.
#include "template/ui/minigame/FillRing.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTargetProgress : public LevelSystem::FillRing {
 public:
  ENGINE_AUTHORED(CrimeSceneTargetProgress, completionTime, ring)

  /// A ring empties this many times faster than it fills.
  static constexpr float kDrainSpeed = 4.0f;

  CrimeSceneTargetProgress() : FillRing(kDrainSpeed, Phase::LateUpdate, Ending::DestroyObject, false) {}
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
