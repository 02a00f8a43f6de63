/*
 * Runs a ring's clock up or down each frame and writes the filled share to its material.
 * StartProgress and StopProgress only switch the direction; Update does the counting, and a ring
 * that has completed ignores both calls while it drains.
 */
#include "minigames/FollowFootprints/DetectionProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace Corvane::MiniGames::FollowFootprints {

namespace {
int ProgressId() {
  static const int id = engine::Shader::PropertyToID(DetectionProgress::kProgressProperty);
  return id;
}
}  // namespace

void DetectionProgress::Awake() { UpdateTime(0.0f, false); }

void DetectionProgress::StartProgress() {
  if (completed) return;
  inProgress = true;
  CancelInvoke(kDisableProgress);
}

void DetectionProgress::StopProgress() {
  if (completed) return;
  CancelInvoke();
  // StartProgress cancels this call if progress resumes within the delay.
  Invoke(kDisableProgress, [this] { DisableProgress(); }, kDisableDelay);
  inProgress = false;
}

void DetectionProgress::UpdateTime(float fill, bool invoke) {
  if (engine::Renderer* renderer = ring.Get()) {
    if (engine::Material* material = renderer->material()) material->SetFloat(ProgressId(), fill);
  }
  if (invoke) OnProgressStep(fill);
}

void DetectionProgress::Update() {
  const float dt = engine::Time::deltaTime();
  if (!completed && inProgress) {
    if (time < completionTime) {
      time = std::clamp(time + dt, 0.0f, completionTime);
      UpdateTime(time / completionTime, true);
    } else {
      // With a completionTime of 0.75 and frames of 0.0625 seconds, twelve updates fill the ring;
      // the thirteenth lands here and, as inProgress is now false, also drains it to 0.5.
      completed = true;
      inProgress = false;
      OnProgressComplete();
    }
  }
  if (!inProgress && time > 0.0f) {
    time = std::clamp(time - kDrainSpeed * dt, 0.0f, completionTime);
    UpdateTime(time / completionTime, !completed);
  }
  if (completed && time <= 0.0f) engine::Destroy(this);
}

}  // namespace Corvane::MiniGames::FollowFootprints
