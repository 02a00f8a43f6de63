#pragma once
// Swizzles, angles, rotation, rounding and distances of 2D and 3D vectors. Angles in degrees.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"

namespace engine {
class Camera;
}

namespace Corvane {

class Vector2Extensions {
 public:
  static glm::vec3 xy0(glm::vec2 v) { return {v.x, v.y, 0.0f}; }
  static glm::vec3 x0y(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
  static glm::vec2 Abs(glm::vec2 v);
  /// Direction in degrees from -90 to 270; the zero vector gives 180.
  static float ToAngle(glm::vec2 v);
  /// ToAngle(w) - ToAngle(v), not wrapped.
  static float AngleTo(glm::vec2 v, glm::vec2 w);
  /// Counter-clockwise for positive degrees.
  static glm::vec2 Rotate(glm::vec2 v, float degrees);
  /// v plus `cm` centimetres in screen pixels (at the screen's dpi).
  static glm::vec2 AddScreenSpaceCm(glm::vec2 v, glm::vec2 cm);
};

class Vector3Extensions {
 public:
  static glm::vec2 xy(glm::vec3 v) { return {v.x, v.y}; }
  static glm::vec2 xz(glm::vec3 v) { return {v.x, v.z}; }
  static glm::vec2 yz(glm::vec3 v) { return {v.y, v.z}; }
  static glm::vec2 zy(glm::vec3 v) { return {v.z, v.y}; }
  static glm::vec3 x0z(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
  static glm::vec3 Abs(glm::vec3 v);
  /// Squared distance strictly below threshold².
  static bool Approximately(glm::vec3 v, glm::vec3 w, float threshold);
  /// Rounded down; with `willRound` to the nearest, halves to even.
  static glm::ivec3 ToInt(glm::vec3 v, bool willRound = false);
  /// Signed angle of w - v from the x axis, negative when w lies below v.
  static float AngleTo(glm::vec3 v, glm::vec3 w);
  /// |direction × (v - origin)|: the distance when `direction` has unit length.
  static float DistanceToLine(glm::vec3 v, glm::vec3 origin, glm::vec3 direction);
  static float DistanceToLine(glm::vec3 v, const engine::Ray& ray);
  /// The origin when the direction is (nearly) zero.
  static glm::vec3 NearestPointOnLine(glm::vec3 v, glm::vec3 origin, glm::vec3 direction);
  static glm::vec3 NearestPointOnLine(glm::vec3 v, const engine::Ray& ray);
  /// A point on the circle of `radius` around v in its xy plane; one draw of the shared generator.
  static glm::vec3 GetRandomPositionOnCircle(glm::vec3 v, float radius);
  /// Within the camera's view (edges included) and in front of it; false without a camera.
  static bool IsVisibleToCamera(glm::vec3 v, const engine::Camera* camera);
};

}  // namespace Corvane
