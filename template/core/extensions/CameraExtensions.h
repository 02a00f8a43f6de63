#pragma once
// Visibility, world-to-canvas conversion and points on a plane at a depth in front of a camera.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace Corvane {

class CameraExtensions {
 public:
  static bool CanSee(const engine::Camera& camera, const engine::Transform* target);
  static bool CanSee(const engine::Camera& camera, glm::vec3 point);
  /// The world point on the canvas's plane that shows where `worldPos` shows through the
  /// camera, the canvas seen through its own world camera (as an overlay when it has none).
  /// The canvas's origin when the screen point's ray misses the plane.
  static glm::vec3 WorldToScreenSpace(const engine::Camera& camera, const engine::Canvas& targetCanvas,
                                      glm::vec3 worldPos);
  /// Horizontal and vertical angles in radians between the forward axis and the ray through
  /// the viewport point.
  static glm::vec2 ViewportPointToAngle(const engine::Camera& camera, glm::vec2 viewport);
  /// The world point at `zDepth` in front of the camera under the viewport point (the
  /// camera's scale included).
  static glm::vec3 ViewportToWorldPlanePoint(const engine::Camera& camera, float zDepth, glm::vec2 viewport);
  /// The screen point made a viewport point through the main camera (this camera when the
  /// scene has none), then ViewportToWorldPlanePoint with this camera.
  static glm::vec3 ScreenToWorldPlanePoint(const engine::Camera& camera, float zDepth, glm::vec2 screen);
  /// The point's z in the camera transform's local space.
  static float CameraToPointDepth(const engine::Camera& camera, glm::vec3 point);
  /// atan(tan(angle) × proportion), degrees.
  static float AngleProportion(float angle, float proportion);
};

}  // namespace Corvane
