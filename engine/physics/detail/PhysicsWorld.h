#pragma once
// Internal to the physics folder: the per-engine physics facility. Public code reaches it through
// Physics, Collider, Rigidbody and ConfigurableJoint; this header names no library type, the
// simulation's objects live in PhysicsWorld.cpp.
//
// One fixed step, after the components' FixedUpdate: colliders and bodies take their transforms'
// poses (shapes rebuilt when a size, scale, trigger flag or attachment changed), joint drives and
// puppet muscles push,
// the simulation steps once by the fixed delta, bodies write their poses to their transforms, then
// contact and trigger callbacks run.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Collider;
class Rigidbody;
class ConfigurableJoint;
class RagdollPuppet;
class Transform;
}  // namespace engine

namespace engine::detail {

struct ColliderState;
struct BodyState;
struct JointState;
struct Simulation;

class PhysicsWorld final : public Facility {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  void Shutdown() override;

  /// The current engine's world, made on first use; null without an engine or while it shuts down.
  static PhysicsWorld* Current() {
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->ShuttingDown()) return nullptr;
    if (lastFound_ && &lastFound_->engine_ == engine) return lastFound_;
    return Find(*engine);
  }

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(ConfigurableJoint& joint);
  void Remove(ConfigurableJoint& joint);
  void Add(RagdollPuppet& puppet);
  void Remove(RagdollPuppet& puppet);

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);
  bool queriesHitTriggers = true;

  /// Registered colliders (enabled, on active objects), in creation order.
  const std::vector<Collider*>& colliders() const { return colliderList_; }

  /// The nearest hit along a ray (Ray-made, so unit or zero) within maxDistance, ties to the
  /// earliest collider, without the hit's body (FillBody adds it). Each collider's world box and
  /// pose are kept between casts and checked against its transform's pose version and its shape,
  /// so a cast tests only the shapes whose widened box the ray meets within reach.
  bool NearestHit(const Ray& ray, float maxDistance, int layerMask, bool withTriggers, RaycastHit& hit);

  // Body operations (the Rigidbody forwards here while it is in the world).
  glm::vec3 Velocity(const BodyState& b) const;
  void SetVelocity(BodyState& b, const glm::vec3& v);
  glm::vec3 AngularVelocity(const BodyState& b) const;
  void SetAngularVelocity(BodyState& b, const glm::vec3& w);
  void Push(BodyState& b, const glm::vec3& force, const glm::vec3* atWorld, ForceMode mode);
  void Turn(BodyState& b, const glm::vec3& torque, ForceMode mode);
  void Sleep(BodyState& b);
  bool IsSleeping(const BodyState& b) const;
  void WakeUp(BodyState& b);
  void SetKinematic(BodyState& b, bool kinematic);
  void MoveTo(BodyState& b, const glm::vec3* position, const glm::quat* rotation);

  /// One fixed step (the Fixed stage handler).
  void Step();

 private:
  void Sync(float dt);
  void DriveJoints(float dt);
  void DrivePuppets(float dt);
  void WritePoses();
  void Report();
  /// Wakes the bodies touching a collider that moved or went away.
  void WakeTouching(std::uint64_t serial);

  // The world the last query found: every ray and overlap asks for it, and the engine's facility
  // lookup by type (a hash of the type's name) cost a tenth of a short ray.
  static inline PhysicsWorld* lastFound_ = nullptr;
  static PhysicsWorld* Find(Engine& engine);

  Engine& engine_;
  SubscriptionId stageId_ = 0;
  bool down_ = false;
  glm::vec3 gravity_ = Physics::kDefaultGravity;
  bool topologyDirty_ = true;
  std::unique_ptr<Simulation> sim_;
  std::vector<std::unique_ptr<ColliderState>> colliders_;  // creation order
  std::vector<Collider*> colliderList_;
  // What a ray needs of a registered collider, kept while its pose and sizes stay as they were;
  // what every cast reads comes first, the pose only when a shape is tested.
  enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh, Other };
  struct QueryProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    std::uint64_t poseVersion = 0;
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    /// False for a box with a non-finite number: such a shape is always tested.
    bool bounded = false;
    bool placed = false;
    ShapeKind kind = ShapeKind::Other;
    Collider::ShapeParams shape;
    Collider::Placement placement;
  };
  static ShapeKind KindOfShape(const Collider& collider);
  static bool SameShape(const QueryProxy& proxy);
  /// `transform` is the collider's.
  void Refresh(QueryProxy& proxy, const Transform& transform);
  std::vector<QueryProxy> proxies_;  // colliderList_'s order
  std::vector<std::unique_ptr<BodyState>> bodies_;  // registration order
  std::vector<std::unique_ptr<JointState>> joints_;
  std::vector<RagdollPuppet*> puppets_;  // registration order
  struct PairKey {
    std::uint64_t a;
    std::uint64_t b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairInfo;
  std::map<PairKey, std::shared_ptr<PairInfo>> touching_;
};

}  // namespace engine::detail
