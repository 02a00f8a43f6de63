/*
 * Turns trigger contacts into ring progress and a steady event: entering or leaving a collider
 * starts or stops its piece's ring and stores the piece, which Update then reports through
 * OnTargetTrigger.
 */
#include "minigames/CrimeScenePhotography/DetectionSphere.h"

#include "engine/scene/GameObject.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

namespace {
CrimeSceneTarget* TargetOf(engine::Collider& collider) { return collider.GetComponentInParent<CrimeSceneTarget>(); }
}  // namespace

void DetectionSphere::OnTriggerEnter(engine::Collider& other) {
  CrimeSceneTarget* target = TargetOf(other);
  lastTarget = engine::Ref<CrimeSceneTarget>(target);
  if (!target) return;
  if (CrimeSceneTargetProgress* ring = target->progress.Get()) ring->StartProgress();
}

void DetectionSphere::OnTriggerExit(engine::Collider& other) {
  CrimeSceneTarget* target = TargetOf(other);
  // Leaving stores the piece too, so the event goes on for the one just left; a collider that
  // belongs to no piece sets this to null.
  lastTarget = engine::Ref<CrimeSceneTarget>(target);
  if (!target) return;
  if (CrimeSceneTargetProgress* ring = target->progress.Get()) ring->StopProgress();
}

void DetectionSphere::Update() {
  CrimeSceneTarget* target = lastTarget.Get();
  if (!target) return;
  if (!target->Available()) {
    lastTarget = nullptr;
    return;
  }
  OnTargetTrigger(*target);
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
