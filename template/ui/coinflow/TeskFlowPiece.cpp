/*
 * Moves one pooled piece to its target, reports its value, then shrinks it away and returns it to
 * the pool. Init must come first, with the settings of the movement that follows. The distorted
 * movement steers frame by frame in a routine, while a second routine fades the distortion in the
 * settings both share; the two-step movement chains two tweens instead. Both end in Reach, and
 * OnDespawn readies the piece for its next use.
 */
#include "template/ui/coinflow/TeskFlowPiece.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Corvane::TeskFlow {
namespace {

constexpr float kTiny = 0.00001f;

glm::vec2 NormalizedOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  // Dividing by a length near zero would give NaN or huge values, so a zero direction stays zero.
  return length <= kTiny ? glm::vec2(0.0f) : v / length;
}

}  // namespace

void TeskFlowPiece::Init(glm::vec2 target, double value, const DistortedMovementSettings& settings) {
  moveTarget = target;
  teskValue = value;
  distortedMovementSettings = settings;
}

void TeskFlowPiece::Init(glm::vec2 target, double value, const TwoStepMovementSettings& settings) {
  moveTarget = target;
  teskValue = value;
  twoStepMovementSettings = settings;
}

void TeskFlowPiece::DistortedMovement() { StartRoutine(CRDistortedMovement()); }

engine::Routine TeskFlowPiece::CRDistortedMovement() {
  engine::Transform& t = transform();
  // Keeps the piece invisible at the sender point while it waits for its turn.
  t.SetLocalScale(glm::vec3(0.0f));
  co_await engine::routine::Seconds(distortedMovementSettings.Delay);

  t.SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::InSine);
  engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
  StartRoutine(CRDistortionFade());

  while (true) {
    const glm::vec3 local = t.localPosition();
    const glm::vec2 d = moveTarget - glm::vec2(local.x, local.y);
    // Compares squared lengths, which needs no square root.
    if (glm::dot(d, d) <= kReachDistance * kReachDistance) {
      engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
      Reach();
      co_return;
    }
    const DistortedMovementSettings& s = distortedMovementSettings;
    const glm::vec2 u = NormalizedOrZero(s.DistortionDirection);
    const float dist = glm::length(d);
    // Full speed until the piece is within kSlowDownDistance, then in proportion to the distance
    // left: at half that distance it moves at half speed.
    const float slow = std::min(dist / kSlowDownDistance, 1.0f);
    const glm::vec2 w = dist <= kTiny ? glm::vec2(0.0f) : d / dist;
    // The sideways pull is added to the unit direction towards the target, which is recomputed
    // each frame, so the path bends but keeps being corrected. The step is a fixed share of Speed
    // per frame and does not depend on the frame's length.
    const glm::vec2 step = slow * ((u * s.DistortionMagnitude + w) * s.Speed) * (1.0f / kStepRate);
    t.SetLocalPosition({local.x + step.x, local.y + step.y, local.z});
    co_await engine::routine::NextFrame();
  }
}

engine::Routine TeskFlowPiece::CRDistortionFade() {
  DistortedMovementSettings& s = distortedMovementSettings;
  // Kept apart because the field itself is overwritten below and read by the movement loop. With
  // 0.5 over 0.5 s, the magnitude is 0.25 after 0.25 s.
  const float base = s.DistortionMagnitude;
  float timer = 0;
  while (timer < s.DistortionFadeTime && s.DistortionFadeTime > 0.1f) {
    s.DistortionMagnitude = base * (1.0f - std::clamp(timer / s.DistortionFadeTime, 0.0f, 1.0f));
    co_await engine::routine::NextFrame();
    timer += engine::Time::deltaTime();
  }
  // The loop stops before writing the end value, so the zero is set here. A fade time of 0.1 s or
  // less skips the fade and leaves the magnitude unchanged.
  if (s.DistortionFadeTime > 0.1f) s.DistortionMagnitude = 0;
}

void TeskFlowPiece::TwoStepMovement() {
  const TwoStepMovementSettings& s = twoStepMovementSettings;
  const float spreadSpeed = engine::Random::Range(s.SpreadMinSpeed, s.SpreadMaxSpeed);
  const glm::vec2 direction = NormalizedOrZero(s.SpreadDirection);
  engine::Transform& t = transform();
  const glm::vec3 local = t.localPosition();
  // The random speed serves as the length of the spread: 300 along (1, 0) ends 300 units to the
  // right, whatever SpreadTime is.
  const glm::vec2 to = glm::vec2(local.x, local.y) + direction * spreadSpeed;
  auto move = engine::Tweens::LocalMove(t, {to.x, to.y, t.position().z}, s.SpreadTime);
  move.SetDelay(s.Delay);
  if (s.SpreadEaseType) move.SetEase(*s.SpreadEaseType);
  // Holds a reference rather than `this`, as the piece may be gone when the tween ends.
  move.OnComplete([piece = engine::Ref<TeskFlowPiece>(*this)] {
    if (piece) piece->OnSpreadComplete();
  });
  t.SetLocalScale(glm::vec3(0.0f));
  auto scale = engine::Tweens::Scale(t, 1.0f, s.SpreadTime);
  scale.SetDelay(s.Delay);
  if (s.SpreadEaseType) scale.SetEase(*s.SpreadEaseType);
}

void TeskFlowPiece::OnSpreadComplete() {
  const TwoStepMovementSettings& s = twoStepMovementSettings;
  auto move = engine::Tweens::LocalMove(transform(), {moveTarget.x, moveTarget.y, 0.0f}, s.MoveTime);
  if (s.MoveEaseType) move.SetEase(*s.MoveEaseType);
  move.OnComplete([piece = engine::Ref<TeskFlowPiece>(*this)] {
    if (piece) piece->OnMoveComplete();
  });
}

void TeskFlowPiece::OnMoveComplete() { Reach(); }

void TeskFlowPiece::Reach() {
  const engine::Ref<TeskFlowPiece> self(*this);
  if (OnTeskReach) {
    // A copy: what it calls may despawn this piece, which clears the callback.
    auto reach = OnTeskReach;
    reach(teskValue);
  }
  // The callback may have destroyed or despawned the piece; shrinking it then would despawn it a
  // second time.
  if (self && gameObject().activeInHierarchy()) Shrink();
}

void TeskFlowPiece::Shrink() {
  engine::Transform& t = transform();
  // A piece that lands quickly may still be popping in, and that tween would fight the shrink over
  // the scale.
  engine::Tweens::Kill(t);
  engine::Tweens::Scale(t, 0.0f, kShrinkTime)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([piece = engine::Ref<TeskFlowPiece>(*this)] {
        if (piece) engine::ObjectPool::Current().Despawn(piece->gameObject());
      });
}

void TeskFlowPiece::OnDespawn() {
  // Stops tweens of this use from running on, with their completions, into the next one.
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(glm::vec3(1.0f));
  // Also lets go of whatever the callback captured, such as the shared state of its flow.
  OnTeskReach = nullptr;
}

}  // namespace Corvane::TeskFlow
