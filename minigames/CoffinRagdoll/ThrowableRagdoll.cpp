/*
 * Flies a limp body by moving the anchor it is jointed to. Start records the body's rigidbodies
 * and the anchor's first position, which Revert later flies back to. AssistedLaunch replaces any
 * launch under way with the Launch routine, which locks the joint, moves the anchor along the arc,
 * frees the joint and calls back. While the joint is free the roles turn round, and Update moves
 * the anchor after the body.
 */
#include "minigames/CoffinRagdoll/ThrowableRagdoll.h"

#include <algorithm>
#include <utility>

#include "engine/core/Arc.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Corvane::MiniGames::CoffinRagdoll {

using engine::ConfigurableJointMotion;

engine::Transform* ThrowableRagdoll::AnchorTransform() const {
  engine::ConfigurableJoint* joint = anchor.Get();
  return joint ? &joint->transform() : nullptr;
}

void ThrowableRagdoll::Start() {
  engine::Rigidbody* anchorBody = anchor ? anchor->GetComponent<engine::Rigidbody>() : nullptr;
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    // The anchor's own body is left out, so FreezeRigidbodies never puts constraints on it.
    if (body != anchorBody) rigidbodies.emplace_back(*body);
  }
  if (engine::Transform* a = AnchorTransform()) anchorStart = a->position();
  if (startFrozen) Invoke(kFreeze, [this] { Freeze(); }, kFreezeDelay);
}

void ThrowableRagdoll::Update() {
  // Free, the anchor keeps to the body, so it holds the body where it is when locked again.
  if (anchorMotionState != ConfigurableJointMotion::Free) return;
  engine::Transform* a = AnchorTransform();
  const engine::Transform* part = anchoredTransform.Get();
  if (a && part) a->SetPosition(part->position());
}

void ThrowableRagdoll::GetPicked() {
  // A launch under way ends here: it stops moving the anchor, and its onComplete is not called.
  StopAllRoutines();
  if (frozen) FreezeRigidbodies(false);
}

void ThrowableRagdoll::ToggleJointMotion(bool lock) {
  locked = lock;
  anchorMotionState = lock ? ConfigurableJointMotion::Locked : ConfigurableJointMotion::Free;
  if (engine::ConfigurableJoint* joint = anchor.Get()) {
    joint->xMotion = joint->yMotion = joint->zMotion = anchorMotionState;
  }
}

void ThrowableRagdoll::AssistedLaunch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType,
                                      bool stiffen, std::function<void(ThrowableRagdoll&)> onComplete) {
  StopRoutine(launch_);
  launch_ = StartRoutine(Launch(delay, targetPosition, hapticType, stiffen, std::move(onComplete)));
}

engine::Routine ThrowableRagdoll::Launch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType,
                                         bool stiffen, std::function<void(ThrowableRagdoll&)> onComplete) {
  if (delay > 0.0f) co_await engine::routine::Seconds(delay);
  engine::Haptics::PlayPreset(hapticType);
  isThrown = true;
  ToggleJointMotion(true);
  engine::Transform* a = AnchorTransform();
  if (!a) co_return;
  const glm::vec3 start = a->position();
  engine::RagdollPuppet* muscles = puppet.Get();
  const float s0 = muscles ? muscles->muscleSpring : 0.0f;
  const float total = std::max(throwTimeTotal, 0.0f);
  // With a total of 0 the loop is skipped, so f / total never divides by zero and the anchor jumps
  // straight to the target.
  for (float f = 0.0f; f < total; f += engine::Time::deltaTime()) {
    const float c = throwSpeedCurve.Evaluate(f / total);
    a->SetPosition(engine::ArcPoint(start, targetPosition, c, kArcHeight));
    // With s0 = 200 and c = 0.5 the spring is 200 + 0.5 * 1800 = 1100. The clamp keeps a curve
    // that overshoots 1 from going past kStiffSpring.
    if (stiffen && muscles) muscles->muscleSpring = s0 + std::clamp(c, 0.0f, 1.0f) * (kStiffSpring - s0);
    co_await engine::routine::EndOfFrame();
  }
  a->SetPosition(targetPosition);
  co_await engine::routine::Seconds(kHoldAtTarget);
  ToggleJointMotion(false);
  // Cleared before the callback, so a launch started from onComplete does not stop this routine
  // and its new handle is not overwritten.
  launch_ = {};
  if (onComplete) onComplete(*this);
}

void ThrowableRagdoll::Revert(float delay) {
  if (_throwable) AssistedLaunch(delay, anchorStart, engine::HapticPreset::MediumImpact, false, {});
}

void ThrowableRagdoll::Destroy() {
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  // Raised before the removal, so listeners still get a whole body.
  OnDestruction(*this);
  engine::Object::Destroy(gameObject());
}

void ThrowableRagdoll::Freeze() { FreezeRigidbodies(true); }
void ThrowableRagdoll::Unfreeze() { FreezeRigidbodies(false); }

void ThrowableRagdoll::FreezeRigidbodies(bool state) {
  for (const auto& ref : rigidbodies) {
    if (engine::Rigidbody* body = ref.Get()) {
      body->SetConstraints(state ? engine::RigidbodyConstraints::FreezeAll : engine::RigidbodyConstraints::None);
    }
  }
  frozen = state;
}

}  // namespace Corvane::MiniGames::CoffinRagdoll
