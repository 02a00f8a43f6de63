#pragma once
// A path through authored points and a follower that travels it at a speed in world units a
// second. The path is a Catmull-Rom curve through the points (the ends held straight), measured
// by an arc-length table, so a follower's percent is its distance over the path's length.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Spline : public Behaviour {
 public:
  ENGINE_AUTHORED(Spline, points, closed, samplesPerSegment)

  /// In the spline object's space; a path needs two.
  std::vector<glm::vec3> points;
  /// The last point joins the first.
  bool closed = false;
  /// Straight pieces a segment is measured by.
  int samplesPerSegment = 16;

  /// World units along the path as placed now; 0 with fewer than two points.
  float Length();
  /// The world point `distance` units along the path (clamped to it).
  glm::vec3 PointAtDistance(float distance);
  /// Its unit direction of travel there (zero on a path of no length).
  glm::vec3 DirectionAtDistance(float distance);
  glm::vec3 PointAtPercent(float percent) { return PointAtDistance(percent * Length()); }

 private:
  void Measure();
  glm::vec3 LocalPoint(std::size_t segment, float t) const;
  std::size_t Locate(float distance, float& fraction);

  // The world samples and their distances from the start, for the points and placement last seen.
  std::vector<glm::vec3> samples_;
  std::vector<float> distances_;
  std::vector<glm::vec3> measuredPoints_;
  glm::mat4 measuredFrame_{0.0f};
  bool measuredClosed_ = false;
  int measuredSamples_ = 0;
};

/// Moves its object along a spline by `followSpeed` world units a second of scaled time (Update)
/// while `follow` is on; at either end it stops following and raises that end's event once.
class SplineFollower : public Behaviour {
 public:
  ENGINE_AUTHORED(SplineFollower, spline, followSpeed, follow, applyRotation, startPercent, motionOffset_,
                  motionRotationOffset_)

  Ref<Spline> spline;
  /// Negative travels back towards the start.
  float followSpeed = 1.0f;
  bool follow = true;
  /// Turn the object's +Z along the direction of travel.
  bool applyRotation = true;
  /// Where it stands when it starts, 0 to 1.
  float startPercent = 0.0f;

  /// Raised in the frame it reaches the end (or, going back, the start).
  Event<> onEndReached;
  Event<> onBeginningReached;

  /// Distance over the path's length, 0 to 1 (0 on a path of no length).
  float Percent();
  float Distance() const { return distance_; }
  /// Places it (and its object) at once; reaching an end this way raises nothing.
  void SetPercent(float percent);
  void SetDistance(float distance);

  /// Where the object stands beside its point of the path: x along the path's right, y along its
  /// up (the frame the travel direction makes with world up). Placed again at once when set.
  glm::vec2 MotionOffset() const { return motionOffset_; }
  void SetMotionOffset(glm::vec2 offset);
  /// Euler degrees turning the object from its facing along the travel (with `applyRotation`).
  glm::vec3 MotionRotationOffset() const { return motionRotationOffset_; }
  void SetMotionRotationOffset(glm::vec3 degrees);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();
  float distance_ = 0.0f;
  bool placed_ = false;
  glm::vec2 motionOffset_{0.0f};
  glm::vec3 motionRotationOffset_{0.0f};
};

}  // namespace engine
