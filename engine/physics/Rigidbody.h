#pragma once
// A rigid body simulated on the fixed step. It moves its object: after each fixed step the body
// writes its pose to the transform; a transform moved by code between steps places the body there
// at the next step (a teleport, velocity kept). Its shape is every enabled, non-trigger collider
// on its object and on children that have no body of their own.
//
// Kinematic bodies are moved only by code (MovePosition/MoveRotation or the transform); they push
// dynamic bodies and report contacts with static colliders, and take no force.
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyState;
}

enum class ForceMode {
  /// Newtons, spread over the next fixed step.
  Force,
  /// m/s², spread over the next fixed step, whatever the mass.
  Acceleration,
  /// N·s, at once.
  Impulse,
  /// m/s, at once, whatever the mass.
  VelocityChange,
};

/// Axes (world) that the solver may not move or turn the body along.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

/// Recorded only: transforms always take the pose of the last fixed step.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody final : public Component {
 public:
  ENGINE_AUTHORED(Rigidbody, mass, drag, angularDrag, useGravity, interpolation, kinematic_, constraints_)
  Rigidbody() = default;
  ~Rigidbody() override;

  /// Kilograms (values ≤ 0 act as 1e-4). Read at every fixed step.
  float mass = 1.0f;
  /// Each fixed step multiplies the velocity by 1 / (1 + drag × step).
  float drag = 0.0f;
  /// The same for the angular velocity.
  float angularDrag = 0.05f;
  bool useGravity = true;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  bool isKinematic() const { return kinematic_; }
  /// Switching to kinematic stops the body; switching back lets it move from rest.
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  /// Radians per second, world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);

  /// The body's pose (its object's world pose).
  glm::vec3 position() const;
  glm::quat rotation() const;
  /// World centre of mass (the object's position: shapes are centred on the body's origin).
  glm::vec3 worldCenterOfMass() const { return position(); }

  /// Kinematic: moves there during the next fixed step (pushing what is in the way).
  /// Dynamic: placed there at the next fixed step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  /// Ignored on kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  /// A push away from `position`: along the line from position − (0, upwardsModifier, 0) to the
  /// body's centre of mass, of size force × (1 − d / radius), where d is the distance from
  /// `position` to the nearest point of the body's colliders; nothing when d ≥ radius (a radius
  /// ≤ 0 means no falloff). At the centre of mass, so it adds no spin.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// Puts the body to rest until something touches it, a force is added or WakeUp is called.
  void Sleep();
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  friend class Collider;
  // Counts the bodies of this thread that exist (any object, any state): with none, no collider
  // has one above it and its search up the parents can be skipped.
  struct Census {
    Census() { ++count; }
    Census(const Census&) { ++count; }
    Census& operator=(const Census&) { return *this; }
    ~Census() { --count; }
    static thread_local std::size_t count;
  };
  Census census_;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  detail::BodyState* state_ = nullptr;  // while in the physics world
  // Held while the body is out of the world (before it wakes, or inactive).
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
