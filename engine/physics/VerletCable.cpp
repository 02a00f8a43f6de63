/*
 * Simulates a hanging cable as a chain of points and draws it. Init builds the particles from the
 * two ends and sizes the line to match; until it has run there are no points and the steps have
 * nothing to move. Each fixed step then integrates the particles and pulls neighbours back towards
 * their rest distance. Each Update copies the points to the line and measures the ends again,
 * which sets the rest length for the fixed steps that follow.
 */
#include "engine/physics/VerletCable.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CableParticle::Bind(Transform& t) {
  boundTo = Ref<Transform>(t);
  // The body is looked up once, here, and UpdateVerlet relies on that result at each step. Equal
  // positions give the particle zero velocity.
  Rigidbody* body = t.gameObject().GetComponent<Rigidbody>();
  boundRigid = body ? Ref<Rigidbody>(*body) : Ref<Rigidbody>();
  position = oldPosition = t.position();
}

void CableParticle::UnBind() {
  boundTo = nullptr;
  boundRigid = nullptr;
}

void CableParticle::UpdateVerlet(glm::vec3 gravityDisplacement) {
  Transform* bound = boundTo.Get();
  if (!bound) {
    // Velocity is the last displacement, not a rate: from 0.9 to 1.0 the particle goes on to 1.1
    // plus gravity's share.
    const glm::vec3 next = position + (position - oldPosition) + gravityDisplacement;
    oldPosition = position;
    position = next;
    return;
  }
  oldPosition = position;
  if (const Rigidbody* body = boundRigid.Get()) {
    // With a step of 0.02 and a speed of 5 the particle leads its body by 0.1, or by 0.05 under
    // Interpolate. Extrapolate leads by the full step, as None does.
    const float ahead = body->interpolation == RigidbodyInterpolation::Interpolate ? 0.5f : 1.0f;
    position = body->position() + body->velocity() * (Time::fixedDeltaTime() * ahead);
  } else {
    position = bound->position();
  }
}

void CableParticle::UpdatePosition(glm::vec3 p) {
  oldPosition = position;
  position = p;
}

void VerletCable::Init() {
  InitCableParticles();
  InitLineRenderer();
}

void VerletCable::InitCableParticles() {
  segments_ = totalSegments > 0 ? totalSegments
                                : static_cast<int>(std::ceil(cableLength * segmentsPerUnit));
  // Zero segments still make one particle, so front() and back() below are valid.
  if (segments_ < 0) segments_ = 0;
  const glm::vec3 start = transform().position();
  Transform* end = endPoint.Get();
  glm::vec3 direction(0.0f);
  if (end) {
    const glm::vec3 towards = end->position() - start;
    const float distance = glm::length(towards);
    if (distance > kNoDirectionDistance) direction = towards / distance;
  }
  points_.clear();
  points_.reserve(static_cast<std::size_t>(segments_) + 1);
  const float spacing = segments_ > 0 ? cableLength / static_cast<float>(segments_) : 0.0f;
  for (int i = 0; i <= segments_; ++i) {
    points_.emplace_back(start + direction * (spacing * static_cast<float>(i)));
  }
  points_.front().Bind(transform());
  // With zero segments this is the same particle as the front, and the binding to the end replaces
  // the first one.
  if (end) points_.back().Bind(*end);
}

void VerletCable::InitLineRenderer() {
  LineRenderer* renderer = line.Get();
  if (!renderer) return;
  renderer->SetPositionCount(segments_ + 1);
  renderer->SetEnabled(true);
}

void VerletCable::RenderCable() {
  LineRenderer* renderer = line.Get();
  if (!renderer) return;
  const int count = static_cast<int>(points_.size());
  // The second bound keeps the writes inside the line if its vertex count no longer matches the
  // chain.
  for (int i = 0; i < count && i < static_cast<int>(renderer->positions().size()); ++i) {
    const glm::vec3 p = points_[static_cast<std::size_t>(i)].position;
    renderer->SetPosition(i, {p.x, p.y, 0.0f});
  }
}

void VerletCable::VerletIntegrate() {
  const float step = Time::fixedDeltaTime();
  const glm::vec3 gravityDisplacement = Physics::gravity() * (step * step);
  for (CableParticle& particle : points_) particle.UpdateVerlet(gravityDisplacement);
}

void VerletCable::SolveConstraints() {
  for (int i = 0; i < solverIterations; ++i) SolveDistanceConstraint();
}

void VerletCable::SolveDistanceConstraint() {
  // Guards the division, and skips a chain whose particle count was changed through points().
  if (segments_ <= 0 || points_.size() != static_cast<std::size_t>(segments_) + 1) return;
  const float segmentLength = cableLength / static_cast<float>(segments_);
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    SolveDistanceConstraint(points_[i], points_[i + 1], segmentLength);
  }
}

void VerletCable::SolveDistanceConstraint(CableParticle& a, CableParticle& b, float segmentLength) {
  const glm::vec3 delta = b.position - a.position;
  const float distance = glm::length(delta);
  if (!(distance > kCoincidentDistance)) return;
  // Distance 1.5 and rest length 1 give 1/3, so delta × error is 0.5 long and two free ends move
  // 0.25 each. A pair too close gives a negative error and is pushed apart.
  const float error = (distance - segmentLength) / distance;
  const bool aFree = a.IsFree();
  const bool bFree = b.IsFree();
  if (aFree && bFree) {
    // oldPosition stays as it was, so the correction also becomes velocity in the next step.
    a.position += delta * (error * 0.5f);
    b.position -= delta * (error * 0.5f);
  } else if (aFree) {
    a.position += delta * error;
  } else if (bFree) {
    b.position -= delta * error;
  }
}

void VerletCable::FixedUpdate() {
  // Each repetition integrates over a whole fixed step, so 2 iterations advance the cable two
  // steps' worth of motion, not the same motion more finely.
  for (int i = 0; i < verletIterations; ++i) {
    VerletIntegrate();
    SolveConstraints();
  }
}

void VerletCable::Update() {
  RenderCable();
  if (const Transform* end = endPoint.Get()) cableLength = glm::length(end->position() - transform().position());
}

}  // namespace engine
