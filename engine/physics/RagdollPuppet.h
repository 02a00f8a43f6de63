#pragma once
// A ragdoll puppet: the rigid bodies of a limp figure (joined to each other by joints authored on
// them) and, per body, the bone of an animated pose. Alive, each fixed step turns every body but
// the first (the root) towards its bone's rotation carried onto the root body's pose, by a muscle:
// a soft turn drive between the body and the root (an implicit spring and damper, stable at any
// strength, acting on both, so the figure cannot lift or spin itself; the joints keep the bodies'
// places). Dead, the bodies hang limp. Sleeping bodies are left asleep.
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody;
class Transform;
namespace detail {
class PhysicsWorld;
}

enum class PuppetState { Alive, Dead };

struct PuppetMuscle {
  Ref<Rigidbody> body;
  /// The bone of the animated pose; a muscle without one is not pulled.
  Ref<Transform> target;
};

class RagdollPuppet final : public Behaviour {
 public:
  ENGINE_AUTHORED(RagdollPuppet, muscles, state, muscleSpring, muscleDamper)
  RagdollPuppet() = default;
  ~RagdollPuppet() override;

  /// The first is the root: the pose is carried onto its body, and it is not pulled itself.
  std::vector<PuppetMuscle> muscles;
  PuppetState state = PuppetState::Alive;
  /// N·m/rad, as a joint's slerp drive.
  float muscleSpring = 100.0f;
  /// N·m·s/rad.
  float muscleDamper = 10.0f;

  /// Where the pose puts muscle i's body now (its bone's pose carried onto the root body); false
  /// without a root body, a body or a bone for i.
  bool GoalOf(std::size_t i, glm::vec3& position, glm::quat& rotation) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  bool registered_ = false;
};

}  // namespace engine
