/*
 * Turns control points into a table of world samples with their running distances, and moves a
 * follower along it. Length and Locate call Measure first, and it rebuilds the table only when its
 * inputs have changed. The follower keeps its state as a distance in world units, converts
 * percents through the path's length, and leaves Place to turn that distance into a position and a
 * rotation.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

// At t = 0 this gives the segment's first point and at t = 1 its second; the points on either side
// only shape the tangents. It needs two points, which Measure checks first.
glm::vec3 Spline::LocalPoint(std::size_t segment, float t) const {
  const std::size_t n = points.size();
  auto at = [&](std::ptrdiff_t i) {
    // The remainder keeps the sign of i, hence the second one: with 4 points, i = -1 gives -1,
    // then 3, the last point.
    if (closed) return points[static_cast<std::size_t>((i % static_cast<std::ptrdiff_t>(n) + static_cast<std::ptrdiff_t>(n)) %
                                                       static_cast<std::ptrdiff_t>(n))];
    // Beyond an open end the path is held straight: the end point mirrored.
    if (i < 0) return 2.0f * points[0] - points[1];
    if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points[n - 1] - points[n - 2];
    return points[static_cast<std::size_t>(i)];
  };
  const auto s = static_cast<std::ptrdiff_t>(segment);
  const glm::vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void Spline::Measure() {
  const glm::mat4 frame = transform().localToWorldMatrix();
  const int perSegment = std::max(1, samplesPerSegment);
  // measuredSamples_ starts at 0 and perSegment is at least 1, so the first call gets past this
  // test.
  if (frame == measuredFrame_ && points == measuredPoints_ && closed == measuredClosed_ && perSegment == measuredSamples_)
    return;
  measuredFrame_ = frame;
  measuredPoints_ = points;
  measuredClosed_ = closed;
  measuredSamples_ = perSegment;
  samples_.clear();
  distances_.clear();
  if (points.size() < 2) return;
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    // A later segment's k = 0 would repeat the sample before it, so only the first takes it: 3
    // open points at 16 pieces give 33 samples.
    for (int k = (s == 0 ? 0 : 1); k <= perSegment; ++k) {
      const glm::vec3 local = LocalPoint(s, static_cast<float>(k) / static_cast<float>(perSegment));
      const glm::vec3 world = glm::vec3(frame * glm::vec4(local, 1.0f));
      distances_.push_back(samples_.empty() ? 0.0f : distances_.back() + glm::distance(samples_.back(), world));
      samples_.push_back(world);
    }
  }
}

float Spline::Length() {
  Measure();
  return distances_.empty() ? 0.0f : distances_.back();
}

std::size_t Spline::Locate(float distance, float& fraction) {
  Measure();
  fraction = 0.0f;
  if (samples_.size() < 2) return 0;
  const float d = std::clamp(distance, 0.0f, distances_.back());
  // Finds the first sample beyond d, so d lies between i - 1 and i. With distances 0, 2, 5 and d =
  // 3, i is 2 and the fraction 1/3.
  auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  std::size_t i = it == distances_.end() ? distances_.size() - 1 : static_cast<std::size_t>(it - distances_.begin());
  i = std::max<std::size_t>(1, i);
  const float span = distances_[i] - distances_[i - 1];
  // The span is zero only at the path's end, when the last two samples coincide; 1 then picks the
  // last one.
  fraction = span > 0.0f ? (d - distances_[i - 1]) / span : 1.0f;
  return i;
}

glm::vec3 Spline::PointAtDistance(float distance) {
  float f = 0.0f;
  const std::size_t i = Locate(distance, f);
  // With fewer than two points there are no samples, so the lone point or the object's own
  // position answers.
  if (samples_.empty()) return points.empty() ? transform().position() : transform().TransformPoint(points.front());
  if (samples_.size() < 2) return samples_.front();
  return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

glm::vec3 Spline::DirectionAtDistance(float distance) {
  float f = 0.0f;
  const std::size_t i = Locate(distance, f);
  if (samples_.size() < 2) return glm::vec3(0.0f);
  const glm::vec3 step = samples_[i] - samples_[i - 1];
  const float length = glm::length(step);
  return length > 0.0f ? step / length : glm::vec3(0.0f);
}

float SplineFollower::Percent() {
  Spline* path = spline.Get();
  const float length = path ? path->Length() : 0.0f;
  return length > 0.0f ? std::clamp(distance_ / length, 0.0f, 1.0f) : 0.0f;
}

void SplineFollower::SetDistance(float distance) {
  Spline* path = spline.Get();
  distance_ = std::clamp(distance, 0.0f, path ? path->Length() : 0.0f);
  // Start leaves a follower alone once this is set, so a place given by code earlier wins over
  // startPercent.
  placed_ = true;
  Place();
}

void SplineFollower::SetPercent(float percent) {
  Spline* path = spline.Get();
  SetDistance(std::clamp(percent, 0.0f, 1.0f) * (path ? path->Length() : 0.0f));
}

void SplineFollower::SetMotionOffset(glm::vec2 offset) {
  motionOffset_ = offset;
  if (placed_) Place();
}

void SplineFollower::SetMotionRotationOffset(glm::vec3 degrees) {
  motionRotationOffset_ = degrees;
  if (placed_) Place();
}

void SplineFollower::Place() {
  Spline* path = spline.Get();
  if (!path) return;
  const glm::vec3 point = path->PointAtDistance(distance_);
  // Going backwards flips the direction, so the object faces its travel and the offset's right
  // side swaps with it.
  const glm::vec3 direction = path->DirectionAtDistance(distance_) * (followSpeed < 0.0f ? -1.0f : 1.0f);
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Straight up or down leaves the facing as it was.
  const bool turnable = glm::length(glm::cross(direction, up)) > 1e-6f;
  // A zero direction fails the test too; the object's present rotation then serves as the offset's
  // frame.
  const glm::quat frame = turnable ? glm::quatLookAtLH(direction, up) : transform().rotation();
  const bool offset = motionOffset_ != glm::vec2(0.0f);
  transform().SetPosition(offset ? point + frame * glm::vec3(motionOffset_, 0.0f) : point);
  if (!applyRotation || !turnable) return;
  const bool turned = motionRotationOffset_ != glm::vec3(0.0f);
  // Multiplied on the right, the extra turn is made in the path's frame, not about the world axes.
  transform().SetRotation(turned ? frame * EulerToQuat(motionRotationOffset_) : frame);
}

void SplineFollower::Start() {
  if (!placed_) SetPercent(startPercent);
}

void SplineFollower::Update() {
  Spline* path = spline.Get();
  if (!follow || !path || followSpeed == 0.0f) return;
  const float length = path->Length();
  // The clamp lands exactly on the end, so the comparisons below catch an overshoot of any size.
  distance_ = std::clamp(distance_ + followSpeed * Time::deltaTime(), 0.0f, length);
  Place();
  if (followSpeed > 0.0f && distance_ >= length) {
    // Cleared before the event, so a handler that turns following on again is not overruled.
    follow = false;
    onEndReached.Invoke();
  } else if (followSpeed < 0.0f && distance_ <= 0.0f) {
    follow = false;
    onBeginningReached.Invoke();
  }
}

}  // namespace engine
