#pragma once
// A verlet cable: a chain of point particles whose first and last particles are bound to two
// transforms, integrated under the physics gravity at every fixed step, held together by a
// distance pass and drawn by a line renderer. Game code derives from VerletCable for a cable of
// its own (pins, colours) and reads the particles and the line as state.
//
// The distance pass divides by each pair's distance; a pair at most kCoincidentDistance apart
// (both ends at one point, a cable length of 0) is left as it is, so the chain never turns to NaN.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// One point of a cable, free or bound to a transform (and the body on it).
class CableParticle {
 public:
  /// Both positions at `position`.
  explicit CableParticle(glm::vec3 position) : position(position), oldPosition(position) {}

  glm::vec3 position;
  glm::vec3 oldPosition;
  Ref<Transform> boundTo;
  Ref<Rigidbody> boundRigid;

  glm::vec3 Position() const { return position; }
  void SetPosition(glm::vec3 p) { position = p; }
  glm::vec3 Velocity() const { return position - oldPosition; }

  /// Bound to `t` and the body on its object (or none); both positions at t's.
  void Bind(Transform& t);
  void UnBind();
  /// Free when bound to nothing, or to a transform that no longer exists.
  bool IsFree() const { return !boundTo; }
  bool IsBound() const { return !IsFree(); }
  /// One step: a free particle goes on by its velocity plus `gravityDisplacement`; a bound one
  /// goes to its body's position ahead by the body's velocity over a fixed step (half of it when
  /// the body interpolates), or to its transform's position without a body.
  void UpdateVerlet(glm::vec3 gravityDisplacement);
  /// The old position takes the current one, the position `p`.
  void UpdatePosition(glm::vec3 p);
};

class VerletCable : public Behaviour {
 public:
  ENGINE_AUTHORED(VerletCable, endPoint, cableLength, totalSegments, segmentsPerUnit, verletIterations,
                  solverIterations, line)

  /// Pairs at most this far apart are not moved by the distance pass.
  static constexpr float kCoincidentDistance = 1e-5f;
  /// Below this distance the ends give no direction: the particles start at the start.
  static constexpr float kNoDirectionDistance = 1e-5f;

  /// The cable's other end.
  Ref<Transform> endPoint;
  /// Rest length of the whole cable, world units; every Update sets it to the distance between
  /// the two ends.
  float cableLength = 0.5f;
  /// Segments when above 0; else the ceiling of cableLength × segmentsPerUnit.
  int totalSegments = 5;
  float segmentsPerUnit = 2.0f;
  /// Integration-and-solve repetitions per fixed step, and distance passes per repetition.
  int verletIterations = 1;
  int solverIterations = 1;
  Ref<LineRenderer> line;

  /// Init = InitCableParticles then InitLineRenderer.
  void Init();
  /// segments + 1 particles from this object towards endPoint, spaced cableLength / segments
  /// apart; the first bound to this transform, the last to endPoint.
  void InitCableParticles();
  /// The line gets segments + 1 vertices and is enabled.
  void InitLineRenderer();
  /// Line vertex i = (x, y, 0) of particle i: the drawn cable lies in the plane z = 0.
  void RenderCable();
  /// Every particle one verlet step under the physics gravity over a fixed step.
  void VerletIntegrate();
  /// solverIterations distance passes.
  void SolveConstraints();
  /// One pass over the pairs in chain order, rest length cableLength / segments each.
  void SolveDistanceConstraint();
  /// One pair: both free share the correction, one free takes it all, two bound stay.
  static void SolveDistanceConstraint(CableParticle& a, CableParticle& b, float segmentLength);

  int segments() const { return segments_; }
  const std::vector<CableParticle>& points() const { return points_; }
  std::vector<CableParticle>& points() { return points_; }

 protected:
  /// verletIterations × (VerletIntegrate, SolveConstraints).
  void FixedUpdate() override;
  /// RenderCable, then the length update.
  void Update() override;

 private:
  int segments_ = 0;
  std::vector<CableParticle> points_;
};

}  // namespace engine
