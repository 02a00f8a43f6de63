#pragma once
// A ragdoll puppet: the rigid bodies of a limp figure (joined to each other by joints authored on
// them) and, per body, the bone of an animated pose it is pulled towards. Alive, every body but the
// first (the root) is pulled each fixed step towards its bone's pose carried onto the root body's
// pose, by the muscle spring, so the figure keeps the pose's shape wherever the root is; Dead, the
// bodies hang limp. The pull works on velocities (mass-independent and implicit, so it is stable at
// any strength) and leaves sleeping bodies asleep.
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
  /// 1/s²: the velocity change per step is spring × error × step, before damping.
  float muscleSpring = 100.0f;
  /// 1/s.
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
