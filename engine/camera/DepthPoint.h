#pragma once
// Points at a camera depth, for dragging an object in the plane where it was touched.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

/// The world point's z in the camera's own space: its depth along the camera's forward.
float CameraToPointDepth(const Camera& camera, glm::vec3 world);
/// The world point under the screen point (pixels) at that depth.
glm::vec3 ScreenToWorldPlanePoint(const Camera& camera, float depth, glm::vec2 screen);

}  // namespace engine
