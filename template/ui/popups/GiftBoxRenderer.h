#pragma once
// Holds the camera and the picture through which a front-end may draw the gift box; the
// headless game draws nothing, so it does nothing.
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Corvane::PopupSystem {

class GiftBoxRenderer : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(GiftBoxRenderer, renderCam, rawImage)
  engine::Ref<engine::Camera> renderCam;
  engine::Ref<engine::Image> rawImage;
};

}  // namespace Corvane::PopupSystem
