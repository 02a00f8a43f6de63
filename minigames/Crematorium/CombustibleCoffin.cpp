/*
 * Moves a coffin's anchor by routine instead of leaving the flight to physics. AssistedLaunch
 * stops the launch held in launch_ before starting another, so two flights do not fight over the
 * anchor. Revert is a launch back to the position Start recorded, so Start must have run.
 * BeginCombustion clears _combustible at once, which turns later burns and reverts into no-ops
 * during the short wait for Combust.
 */
#include "minigames/Crematorium/CombustibleCoffin.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Arc.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Corvane::MiniGames::Crematorium {

engine::Transform* CombustibleCoffin::Anchor() {
  if (!anchor) {
    if (engine::Transform* inner = transform().Find(kInnerContainer)) anchor = engine::Ref<engine::Transform>(*inner);
  }
  return anchor.Get();
}

void CombustibleCoffin::Awake() {
  counted_ = true;
  ++existing_;
}

void CombustibleCoffin::OnDestroy() {
  // Only a coffin that Awake counted is taken off; otherwise the unsigned total could wrap below
  // zero.
  if (counted_) --existing_;
  counted_ = false;
}

void CombustibleCoffin::Start() {
  const engine::Transform* a = Anchor();
  anchorStart = a ? a->position() : transform().position();
  if (startFrozen) Invoke(kFreeze, [this] { Freeze(); }, kFreezeDelay);
}

void CombustibleCoffin::GetPicked() {
  StopAllRoutines();
  // Never taken: nothing sets `frozen`.
  if (frozen) Unfreeze();
}

void CombustibleCoffin::ToggleGravity(bool state) {
  if (engine::Rigidbody* body = rb.Get()) body->useGravity = state;
  if (engine::Collider* shape = collider.Get()) shape->isTrigger = !state;
  locked = !state;
}

void CombustibleCoffin::AssistedLaunch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType,
                                       bool resetRotation, std::function<void(CombustibleCoffin&)> onComplete) {
  StopRoutine(launch_);
  launch_ = StartRoutine(Launch(delay, targetPosition, hapticType, resetRotation, std::move(onComplete)));
}

glm::vec3 CombustibleCoffin::ThrowPosition(glm::vec3 start, glm::vec3 target, float t) {
  return engine::ArcPoint(start, target, t, kArcHeight);
}

engine::Routine CombustibleCoffin::Launch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType,
                                          bool resetRotation, std::function<void(CombustibleCoffin&)> onComplete) {
  if (delay > 0.0f) co_await engine::routine::Seconds(delay);
  engine::Haptics::PlayPreset(hapticType);
  engine::Transform* a = Anchor();
  glm::vec3 look{0.0f, 0.0f, 1.0f};
  const glm::quat startRotation = a ? a->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  isThrown = true;
  ToggleGravity(false);
  if (!a) co_return;
  const glm::vec3 start = a->position();
  const float total = std::max(throwTimeTotal, 0.0f);
  // A total of zero skips the loop, and with it the division by `total`, and the coffin goes
  // straight to the target.
  for (float f = 0.0f; f < total; f += engine::Time::deltaTime()) {
    // The curve turns elapsed time into a place on the arc: with a total of 2 s, 0.5 s in reads
    // the curve at 0.25.
    const float c = throwSpeedCurve.Evaluate(f / total);
    a->SetPosition(ThrowPosition(start, targetPosition, c));
    if (resetRotation) {
      const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
      // glm::lerp accepts only 0 to 1, and a curve may overshoot; its result is not of unit
      // length, hence the normalize.
      a->SetLocalRotation(glm::normalize(glm::lerp(startRotation, identity, std::clamp(c, 0.0f, 1.0f))));
    } else if (c < kStopLooking) {
      const glm::vec3 ahead = ThrowPosition(start, targetPosition, c + kLookAhead);
      // Each frame closes a tenth of the gap, so for a steady heading 0.9, then 0.81 of it
      // remains; the turn therefore depends on the frame rate.
      look += ((ahead - a->position()) - look) * kTurnShare;
      if (glm::dot(look, look) > 0.0f) a->SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
    }
    co_await engine::routine::EndOfFrame();
  }
  // The last step of the loop usually falls short of the end, so the exact target is set here.
  a->SetPosition(targetPosition);
  co_await engine::routine::EndOfFrame();
  ToggleGravity(true);
  // Cleared before the callback, so that it sees Launching() as false and can start a new launch
  // without stopping this routine.
  launch_ = {};
  if (onComplete) onComplete(*this);
}

void CombustibleCoffin::Revert(float delay) {
  if (_combustible) AssistedLaunch(delay, anchorStart, engine::HapticPreset::MediumImpact, true, {});
}

void CombustibleCoffin::BeginCombustion() {
  if (!_combustible) return;
  _combustible = false;
  InvokeDelayed([this] { Combust(); }, kCombustDelay);
}

void CombustibleCoffin::Combust() {
  OnCombustion(*this);
  engine::Object::Destroy(gameObject());
}

void CombustibleCoffin::Freeze() {
  if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

void CombustibleCoffin::Unfreeze() {
  if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(engine::RigidbodyConstraints::None);
}

}  // namespace Corvane::MiniGames::Crematorium
