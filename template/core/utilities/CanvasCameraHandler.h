#pragma once
// Gives a canvas the UI camera when it wakes: the camera service's one when the game has the
// service, else the authored camera or the one tagged "UICamera".
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

class CanvasCameraHandler : public engine::Behaviour {
 public:
  /// Empty: the canvas on this object.
  engine::Ref<engine::Canvas> canvas;
  /// Empty or gone: the camera on the object tagged "UICamera".
  engine::Ref<engine::Camera> uiCamera;

  ENGINE_AUTHORED(CanvasCameraHandler, canvas, uiCamera)

  /// The authored canvas, else the one on this object (looked up once and kept); may be none.
  engine::Canvas* Canvas();
  void SetCanvas(engine::Canvas* value) { canvas = value; }
  /// The authored camera while alive, else the tagged one (looked up and kept); may be none.
  engine::Camera* UICamera();
  void SetUICamera(engine::Camera* value) { uiCamera = value; }

 protected:
  void Awake() override;
};

}  // namespace Corvane
