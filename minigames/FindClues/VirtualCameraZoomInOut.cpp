/*
 * Turns pinches into a camera zoom while the component is enabled. A pinch update scales the
 * follow offset, then slides the follow target between its position at enabling and the point
 * under the fingers. zoomValue carries the zoom over from one gesture to the next, while lerpValue
 * starts again at 1 whenever a finger goes down.
 */
#include "minigames/FindClues/VirtualCameraZoomInOut.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::FindClues {

engine::VirtualCamera* VirtualCameraZoomInOut::VirtualCam() {
  if (!virtualCamera_) virtualCamera_ = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
  return virtualCamera_.Get();
}

void VirtualCameraZoomInOut::OnEnable() {
  cameraService_ = engine::Ref<CameraService>(Tesk::GetService<CameraService>());
  if (engine::Transform* target = followTarget.Get()) initialFollowTargetPos = target->position();
  follow_ = engine::Ref<engine::CameraFollow>(GetComponent<engine::CameraFollow>());
  ToggleTouchEvents(true);
}

void VirtualCameraZoomInOut::OnDisable() { ToggleTouchEvents(false); }

void VirtualCameraZoomInOut::ToggleTouchEvents(bool on) {
  if (!on) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind({}, [this](engine::Finger& finger) { ZoomCameraByPinch(finger); }, {});
}

void VirtualCameraZoomInOut::ZoomCameraByPinch(engine::Finger& finger) {
  if (finger.down) lerpValue = 1.0f;
  const auto fingers = fingerFilter.GetFingers();
  const float pinch = engine::Gesture::GetPinchScale(fingers);
  if (pinch == 1.0f) return;
  // With zoomMultiplier 1 and zoomValue 1, a pinch scale of 1.25 gives a step of 0.25: zoomValue
  // falls to 0.75 and an offset of (0, 0, 10) shortens to (0, 0, 7.5).
  const float step = (pinch - 1.0f) * zoomMultiplier;
  lerpValue -= step;
  zoomValue = std::clamp(zoomValue - step, 0.0f, 1.0f);
  if (engine::CameraFollow* stage = follow_.Get()) stage->followOffset = initialFollowOffset * zoomValue;

  engine::Transform* target = followTarget.Get();
  CameraService* service = cameraService_.Get();
  engine::Camera* camera = service ? service->MainCamera() : nullptr;
  // The zoom is already applied by now; only moving the target needs fingers and a camera.
  if (fingers.empty() || !target || !camera) return;
  const glm::vec2 center = engine::Gesture::GetScreenCenter(fingers);
  const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(center, 0.0f));
  // The plane through the target that faces the world z axis.
  const glm::vec3 normal{0.0f, 0.0f, -1.0f};
  const glm::vec3 current = target->position();
  const float facing = glm::dot(normal, ray.direction);
  // A ray almost parallel to the plane has no usable crossing, and the division below would blow
  // up.
  if (std::abs(facing) < 1e-6f) return;
  const float distance = glm::dot(current - ray.origin, normal) / facing;
  if (distance < 0.0f) return;
  const glm::vec3 hit = ray.origin + ray.direction * distance;
  const glm::vec3 towardsFingers = glm::mix(current, hit, std::clamp(1.0f - lerpValue, 0.0f, 1.0f));
  // Fully zoomed out this weight is 0, which puts the target back at its start wherever the
  // fingers point.
  target->SetPosition(glm::mix(initialFollowTargetPos, towardsFingers, std::clamp(1.0f - zoomValue, 0.0f, 1.0f)));
}

void VirtualCameraZoomInOut::AdjustVirtualCamera() {
  engine::VirtualCamera* camera = VirtualCam();
  if (!camera) return;
  camera->follow = followTarget;
  engine::CameraFollow* stage = GetComponent<engine::CameraFollow>();
  // An existing follow stage is reused, so repeated runs don't stack components.
  if (!stage) stage = &gameObject().AddComponent<engine::CameraFollow>();
  stage->followOffset = initialFollowOffset;
  follow_ = engine::Ref<engine::CameraFollow>(stage);
}

}  // namespace Corvane::MiniGames::FindClues
