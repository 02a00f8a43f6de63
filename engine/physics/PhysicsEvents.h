#pragma once
// Contact and trigger callbacks. A component that implements these interfaces receives them when
// it is on the collider's object or on its attached body's object (each component once per
// event). They are raised after each fixed step, in this order: exits, then enters, then stays;
// within each, by pair (lower collider creation order first, then the other's). Stay is raised on
// every step of an overlap, the entering step included. A pair needs a body on at least one side
// (kinematic counts). A collider that is disabled or destroyed ends its pairs without an exit.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  /// From the other collider towards this one.
  glm::vec3 normal{0.0f};
  /// Negative when the shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// One side's view of a contact: collider, rigidbody, gameObject and transform are the other
/// side's (transform: its body's when it has one).
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  /// The total impulse the solver applied in this step (N·s), towards this side.
  glm::vec3 impulse{0.0f};
  /// This side's velocity minus the other's at the step.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace engine
