/*
 * Measures a world point's depth from a camera, and turns a screen point at a given depth back
 * into a world point.
 */
#include "engine/camera/DepthPoint.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

float CameraToPointDepth(const Camera& camera, glm::vec3 world) {
  return camera.transform().InverseTransformPoint(world).z;
}

glm::vec3 ScreenToWorldPlanePoint(const Camera& camera, float depth, glm::vec2 screen) {
  return camera.ScreenToWorldPoint(glm::vec3(screen, depth));
}

}  // namespace engine
