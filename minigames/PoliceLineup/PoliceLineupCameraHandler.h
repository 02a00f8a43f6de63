#pragma once
// A suspect's pair of zoom cameras: the upper (0) or lower (1) one is chosen by the tap's screen
// height, enabled so the camera rig blends to it, dragged up and down within a clamp while
// zoomed, and put back where it stood at the first frame after a zoom-out.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/PoliceLineup/PoliceLineupScriptables.h"

namespace Corvane::MiniGames::PoliceLineup {

class PoliceLineupCameraHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PoliceLineupCameraHandler, scriptable, characterZoomCameras)
  static constexpr int kUpperCamera = 0;
  static constexpr int kLowerCamera = 1;
  /// The layer the main camera leaves out while zoomed.
  static constexpr const char* kCursorArrowLayer = "CursorArrow";

  std::shared_ptr<const PoliceLineupCameraHandlerScriptable> scriptable;
  /// Index 0 the upper zoom camera, index 1 the lower.
  std::vector<engine::Ref<engine::VirtualCamera>> characterZoomCameras;

  void DecideZoomCamera(float y);
  /// Start the zoom routines; `action` runs when the blend has ended.
  void ZoomIn(std::function<void()> action);
  void ZoomOut(std::function<void()> action);
  /// Moves the zoom camera in use by `multiplier` × y / screen height, clamped; only while zoomed.
  void EnableFingerDragCamera(float y);
  /// The won camera, only while zoomed.
  void SetGameEndCamera();
  void HideCursorArrow();
  void ShowCursorArrow();
  void CalculateReturnOriginalPosition();

  bool ZoomDone() const { return zoomDone; }
  int CameraDecider() const { return cameraDecider; }
  engine::VirtualCamera* ZoomCamera(int index) const;
  glm::vec3 CameraUpOriginalPosition() const { return cameraUpOriginalPosition; }
  glm::vec3 CameraDownOriginalPosition() const { return cameraDownOriginalPosition; }
  engine::VirtualCamera* EndCamera() const { return endCamera.Get(); }

 protected:
  void Start() override;

 private:
  engine::Routine OnZoomIn(std::function<void()> action);
  engine::Routine OnZoomOut(std::function<void()> action);

  glm::vec3 cameraUpOriginalPosition{0.0f};
  glm::vec3 cameraDownOriginalPosition{0.0f};
  glm::vec3 cameraOriginalPositionHolder{0.0f};
  engine::Ref<engine::VirtualCamera> endCamera;
  bool zoomDone = false;
  int cameraDecider = kUpperCamera;
};

}  // namespace Corvane::MiniGames::PoliceLineup
