#pragma once
// A limp body that a finger can carry and throw: held by an invisible anchor (a kinematic body
// with a joint to one of the body's parts), it is carried while the joint's motions are locked
// and hangs free when they are free. A launch flies the anchor along a scripted arc.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::CoffinRagdoll {

class ThrowableRagdoll : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ThrowableRagdoll, anchor, anchoredTransform, throwTimeTotal, throwSpeedCurve, startFrozen, puppet)
  /// The arc's height over the straight line at its middle.
  static constexpr float kArcHeight = 2.0f;
  /// The muscle spring a stiffened launch ends at.
  static constexpr float kStiffSpring = 2000.0f;
  /// Seconds the anchor holds at the target before the body is let go.
  static constexpr float kHoldAtTarget = 0.1f;
  /// Seconds from the first frame to the freeze of a body that starts frozen.
  static constexpr float kFreezeDelay = 2.0f;
  static constexpr const char* kFreeze = "Freeze";

  engine::Ref<engine::ConfigurableJoint> anchor;
  /// The part the anchor follows while the body hangs free.
  engine::Ref<engine::Transform> anchoredTransform;
  float throwTimeTotal = 1.0f;
  engine::AnimationCurve throwSpeedCurve;
  bool startFrozen = false;
  engine::Ref<engine::RagdollPuppet> puppet;

  engine::ConfigurableJoint* Anchor() const { return anchor.Get(); }
  bool Throwable() const { return _throwable && !isHeld; }
  bool Frozen() const { return frozen; }
  bool Locked() const { return locked; }
  bool IsThrown() const { return isThrown; }
  engine::ConfigurableJointMotion AnchorMotionState() const { return anchorMotionState; }
  glm::vec3 AnchorStart() const { return anchorStart; }
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }
  bool Launching() const { return launch_.IsRunning(); }

  bool isHeld = false;
  bool _throwable = true;

  /// Raised with the body as it is removed.
  engine::Event<ThrowableRagdoll&> OnDestruction;

  void GetPicked();
  void ToggleJointMotion(bool locked);
  void AssistedLaunch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType, bool stiffen,
                      std::function<void(ThrowableRagdoll&)> onComplete);
  void Revert(float delay);
  void Destroy();
  void Freeze();
  void Unfreeze();
  void FreezeRigidbodies(bool state);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Launch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType, bool stiffen,
                         std::function<void(ThrowableRagdoll&)> onComplete);
  engine::Transform* AnchorTransform() const;

  engine::ConfigurableJointMotion anchorMotionState = engine::ConfigurableJointMotion::Free;
  bool isThrown = false;
  glm::vec3 anchorStart{0.0f};
  bool frozen = false;
  bool locked = false;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  engine::RoutineHandle launch_;
};

}  // namespace Corvane::MiniGames::CoffinRagdoll
