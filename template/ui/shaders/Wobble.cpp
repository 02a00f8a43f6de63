/*
 * Keeps a pending sway per axis that motion feeds and time drains, and writes it to the material
 * multiplied by a sine. Update writes first and measures motion afterwards, so a move shows up in
 * the following frame's sway.
 */
#include "template/ui/shaders/Wobble.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Corvane {
namespace {
constexpr float kTwoPi = 6.28318530717959f;
// How much a turn about one axis sways the liquid against a move along the other.
constexpr float kTurnShare = 0.2f;
}  // namespace

void Wobble::Start() {
  lastPosition_ = transform().position();
  lastEuler_ = transform().eulerAngles();
}

void Wobble::Update() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  time_ += dt;
  // With Recovery 1 and a 0.02 s frame this is 0.02, so 98% of the pending sway stays; the clamp
  // stops a long frame from overshooting zero.
  const float recover = std::clamp(dt * Recovery, 0.0f, 1.0f);
  toAdd_.x += (0.0f - toAdd_.x) * recover;
  toAdd_.y += (0.0f - toAdd_.y) * recover;
  const float sway = std::sin(kTwoPi * WobbleSpeed * time_);
  amount_ = toAdd_ * sway;
  engine::Renderer* target = renderer.Get();
  if (engine::Material* material = target ? target->material() : nullptr) {
    material->SetVector(kProperty, glm::vec4(amount_.x, 0.0f, amount_.y, 0.0f));
  }
  const glm::vec3 position = transform().position();
  const glm::vec3 euler = transform().eulerAngles();
  const glm::vec3 velocity = (lastPosition_ - position) / dt;
  const glm::vec3 angular = euler - lastEuler_;
  // Moving 0.1 along +x in 0.02 s gives velocity.x = -5; times 0.03 that is -0.15, clamped to
  // -0.03. The clamp bounds what one frame adds, not the sum.
  toAdd_.x += std::clamp((velocity.x + kTurnShare * angular.z) * MaxWobble, -MaxWobble, MaxWobble);
  toAdd_.y += std::clamp((velocity.z + kTurnShare * angular.x) * MaxWobble, -MaxWobble, MaxWobble);
  lastPosition_ = position;
  lastEuler_ = euler;
}

}  // namespace Corvane
