/*
 * Keeps a dragged handle within a rectangle about its resting place and turns where it stands into
 * two fractions, which HandleDrive can map to bone positions and a blend weight. Start has to run
 * first, since the bounds and the fractions are measured from the resting place it records.
 */
#include "engine/input/DragHandle.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The fraction of `value` between `low` and `high`, 0 when they are equal.
float Fraction(float value, float low, float high) {
  // Also keeps the line below from dividing by zero. Low may exceed high: with low 2 and high -2,
  // a value of 1 gives -1 / -4 = 0.25.
  if (high == low) return 0.0f;
  return std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

glm::vec2 Clamped(glm::vec2 fractions) {
  return {std::clamp(fractions.x, 0.0f, 1.0f), std::clamp(fractions.y, 0.0f, 1.0f)};
}

}  // namespace

void DragHandle::Start() {
  rest_ = transform().position();
  transform().SetPosition(rest_ + glm::vec3(initialOffset.x, 0.0f, initialOffset.y));
}

glm::vec2 DragHandle::MoveHandle(glm::vec3 m) {
  const glm::vec3 from = transform().position();
  glm::vec3 at = from + m * Time::deltaTime() * sensitivity;
  at.y = from.y;
  const float lowX = rest_.x + horizontalMovementLimit.x;
  const float highX = rest_.x + horizontalMovementLimit.y;
  const float lowZ = rest_.z + verticalMovementLimit.x;
  const float highZ = rest_.z + verticalMovementLimit.y;
  // Limits may be authored from high to low, while std::clamp needs its lower bound first, so each
  // pair is sorted here. FractionsAt keeps the authored order, which lets a reversed pair reverse
  // the fraction.
  at.x = std::clamp(at.x, std::min(lowX, highX), std::max(lowX, highX));
  at.z = std::clamp(at.z, std::min(lowZ, highZ), std::max(lowZ, highZ));
  transform().SetPosition(at);
  return FractionsAt(at);
}

glm::vec2 DragHandle::Fractions() const { return FractionsAt(transform().position()); }

glm::vec2 DragHandle::FractionsAt(glm::vec3 at) const {
  return {Fraction(at.x, rest_.x + horizontalMovementLimit.x, rest_.x + horizontalMovementLimit.y),
          Fraction(at.z, rest_.z + verticalMovementLimit.x, rest_.z + verticalMovementLimit.y)};
}

glm::vec2 HandleDrive::BoneFractions(glm::vec2 fractions) const {
  const glm::vec2 f = Clamped(fractions);
  if (horizontal && !vertical) return {f.x, f.x};
  if (vertical && !horizontal) return {f.y, f.y};
  return f;
}

std::optional<float> HandleDrive::BlendWeight(glm::vec2 fractions) const {
  if (horizontal == vertical) return std::nullopt;
  const glm::vec2 f = Clamped(fractions);
  // A horizontal drive at fraction 0.25 gives 100 - 25 = 75.
  return 100.0f - 100.0f * (horizontal ? f.x : f.y);
}

glm::vec2 HandleDrive::Place(glm::vec2 correct, glm::vec2 horizontalLimit, glm::vec2 verticalLimit,
                             glm::vec2 boneFractions) {
  return {glm::mix(correct.x + horizontalLimit.x, correct.x + horizontalLimit.y, boneFractions.x),
          glm::mix(correct.y + verticalLimit.x, correct.y + verticalLimit.y, boneFractions.y)};
}

}  // namespace engine
