#pragma once
// Pinch zoom of the gameplay camera: spreading two fingers brings the camera closer to its
// follow target and moves the target towards the point between the fingers; closing them
// zooms back out, where the target returns to its start.
#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane {
class CameraService;
}

namespace Corvane::MiniGames::FindClues {

class VirtualCameraZoomInOut : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(VirtualCameraZoomInOut, fingerFilter, followTarget, initialFollowOffset, zoomValue, lerpValue,
                  zoomMultiplier, xDamping, yDamping, zDamping, yawDamping)

  engine::FingerFilter fingerFilter;
  engine::Ref<engine::Transform> followTarget;
  glm::vec3 initialFollowTargetPos{0.0f};
  /// The follow offset fully zoomed out.
  glm::vec3 initialFollowOffset{0.0f, 0.0f, 10.0f};
  /// 1 fully out, 0 fully in.
  float zoomValue = 1.0f;
  float lerpValue = 1.0f;
  float zoomMultiplier = 1.0f;
  // Authoring values of the follow stage; the engine's follow stage has no damping, so they
  // are kept for the content only.
  float xDamping = 0.05f;
  float yDamping = 0.05f;
  float zDamping = 0.05f;
  float yawDamping = 0.0f;

  void ToggleTouchEvents(bool on);
  void ZoomCameraByPinch(engine::Finger& finger);
  /// Authoring: follow `followTarget` at `initialFollowOffset`, turned with the target's heading.
  void AdjustVirtualCamera();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::VirtualCamera* VirtualCam();
  engine::Ref<engine::VirtualCamera> virtualCamera_;
  engine::Ref<engine::CameraFollow> follow_;
  engine::Ref<CameraService> cameraService_;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::FindClues
