/*
 * Angle, rotation, rounding, line-distance and visibility maths on glm vectors. Angles enter and
 * leave in degrees and are converted to radians just around the trigonometric calls. Direction and
 * nearest-point code shares a normaliser that returns zero for very short vectors, and the ray
 * overloads unpack the ray and call the origin-and-direction versions.
 */
#include "template/core/extensions/VectorExtensions.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"

namespace Corvane {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.1415927f;
constexpr float kNormalizeEpsilon = 0.00001f;
constexpr float kAngleEpsilon = 1e-15f;
constexpr float kCmPerInch = 2.54f;

template <class V>
V SafeNormalize(V v) {
  const float length = glm::length(v);
  // Dividing by a length near zero would give huge or invalid components, so such vectors become
  // zero.
  return length > kNormalizeEpsilon ? v / length : V(0.0f);
}

}  // namespace

glm::vec2 Vector2Extensions::Abs(glm::vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

float Vector2Extensions::ToAngle(glm::vec2 v) {
  const glm::vec2 n = SafeNormalize(v);
  float radians = 0.0f;
  // Asin covers -90 to 90 for the right half, acos 90 to 180 for the upper left, and the last
  // branch 180 to 270. (-1, -1) normalises to about (-0.707, -0.707), and asin(0.707) + 180 gives
  // 225.
  if (n.x > 0.0f) {
    radians = std::asin(n.y);
  } else if (n.y > 0.0f) {
    radians = std::acos(n.x);
  } else {
    radians = std::asin(std::clamp(-n.y, -1.0f, 1.0f)) + kPi;
  }
  return radians * kRadToDeg;
}

// With no wrapping, turning from (1, 0) to (0, -1) gives 270, not -90.
float Vector2Extensions::AngleTo(glm::vec2 v, glm::vec2 w) { return ToAngle(w) - ToAngle(v); }

glm::vec2 Vector2Extensions::Rotate(glm::vec2 v, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 Vector2Extensions::AddScreenSpaceCm(glm::vec2 v, glm::vec2 cm) {
  // At 160 dpi, 2.54 cm adds 160 pixels.
  return v + cm / kCmPerInch * engine::Screen::dpi();
}

glm::vec3 Vector3Extensions::Abs(glm::vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Vector3Extensions::Approximately(glm::vec3 v, glm::vec3 w, float threshold) {
  const glm::vec3 d = v - w;
  // Comparing squares avoids a square root. The test is strict, so a threshold of 0 rejects even
  // equal vectors.
  return glm::dot(d, d) < threshold * threshold;
}

glm::ivec3 Vector3Extensions::ToInt(glm::vec3 v, bool willRound) {
  // Floor differs from a plain cast below zero: -1.5 becomes -2, not -1.
  const auto one = [willRound](float f) { return static_cast<int>(willRound ? std::nearbyint(f) : std::floor(f)); };
  return {one(v.x), one(v.y), one(v.z)};
}

float Vector3Extensions::AngleTo(glm::vec3 v, glm::vec3 w) {
  const glm::vec3 d = w - v;
  const float magnitudes = glm::length(d);
  // Coinciding points have no direction; returning here avoids dividing by zero.
  if (magnitudes < kAngleEpsilon) return 0.0f;
  const float cosine = std::clamp(d.x / magnitudes, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * kRadToDeg;
  return w.y < v.y ? -angle : angle;
}

float Vector3Extensions::DistanceToLine(glm::vec3 v, glm::vec3 origin, glm::vec3 direction) {
  // The direction is not normalised here, so one of length 2 doubles the result.
  return glm::length(glm::cross(direction, v - origin));
}

float Vector3Extensions::DistanceToLine(glm::vec3 v, const engine::Ray& ray) {
  return DistanceToLine(v, ray.origin, ray.direction);
}

glm::vec3 Vector3Extensions::NearestPointOnLine(glm::vec3 v, glm::vec3 origin, glm::vec3 direction) {
  const glm::vec3 d = SafeNormalize(direction);
  // The projection may be negative, so the point can lie behind the origin, for rays too.
  return origin + d * glm::dot(v - origin, d);
}

glm::vec3 Vector3Extensions::NearestPointOnLine(glm::vec3 v, const engine::Ray& ray) {
  return NearestPointOnLine(v, ray.origin, ray.direction);
}

glm::vec3 Vector3Extensions::GetRandomPositionOnCircle(glm::vec3 v, float radius) {
  const float a = engine::Random::value() * 360.0f * kDegToRad;
  return {v.x + std::sin(a) * radius, v.y + std::cos(a) * radius, v.z};
}

bool Vector3Extensions::IsVisibleToCamera(glm::vec3 v, const engine::Camera* camera) {
  if (camera == nullptr) return false;
  const glm::vec3 p = camera->WorldToViewportPoint(v);
  // The depth test is needed because a point behind the camera can still project into the 0 to 1
  // range.
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z > 0.0f;
}

}  // namespace Corvane
