/*
 * Drives a mark's ring from a running time that Update raises while lit and lowers otherwise.
 * StartProgress and StopProgress only flip the direction; once the ring has completed they change
 * nothing, so the final drain cannot be turned back.
 */
#include "minigames/CauseOfDeath/HintProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {
int ProgressId() {
  static const int id = engine::Shader::PropertyToID(HintProgress::kProgressProperty);
  return id;
}
}  // namespace

void HintProgress::Awake() {
  if (engine::Renderer* ring = _renderer.Get()) {
    if (engine::Material* material = ring->material()) material->SetFloat(ProgressId(), 0.0f);
  }
}

void HintProgress::StartProgress() {
  if (!completed) inProgress = true;
}

void HintProgress::StopProgress() {
  if (!completed) inProgress = false;
}

void HintProgress::UpdateTime(float fill, bool raise) {
  if (engine::Renderer* ring = _renderer.Get()) {
    if (engine::Material* material = ring->material()) material->SetFloat(ProgressId(), fill);
  }
  if (raise) OnProgressStep(fill);
}

void HintProgress::Update() {
  const float dt = engine::Time::deltaTime();
  if (!completed && inProgress) {
    if (time < completionTime) {
      time = std::clamp(time + dt, 0.0f, completionTime);
      UpdateTime(time / completionTime, true);
    } else {
      // Reached the frame after the ring fills, and the drain below starts in this same frame.
      // With 0.25 s frames, three fill the 0.75 s, and the fourth completes, takes off 1.0 s and
      // empties the ring.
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

}  // namespace Corvane::MiniGames::CauseOfDeath
