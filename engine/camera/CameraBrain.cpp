#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

CameraState Mix(const CameraState& from, const CameraState& to, float t) {
  CameraState mixed;
  mixed.position = from.position + (to.position - from.position) * t;
  mixed.rotation = glm::slerp(from.rotation, to.rotation, t);
  mixed.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
  return mixed;
}

}  // namespace

Camera* CameraBrain::OutputCamera() const { return gameObject().GetComponent<Camera>(); }

void CameraBrain::ManualUpdate() {
  const float dt = Time::deltaTime();
  // One look at the list serves the pick and the stages.
  const std::vector<VirtualCamera*> cameras = VirtualCamera::Enabled();
  VirtualCamera* live = VirtualCamera::LiveAmong(cameras);
  // Every enabled camera's noise runs, shown or not, so a camera blended to mid-shake is in step.
  for (VirtualCamera* camera : cameras) {
    if (CameraNoise* noise = camera->Noise(); noise && noise->isActiveAndEnabled()) noise->Advance(dt);
    camera->ApplyStages();
  }
  if (!live) {
    active_ = nullptr;
    blending_ = false;
    return;
  }
  if (live != active_.Get()) {
    const float duration = live->blendInTime >= 0.0f ? live->blendInTime : defaultBlendTime;
    // The first camera ever shown, or a cut, has nothing to blend from.
    if (hadActive_ && duration > 0.0f) {
      blendFrom_ = shown_;
      blendDuration_ = duration;
      blendElapsed_ = 0.0f;
      blending_ = true;
    } else {
      blending_ = false;
    }
    active_ = live;
    hadActive_ = true;
  } else if (blending_) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  const CameraState target = live->State();
  shown_ = blending_ ? Mix(blendFrom_, target, std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f)) : target;
  if (Camera* camera = OutputCamera()) {
    camera->transform().SetPositionAndRotation(shown_.position, shown_.rotation);
    camera->fieldOfView = shown_.fieldOfView;
  }
}

}  // namespace engine
