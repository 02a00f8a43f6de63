/*
 * Moves a ring's fill up while the piece is held and down once it is let go. StartProgress and
 * StopProgress only switch the direction; LateUpdate changes the time and UpdateTime writes its
 * share to the ring's material.
 */
#include "minigames/CrimeScenePhotography/CrimeSceneTargetProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

namespace {
int ProgressId() {
  static const int id = engine::Shader::PropertyToID(CrimeSceneTargetProgress::kProgressProperty);
  return id;
}
}  // namespace

void CrimeSceneTargetProgress::Awake() { UpdateTime(0.0f, false); }

void CrimeSceneTargetProgress::StartProgress() {
  if (completed || inProgress) return;
  inProgress = true;
  // Drops the disable that an earlier StopProgress left waiting, or it would strike while the ring
  // fills again.
  CancelInvoke(kDisableProgress);
}

void CrimeSceneTargetProgress::StopProgress() {
  if (completed || !inProgress) return;
  CancelInvoke();
  Invoke(kDisableProgress, [this] { DisableProgress(); }, kDisableDelay);
  inProgress = false;
}

void CrimeSceneTargetProgress::UpdateTime(float fill, bool invoke) {
  if (engine::Renderer* renderer = ring.Get()) {
    if (engine::Material* material = renderer->material()) material->SetFloat(ProgressId(), fill);
  }
  if (invoke) OnProgressStep(fill);
}

void CrimeSceneTargetProgress::LateUpdate() {
  if (completed) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (inProgress) {
    // A completionTime of 0 never reaches the division: 0 < 0 fails and the ring completes at
    // once.
    if (time < completionTime) {
      time = std::clamp(time + dt, 0.0f, completionTime);
      UpdateTime(time / completionTime, true);
    } else {
      completed = true;
      inProgress = false;
      OnProgressComplete();
    }
  } else if (time > 0.0f) {
    // At a drain speed of 4, half a second of filling is gone in 0.125 s.
    time = std::clamp(time - kDrainSpeed * dt, 0.0f, completionTime);
    UpdateTime(time / completionTime, !completed);
  }
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
