#pragma once
// A camera's render data: whether it draws a scene of its own (Base) or over a base camera
// (Overlay), and, on a base camera, the overlay cameras stacked over it, drawn in list order
// after it. Nothing draws here; a front-end reads the stack.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class CameraRenderType { Base, Overlay };

class CameraRenderData : public Component {
 public:
  ENGINE_AUTHORED(CameraRenderData, renderType, cameraStack)

  CameraRenderType renderType = CameraRenderType::Base;
  /// The overlay cameras over this one, drawn in order; destroyed entries read as absent.
  std::vector<Ref<Camera>> cameraStack;

  bool StackHolds(const Camera& camera) const;

  /// The render data on the camera's object, added when there is none.
  static CameraRenderData& Of(Camera& camera);
};

}  // namespace engine
