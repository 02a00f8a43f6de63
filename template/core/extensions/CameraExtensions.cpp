/*
 * Converts points between world, screen, viewport and canvas space, and leaves visibility tests to
 * the transform and vector helpers. World to canvas goes by way of the screen: one camera projects
 * the point, then a ray through the canvas's own camera meets its plane. Points at a depth go from
 * viewport position to two angles, whose tangents give the sideways offsets.
 */
#include "template/core/extensions/CameraExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "template/core/extensions/TransformExtensions.h"
#include "template/core/extensions/VectorExtensions.h"

namespace Corvane {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// The point of the canvas's plane under a screen point, in the canvas's local space; none
// when the ray runs along the plane or away from it.
bool ScreenPointToLocalPoint(const engine::Canvas& canvas, glm::vec3 screen, glm::vec2& local) {
  const engine::Transform& plane = canvas.transform();
  const auto* eye = dynamic_cast<const engine::Camera*>(canvas.worldCamera.Get());
  // Without a camera the canvas is an overlay: world space there is screen pixels.
  const engine::Ray ray = eye != nullptr ? eye->ScreenPointToRay(screen)
                                         : engine::Ray({screen.x, screen.y, 0.0f}, {0.0f, 0.0f, 1.0f});
  const glm::vec3 normal = plane.forward();
  const float along = glm::dot(ray.direction, normal);
  // A ray parallel to the plane gives 0 here; leaving now avoids dividing by it below.
  if (along == 0.0f) return false;
  const float distance = glm::dot(plane.position() - ray.origin, normal) / along;
  // A negative distance puts the plane behind the start of the ray.
  if (distance < 0.0f) return false;
  const glm::vec3 hit = plane.InverseTransformPoint(ray.GetPoint(distance));
  local = {hit.x, hit.y};
  return true;
}

}  // namespace

bool CameraExtensions::CanSee(const engine::Camera& camera, const engine::Transform* target) {
  return TransformExtensions::IsVisibleToCamera(target, &camera);
}

bool CameraExtensions::CanSee(const engine::Camera& camera, glm::vec3 point) {
  return Vector3Extensions::IsVisibleToCamera(point, &camera);
}

glm::vec3 CameraExtensions::WorldToScreenSpace(const engine::Camera& camera, const engine::Canvas& targetCanvas,
                                               glm::vec3 worldPos) {
  const glm::vec3 screen = camera.WorldToScreenPoint(worldPos);
  glm::vec2 local{0.0f};
  // The result can be ignored: local is written only on a hit, so on a miss it keeps the zero set
  // above.
  ScreenPointToLocalPoint(targetCanvas, screen, local);
  return targetCanvas.transform().TransformPoint({local.x, local.y, 0.0f});
}

glm::vec2 CameraExtensions::ViewportPointToAngle(const engine::Camera& camera, glm::vec2 viewport) {
  const float f = camera.fieldOfView;
  // Horizontal field of view in degrees, derived from the vertical one. With f = 90 and aspect 2,
  // tan(45°) × 2 = 2, so h is about 126.9. Viewport x = 1 then gives atan(2), about 1.107 radians,
  // and x = 0.5 gives 0.
  const float h = 2.0f * std::atan(camera.aspect() * std::tan(f * 0.5f * kDegToRad)) * kRadToDeg;
  const float ax = std::atan((viewport.x - 0.5f) * 2.0f * std::tan(h * 0.5f * kDegToRad));
  const float ay = std::atan((viewport.y - 0.5f) * 2.0f * std::tan(f * 0.5f * kDegToRad));
  return {ax, ay};
}

glm::vec3 CameraExtensions::ViewportToWorldPlanePoint(const engine::Camera& camera, float zDepth, glm::vec2 viewport) {
  const glm::vec2 a = ViewportPointToAngle(camera, viewport);
  // The tangents undo the atan, so offsets grow evenly across the view: with those numbers, zDepth
  // 10 and viewport (1, 0.5) give the local point (20, 0, 10).
  return camera.transform().TransformPoint({std::tan(a.x) * zDepth, std::tan(a.y) * zDepth, zDepth});
}

glm::vec3 CameraExtensions::ScreenToWorldPlanePoint(const engine::Camera& camera, float zDepth, glm::vec2 screen) {
  const engine::Camera* main = engine::Camera::main();
  const engine::Camera& through = main != nullptr ? *main : camera;
  const glm::vec3 viewport = through.ScreenToViewportPoint({screen.x, screen.y, 0.0f});
  return ViewportToWorldPlanePoint(camera, zDepth, {viewport.x, viewport.y});
}

float CameraExtensions::CameraToPointDepth(const engine::Camera& camera, glm::vec3 point) {
  return camera.transform().InverseTransformPoint(point).z;
}

// Scales the tangent, not the angle: 45 with proportion 2 gives about 63.4, not 90.
float CameraExtensions::AngleProportion(float angle, float proportion) {
  return std::atan(std::tan(angle * kDegToRad) * proportion) * kRadToDeg;
}

}  // namespace Corvane
