/*
 * Fills a ring while it is held and drains it otherwise, evaluated in the frame stage that phase_
 * selects. StartProgress and StopProgress only change flags and timers; Evaluate moves the time
 * and writes the fill through UpdateTime. Once completed is set it stays set, and neither call
 * changes the progress any more.
 */
#include "template/ui/minigame/FillRing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace Corvane::LevelSystem {

namespace {
int ProgressId() {
  static const int id = engine::Shader::PropertyToID(FillRing::kProgressProperty);
  return id;
}
}  // namespace

void FillRing::Awake() { UpdateTime(0.0f, false); }

void FillRing::StartProgress() {
  targeted = true;
  if (completed || inProgress) return;
  inProgress = true;
  // An earlier stop may still have its delayed DisableProgress pending; left alone, it would clear
  // the flag of this new hold.
  CancelInvoke(kDisableProgress);
}

void FillRing::StopProgress() {
  if (completed || !inProgress) return;
  CancelInvoke();
  Invoke(kDisableProgress, [this] { DisableProgress(); }, kDisableDelay);
  inProgress = false;
}

void FillRing::UpdateTime(float fill, bool raise) {
  if (engine::Renderer* renderer = ring.Get()) {
    if (engine::Material* material = renderer->material()) material->SetFloat(ProgressId(), fill);
  }
  if (raise) OnProgressStep(fill);
}

void FillRing::Update() {
  if (holdEachFrame_) targeted = false;
  if (phase_ == Phase::Update) Evaluate();
}

void FillRing::LateUpdate() {
  if (phase_ == Phase::LateUpdate) Evaluate();
}

void FillRing::Evaluate() {
  if (completed && ending_ == Ending::DestroyObject) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  const float dt = engine::Time::deltaTime();
  const bool filling = inProgress;
  if (filling) {
    // With completionTime 2, a time of 1 and a dt of 0.5 give a fill of 0.75. Reaching 2 raises a
    // fill of 1, and completion follows at the next evaluation still in progress. A completionTime
    // of 0 completes without dividing.
    if (time < completionTime) {
      time = std::clamp(time + dt, 0.0f, completionTime);
      UpdateTime(time / completionTime, true);
    } else {
      completed = true;
      inProgress = false;
      OnProgressComplete();
    }
    if (holdEachFrame_ && !targeted) StopProgress();
  }
  // A draining ring starts draining on the frame it completes; the others wait a frame.
  if (!inProgress && time > 0.0f && (!filling || ending_ == Ending::DrainThenRemove)) {
    time = std::clamp(time - drainSpeed_ * dt, 0.0f, completionTime);
    UpdateTime(time / completionTime, !completed);
  }
  if (completed && ending_ == Ending::DrainThenRemove && time <= 0.0f) engine::Destroy(this);
}

}  // namespace Corvane::LevelSystem
