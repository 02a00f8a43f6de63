#include "template/core/utilities/CanvasCameraHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {

engine::Canvas* CanvasCameraHandler::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

engine::Camera* CanvasCameraHandler::UICamera() {
  if (!uiCamera) uiCamera = engine::Camera::FindWithTag(engine::Camera::kUiCameraTag);
  return uiCamera.Get();
}

void CanvasCameraHandler::Awake() {
  engine::Canvas* target = Canvas();
  if (target == nullptr) {
    // Nothing to give the camera to; a handler placed without a canvas is an authoring slip.
    engine::Debug::LogWarning("CanvasCameraHandler on '" + name() + "' has no canvas.");
    return;
  }
  if (auto* cameras = Tesk::GetService<CameraService>()) {
    target->worldCamera = cameras->UICamera();
  } else {
    target->worldCamera = UICamera();
  }
}

}  // namespace Corvane
