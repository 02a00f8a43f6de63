/*
 * Runs the engine's rigid-body physics on the Bullet library, mirroring colliders, rigidbodies,
 * joints and puppets into library objects. Registration mostly records state and sets dirty flags;
 * Step, run at the engine's fixed stage, brings the library up to date in Sync, applies joint and
 * puppet drives as impulses, steps the world once, writes poses back to transforms and delivers
 * callbacks from Report. State objects live behind unique pointers because the library holds raw
 * pointers to their tags and shapes, so their addresses must not change while they are in the
 * world. Collider lists are kept in serial order, and the touching map carries the last step's
 * pairs between reports and wake-ups.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The library's quaternion takes w last, while the glm constructor in the reverse conversion takes
// it first. Mixing the two orders still compiles and yields a wrong rotation.
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform Pose(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Contacts deeper than this (metres of separation) count as touching.
constexpr float kTouchDistance = 1e-3f;
// A floor for moving bodies: the library treats a mass of zero as immovable, so a Rigidbody with
// mass 0 is simulated with 1e-4 instead.
constexpr float kMinMass = 1e-4f;
// The share of a lock's error a step corrects when a kinematic anchor carries the body.
constexpr float kCarriedLockErp = 0.9f;

// What a library object stands for: a body's compound (collider null) or one collider's own
// object (a static collider, or a trigger, which then may ride on a body).
struct ObjectTag {
  BodyState* body = nullptr;
  ColliderState* collider = nullptr;
};

// The shape's sizes as last built, to notice changes.
struct ShapeKey {
  // The default matches no known collider kind (0 to 3), so a freshly added collider of a known
  // kind differs from its key and is built at the first Sync.
  int kind = -1;
  glm::vec3 scale{0.0f};
  glm::vec4 dims{0.0f};
  glm::vec3 center{0.0f};
  // Version counters stand in for the mesh contents, so the check made at every step does not
  // compare whole vertex and index arrays.
  std::uint64_t meshVertices = 0;
  std::uint64_t meshTriangles = 0;
  bool convex = false;
  bool operator==(const ShapeKey&) const = default;
};

}  // namespace

// The library side of one collider. A solid collider on a body lends its shape to the body's
// compound and has no object; a static collider or a trigger has its own object. Members are
// destroyed in reverse order, so the object goes before the shape it points to, and the shape
// before the mesh it reads.
struct ColliderState {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  BodyState* body = nullptr;  // attachment
  bool child = false;         // part of the body's compound
  bool trigger = false;       // as built
  int kind = -1;
  // Compared with a fresh KeyOf at each Sync; a difference rebuilds the shape.
  ShapeKey key;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 shapeOffset{0.0f};  // the shape's centre in the collider's rigid frame
  std::unique_ptr<btCollisionObject> object;  // when not a child
  ObjectTag tag;
  btTransform childPose;  // in the body's frame, when a child
};

// The library side of one Rigidbody. The library body points at either the compound or the empty
// shape and at the tag, all held here, so it is declared after the shapes and destroyed before
// them.
struct BodyState {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::unique_ptr<btRigidBody> body;
  // The position in this list is the child index the library reports with a contact, which Report
  // uses to find the collider. Both are rebuilt together in Sync.
  std::vector<ColliderState*> children;  // compound child order
  ObjectTag tag;
  // Starts true so the first Sync gathers the colliders, which may have been registered before or
  // after the body.
  bool shapeDirty = true;
  // The mass last given to the library, after the floor; 0 while kinematic.
  float mass = -1.0f;
  // The transform's pose as read back after the last write. A difference at the next Sync means
  // other code moved the object, and the body is then placed there.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // MoveTo leaves its request here until the next Sync uses and clears it. Position and rotation
  // are asked for separately, so one can be set without the other.
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The library side of one joint. Locked motions become a library constraint; the spring drives
// have no object and are worked out anew at each step in DriveJoints.
struct JointState {
  ConfigurableJoint* joint = nullptr;
  Ref<ConfigurableJoint> ref;
  Ref<Rigidbody> configuredFor;  // the connected body the rest pose was taken with
  // The connected body's rotation relative to the joint's when they were paired; targetRotation is
  // applied on top of it.
  glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::unique_ptr<btTypedConstraint> lock;
  // The bodies the constraint was built with. The constraint refers to them directly, so
  // Remove(Rigidbody) searches these fields to drop it before a body goes.
  BodyState* lockA = nullptr;
  BodyState* lockB = nullptr;
  // The motions the lock was built for, and where its kinematic anchor body stood at the last step.
  unsigned lockedMotions = 0;
  btTransform anchorPose = btTransform::getIdentity();
  // The joint's point in the kinematic anchor body's frame, from which its world position is
  // worked out again at each step.
  btVector3 pivotOnAnchor{0, 0, 0};
};

namespace {

// Reads the child list as Sync last built it. A tag with a collider is that collider's own object
// and does have a shape slot of its own, so it is not counted here.
bool Shapeless(const ObjectTag& tag) { return tag.body && !tag.collider && tag.body->children.empty(); }

// Decides which overlapping objects become a pair at all. The library asks when a pair is about to
// be added, not at every step, so a change in the answer needs the object to leave and rejoin the
// world, as Readd does when a body's shape changes.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!a || !b) return false;
    // A body without a shape meets nothing (the library would still pair its empty shape, and a
    // kinematic one would keep waking what lies at its place).
    if (Shapeless(*a) || Shapeless(*b)) return false;
    // A pair needs a body on one side, and a body never meets its own parts.
    if (!a->body && !b->body) return false;
    // A trigger riding on a body carries that body in its tag, so it is kept from its own body's
    // compound and from sibling triggers. A static object has a null body here and differs from a
    // moving one.
    return a->body != b->body;
  }
};

}  // namespace

// Which component classes take trigger or collision callbacks, asked once per class: a cast that
// fails walks the class's bases comparing type names, and most components of a touching object
// take neither.
class HandlerClasses {
 public:
  static constexpr std::uint8_t kTrigger = 1;
  static constexpr std::uint8_t kCollision = 2;

  std::uint8_t Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // Open addressing by the type's address; once every slot is taken, new classes are cast each time.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) * kSpread) >> kShift;
    // Linear probing that wraps at the table's end. Entries are not removed, so the first empty
    // slot proves the class is new and can take it.
    for (std::size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) % kSlots) {
      Slot& slot = slots_[at];
      if (slot.type == type) return slot.kinds;
      if (!slot.type) {
        slot.type = type;
        slot.kinds = KindsOf(component);
        return slot.kinds;
      }
    }
    return KindsOf(component);
  }
  /// Whether a component of the object or of one above it is of a class taking `kind`.
  bool AnyFrom(const GameObject& object, std::uint8_t kind) {
    // Walks up to the root, which covers both the collider's object and its body's object. A true
    // result may come from some other ancestor, so the caller still has to collect the handlers
    // and may find none.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      const GameObject& o = t->gameObject();
      for (std::size_t i = 0; i < o.componentCount(); ++i) {
        if ((Of(o.componentAt(i)) & kind) != 0) return true;
      }
    }
    return false;
  }

 private:
  static std::uint8_t KindsOf(const Component& component) {
    return static_cast<std::uint8_t>((dynamic_cast<const ITriggerHandler*>(&component) ? kTrigger : 0) |
                                     (dynamic_cast<const ICollisionHandler*>(&component) ? kCollision : 0));
  }

  static constexpr std::size_t kSlots = 256;
  // Keeps the top 8 bits of the 64-bit product, giving a slot from 0 to 255; the assertion below
  // ties this shift to the table size, so both must change together.
  static constexpr int kShift = 64 - 8;
  static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
  static_assert(std::size_t{1} << (64 - kShift) == kSlots);
  struct Slot {
    const std::type_info* type = nullptr;
    std::uint8_t kinds = 0;
  };
  std::array<Slot, kSlots> slots_{};
};

// The library world and what it runs on. The world keeps pointers to the dispatcher, broadphase,
// solver and configuration, so they are declared before it: built first and destroyed after it.
struct Simulation {
  HandlerClasses handlerClasses;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  Simulation() {
    // With a callback set, the pair cache asks it instead of comparing the library's collision
    // groups and masks, so PairFilter alone decides here.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(Physics::kDefaultGravity));
  }
};

// One touching pair for one step. It is held by shared pointer, so a callback that removes a
// collider, and with it the map entry, does not free the data being delivered. The side with the
// lower serial is a.
struct PhysicsWorld::PairInfo {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // a's view: thisCollider = a
  // Summed over the pair's contacts along the normals towards a; b receives the opposite.
  glm::vec3 impulseOnA{0.0f};
  // Linear velocities read after the step, zero for a collider without a body.
  glm::vec3 velocityA{0.0f};
  glm::vec3 velocityB{0.0f};
};

namespace {

glm::vec3 FrameScale(const Collider& c) { return c.transform().lossyScale(); }

// The numbers are the cases KeyOf switches on to static_cast the collider, so the two must stay in
// step. An unknown class gives -1 and ends up with an empty shape.
int KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return 0;
  if (dynamic_cast<const SphereCollider*>(&c)) return 1;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return 2;
  if (dynamic_cast<const MeshCollider*>(&c)) return 3;
  return -1;
}

// kind is KindOf(c), found once per collider.
ShapeKey KeyOf(const Collider& c, int kind) {
  ShapeKey k;
  // Scale is part of the key because it is baked into the built shape: the library's poses hold
  // just rotation and translation.
  k.kind = kind;
  k.scale = FrameScale(c);
  switch (kind) {
    case 0: {
      const auto& box = static_cast<const BoxCollider&>(c);
      k.dims = glm::vec4(box.size, 0.0f);
      k.center = box.center;
      break;
    }
    case 1: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      k.dims = glm::vec4(sphere.radius, 0.0f, 0.0f, 0.0f);
      k.center = sphere.center;
      break;
    }
    case 2: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      k.dims = glm::vec4(capsule.radius, capsule.height, static_cast<float>(capsule.direction), 0.0f);
      k.center = capsule.center;
      break;
    }
    case 3: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      k.meshVertices = mesh.vertices.version();
      k.meshTriangles = mesh.triangles.version();
      k.convex = mesh.convex;
      break;
    }
    default: break;
  }
  return k;
}

void SetMargin(btCollisionShape& shape, float smallestHalf) {
  // The margin is a fifth of the smallest half size, held between 0.0001 and 0.04, so it does not
  // swallow a thin box. A half size of 0.05 gives 0.01; one of 0.5 would give 0.1 and is cut to
  // 0.04.
  shape.setMargin(std::clamp(smallestHalf * 0.2f, 1e-4f, 0.04f));
}

// Builds the library shape for a collider in its rigid frame (scale applied); offset is where the
// shape's own origin sits in that frame.
void BuildShape(ColliderState& s, bool onBody) {
  // The old shape is freed here, so the caller must first have taken the collider's own object out
  // of the world, and must rebuild a compound that holds the shape before the next step. Sync does
  // both.
  Collider& c = *s.collider;
  const glm::vec3 scale = FrameScale(c);
  s.mesh.reset();
  s.shape.reset();
  s.shapeOffset = glm::vec3(0.0f);
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    // Negative sizes or scales are mirrored to positive, and a flat side gets a half size of
    // 0.0001 so that the box keeps some thickness.
    const glm::vec3 h = glm::max(glm::abs(box->size * scale) * 0.5f, glm::vec3(1e-4f));
    s.shape = std::make_unique<btBoxShape>(ToBt(h));
    SetMargin(*s.shape, std::min({h.x, h.y, h.z}));
    s.shapeOffset = box->center * scale;
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    // A library sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale
    // (1, 2, 3) becomes 1.5.
    const float m = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    s.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(sphere->radius) * m));
    s.shapeOffset = sphere->center * scale;
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
    const int a = std::clamp(capsule->direction, 0, 2);
    // The radius follows the larger scale of the two axes across the capsule, the length the scale
    // along it.
    const float r = std::max(1e-4f, std::fabs(capsule->radius) *
                                        std::max(std::fabs(scale[(a + 1) % 3]), std::fabs(scale[(a + 2) % 3])));
    // The collider's height includes both round caps, while the library wants just the straight
    // part. Height 2 and radius 0.5 leave 1; a height below twice the radius leaves 0, which is a
    // sphere.
    const float straight = std::max(0.0f, capsule->height * std::fabs(scale[a]) - 2.0f * r);
    if (a == 0) {
      s.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    } else if (a == 1) {
      s.shape = std::make_unique<btCapsuleShape>(r, straight);
    } else {
      s.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    s.shapeOffset = capsule->center * scale;
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
    const int vertexCount = static_cast<int>(mesh->vertices.size());
    // The library's triangle mesh shape is meant for objects that do not move, so a mesh in a
    // body's compound becomes the convex hull of its vertices even when it is not marked convex.
    if (mesh->convex || onBody) {
      auto hull = std::make_unique<btConvexHullShape>();
      // The false puts off the bounds update for each point; the single recalculation after the
      // margin is set covers them together.
      for (const glm::vec3& v : mesh->vertices) hull->addPoint(ToBt(v * scale), false);
      // The library keeps a margin around a hull's points: keep it thin so it rests on them.
      hull->setMargin(0.004f);
      hull->recalcLocalAabb();
      s.shape = std::move(hull);
    } else {
      s.mesh = std::make_unique<btTriangleMesh>();
      // Indices left over after the last full triple are ignored: seven indices give two
      // triangles.
      for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const int i0 = mesh->triangles[i], i1 = mesh->triangles[i + 1], i2 = mesh->triangles[i + 2];
        // A triangle naming a vertex outside the list is left out, and the rest of the mesh is
        // still built.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        s.mesh->addTriangle(ToBt(mesh->vertices[static_cast<std::size_t>(i0)] * scale),
                            ToBt(mesh->vertices[static_cast<std::size_t>(i1)] * scale),
                            ToBt(mesh->vertices[static_cast<std::size_t>(i2)] * scale));
      }
      if (s.mesh->getNumTriangles() > 0) {
        // The shape reads its triangles through this pointer and does not copy them, so the mesh
        // is kept in the state beside it.
        s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
      } else {
        // A bounding tree needs at least one triangle, so a mesh with none gets a shape that
        // touches nothing.
        s.shape = std::make_unique<btEmptyShape>();
      }
    }
  }
  // Callers use the shape without a null check; a collider of an unknown class gets the empty one.
  if (!s.shape) s.shape = std::make_unique<btEmptyShape>();
  // Recorded last, from the same values the shape was built with, so the next Sync finds no
  // change.
  s.key = KeyOf(c, s.kind);
}

// The offset already has the scale in it, so it is just turned by the rotation. Scaling it again
// here would shift colliders whose centre is not at the origin.
btTransform ColliderWorldPose(const ColliderState& s) {
  const Transform& t = s.collider->transform();
  const glm::quat q = t.rotation();
  return Pose(t.position() + q * s.shapeOffset, q);
}

// The colliders' handlers on an object: trigger or collision, each component once. An object
// none of whose classes takes them is passed over without a cast, and only components of the
// classes that take them are cast (GetComponents<Handler>, less the casts that would fail).
template <class Handler>
void CollectHandlers(GameObject& object, HandlerClasses& classes, std::vector<Ref<Component>>& out) {
  constexpr std::uint8_t kind =
      std::is_same_v<Handler, ITriggerHandler> ? HandlerClasses::kTrigger : HandlerClasses::kCollision;
  bool any = false;
  for (std::size_t i = 0; i < object.componentCount() && !any; ++i) {
    any = (classes.Of(object.componentAt(i)) & kind) != 0;
  }
  if (!any) return;
  // The components are listed before casting, and each match is stored as a Ref, since a callback
  // may later destroy one of them.
  for (Component* component : object.GetComponents<Component>()) {
    if ((classes.Of(*component) & kind) == 0) continue;
    // The outer cast goes from the handler interface back to the component, which is what a Ref
    // can hold.
    auto* c = dynamic_cast<Component*>(dynamic_cast<Handler*>(component));
    if (c && std::find(out.begin(), out.end(), Ref<Component>(c)) == out.end()) out.emplace_back(c);
  }
}

// Mass properties go on before a body (re)joins the world: the library files it as static or
// moving when it is added.
void ApplyMass(BodyState& b) {
  btRigidBody& body = *b.body;
  // Zero mass makes the library treat the body as immovable by forces and contacts; its motion
  // then comes from the poses Sync gives it.
  if (b.rb->isKinematic()) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    b.mass = 0.0f;
    return;
  }
  const float mass = std::max(kMinMass, b.rb->mass);
  btVector3 inertia(0, 0, 0);
  if (b.compound) {
    b.compound->calculateLocalInertia(mass, inertia);
  } else {
    // The empty shape has no inertia to offer, and zero would leave the body unable to turn. An
    // even tenth of the mass is used: mass 2 gives 0.2 about each axis.
    inertia = btVector3(1, 1, 1) * (mass * 0.1f);
  }
  body.setMassProps(mass, inertia);
  // The world-space inverse inertia is a cached value. The joint and puppet drives read it before
  // the library steps, so it is refreshed here.
  body.updateInertiaTensor();
  b.mass = mass;
}

// Taking the body out also drops its pairs and contacts, and adding it back computes its bounds
// and asks PairFilter afresh. The library gives a moving body the world's gravity on adding, so
// Sync sets the body's own gravity after this.
void Readd(btDiscreteDynamicsWorld& world, BodyState& b) {
  world.removeRigidBody(b.body.get());
  ApplyMass(b);
  world.addRigidBody(b.body.get());
  // A kinematic body is kept from falling asleep, so a later move by code still carries a velocity
  // to what it touches.
  b.body->forceActivationState(b.rb->isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

}  // namespace

// --- facility ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), sim_(std::make_unique<Simulation>()) {
  // The handler captures this object, so the destructor must take it off the engine by the stored
  // id.
  stageId_ = engine_.AddStageHandler(FrameStage::Fixed, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  // Find keeps a pointer to the last world it returned; it is cleared here so that it does not
  // outlive the world.
  if (lastFound_ == this) lastFound_ = nullptr;
  Shutdown();
  engine_.RemoveStageHandler(FrameStage::Fixed, stageId_);
}

void PhysicsWorld::Shutdown() {
  // Makes a second call harmless: the destructor calls this again after an earlier shutdown. The
  // flag also turns later Add, Remove and Step calls into no-ops.
  if (down_) return;
  down_ = true;
  touching_.clear();
  // Constraints refer to the bodies they join, so they leave the world before the bodies are taken
  // out and freed.
  for (auto& j : joints_) {
    if (j->lock) sim_->world.removeConstraint(j->lock.get());
  }
  joints_.clear();
  for (RagdollPuppet* p : puppets_) p->registered_ = false;
  puppets_.clear();
  for (auto& c : colliders_) {
    if (c->object) sim_->world.removeCollisionObject(c->object.get());
    // Goes through the Ref and not the raw pointer, so a collider that is already gone is skipped.
    if (Collider* live = c->ref.Get()) live->registered_ = false;
  }
  colliders_.clear();
  colliderList_.clear();
  proxies_.clear();
  for (auto& b : bodies_) {
    if (b->body) sim_->world.removeRigidBody(b->body.get());
    if (Rigidbody* live = b->ref.Get()) live->state_ = nullptr;
  }
  bodies_.clear();
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) {
  lastFound_ = &engine.Get<PhysicsWorld>();
  return lastFound_;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  sim_->world.setGravity(ToBt(g));
  // A sleeping body ignores gravity, so without waking, things at rest would stay put after the
  // change.
  for (auto& b : bodies_) b->body->activate(true);
}

// --- registration -----------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  // Registering twice has no effect. The library object is not made here: the collider may still
  // get a body or another shape, so this is left to the next Sync.
  if (down_ || collider.registered_) return;
  collider.registered_ = true;
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  state->ref = Ref<Collider>(&collider);
  // The state is on the heap and just its pointer moves into the list, so this address stays good
  // after the insertions that follow.
  state->tag.collider = state.get();
  state->kind = KindOf(collider);
  // Inserting by serial keeps the order independent of when a collider was enabled again, and this
  // order decides the child order in a compound.
  auto at = std::lower_bound(colliders_.begin(), colliders_.end(), collider.serial(),
                             [](const std::unique_ptr<ColliderState>& s, std::uint64_t serial) {
                               return s->collider->serial() < serial;
                             });
  colliders_.insert(at, std::move(state));
  auto listAt = std::lower_bound(colliderList_.begin(), colliderList_.end(), collider.serial(),
                                 [](const Collider* c, std::uint64_t serial) { return c->serial() < serial; });
  QueryProxy proxy;
  proxy.collider = &collider;
  proxy.kind = KindOfShape(collider);
  // The proxy list runs parallel to the collider list, so it takes the same index. The index is
  // worked out before the next insertion, which would invalidate the iterator.
  proxies_.insert(proxies_.begin() + (listAt - colliderList_.begin()), proxy);
  colliderList_.insert(listAt, &collider);
  topologyDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  if (down_ || !collider.registered_) return;
  collider.registered_ = false;
  auto it = std::find_if(colliders_.begin(), colliders_.end(),
                         [&](const std::unique_ptr<ColliderState>& s) { return s->collider == &collider; });
  if (it == colliders_.end()) return;
  ColliderState& s = **it;
  if (s.object) sim_->world.removeCollisionObject(s.object.get());
  // The compound still holds the shape at this point. The flag makes the next Sync build it again
  // before the library steps.
  if (s.body) s.body->shapeDirty = true;
  // Its pairs end without exit callbacks; what rested on it wakes.
  WakeTouching(collider.serial());
  // WakeTouching finds the neighbours through these entries, so they are dropped after it has run.
  // If the collider is added again and still touches, the pair counts as new and gets an enter
  // callback.
  std::erase_if(touching_, [&](const auto& entry) {
    return entry.first.a == collider.serial() || entry.first.b == collider.serial();
  });
  // Children are raw pointers into the collider list, so they are cleared before the state is
  // freed.
  for (auto& b : bodies_) std::erase(b->children, &s);
  colliders_.erase(it);
  std::erase_if(proxies_, [&collider](const QueryProxy& proxy) { return proxy.collider == &collider; });
  std::erase(colliderList_, &collider);
  topologyDirty_ = true;
}

void PhysicsWorld::WakeTouching(std::uint64_t serial) {
  // Uses the pairs of the last report and wakes both sides, including the body the serial belongs
  // to. Sides without a registered body have nothing to wake.
  for (const auto& [key, info] : touching_) {
    if (key.a != serial && key.b != serial) continue;
    for (const Ref<Collider>& side : {info->a, info->b}) {
      Collider* c = side.Get();
      Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
      if (rb && rb->state_) rb->state_->body->activate(true);
    }
  }
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (down_ || rb.state_) return;
  auto state = std::make_unique<BodyState>();
  state->rb = &rb;
  state->ref = Ref<Rigidbody>(&rb);
  state->tag.body = state.get();
  // There is no motion state object: Sync and WritePoses carry the poses by hand. The mass of 1 is
  // a placeholder until ApplyMass runs below.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &state->empty);
  info.m_startWorldTransform = Pose(rb.transform().position(), rb.transform().rotation());
  info.m_friction = 0.6f;
  state->body = std::make_unique<btRigidBody>(info);
  state->body->setUserPointer(&state->tag);
  // Drag is applied in Sync from the Rigidbody's own values, so the library's damping stays off
  // and the two do not add up.
  state->body->setDamping(0.0f, 0.0f);
  state->writtenPosition = rb.transform().position();
  state->writtenRotation = rb.transform().rotation();
  rb.state_ = state.get();
  BodyState& b = *state;
  bodies_.push_back(std::move(state));
  // Kinematic flags go on before the body joins the world.
  if (rb.kinematic_) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  ApplyMass(b);
  sim_->world.addRigidBody(b.body.get());
  b.body->forceActivationState(rb.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // While a body is unregistered its velocities are kept in the Rigidbody. Remove stores them
  // there, so disabling and enabling a moving body lets it carry on.
  if (!rb.kinematic_) {
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  topologyDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (down_ || !rb.state_) return;
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [&](const std::unique_ptr<BodyState>& b) { return b->rb == &rb; });
  if (it == bodies_.end()) return;
  BodyState& b = **it;
  rb.velocity_ = ToGlm(b.body->getLinearVelocity());
  rb.angularVelocity_ = ToGlm(b.body->getAngularVelocity());
  // The constraint holds references to the body, so it goes first. The joint itself stays
  // registered and keeps its rest pose, and DriveJoints can build a new lock later.
  for (auto& j : joints_) {
    if (j->lock && (j->lockA == &b || j->lockB == &b)) {
      sim_->world.removeConstraint(j->lock.get());
      j->lock.reset();
      j->lockA = j->lockB = nullptr;
    }
  }
  sim_->world.removeRigidBody(b.body.get());
  for (auto& c : colliders_) {
    if (c->body == &b) {
      // Sync writes through this pointer to mark the old body dirty, so it must not be left
      // pointing at a freed state.
      c->body = nullptr;
      c->child = false;
      // KeyOf gives kinds from -1 to 3, so -2 cannot match and the next Sync has to rebuild. The
      // collider may then also attach to another body higher up.
      c->key.kind = -2;  // rebuilt as its own object
    }
  }
  rb.state_ = nullptr;
  bodies_.erase(it);
  topologyDirty_ = true;
}

void PhysicsWorld::Add(ConfigurableJoint& joint) {
  if (down_ || joint.registered_) return;
  joint.registered_ = true;
  auto state = std::make_unique<JointState>();
  state->joint = &joint;
  state->ref = Ref<ConfigurableJoint>(&joint);
  // No constraint is made yet: DriveJoints builds it once the connected body is registered and its
  // pose is known.
  joints_.push_back(std::move(state));
}

void PhysicsWorld::Remove(ConfigurableJoint& joint) {
  if (down_ || !joint.registered_) return;
  joint.registered_ = false;
  auto it = std::find_if(joints_.begin(), joints_.end(),
                         [&](const std::unique_ptr<JointState>& j) { return j->joint == &joint; });
  if (it == joints_.end()) return;
  if ((*it)->lock) sim_->world.removeConstraint((*it)->lock.get());
  joints_.erase(it);
}

// --- body operations --------------------------------------------------------------------------

glm::vec3 PhysicsWorld::Velocity(const BodyState& b) const { return ToGlm(b.body->getLinearVelocity()); }
void PhysicsWorld::SetVelocity(BodyState& b, const glm::vec3& v) {
  // The velocity of a kinematic body is derived by the library from its moves, so a value set here
  // is ignored.
  if (b.rb->isKinematic()) return;
  b.body->setLinearVelocity(ToBt(v));
  b.body->activate(true);
}
glm::vec3 PhysicsWorld::AngularVelocity(const BodyState& b) const { return ToGlm(b.body->getAngularVelocity()); }
void PhysicsWorld::SetAngularVelocity(BodyState& b, const glm::vec3& w) {
  if (b.rb->isKinematic()) return;
  b.body->setAngularVelocity(ToBt(w));
  b.body->activate(true);
}

void PhysicsWorld::Push(BodyState& b, const glm::vec3& force, const glm::vec3* atWorld, ForceMode mode) {
  const float mass = std::max(kMinMass, b.rb->mass);
  // The library wants the point as an offset from the body's origin in world axes. Without a point
  // the push goes through the origin and causes no turn.
  const btVector3 rel = atWorld ? ToBt(*atWorld) - b.body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
  const btVector3 f = ToBt(force);
  switch (mode) {
    // The first two modes gather a force that the library uses over the coming step; the last two
    // change the velocity at once. The mass factor cancels the body's mass: an acceleration of 3
    // on mass 2 is applied as a force of 6.
    case ForceMode::Force: b.body->applyForce(f, rel); break;
    case ForceMode::Acceleration: b.body->applyForce(f * mass, rel); break;
    case ForceMode::Impulse: b.body->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.body->applyImpulse(f * mass, rel); break;
  }
  b.body->activate(true);
}

void PhysicsWorld::Turn(BodyState& b, const glm::vec3& torque, ForceMode mode) {
  const btVector3 t = ToBt(torque);
  // Turns a wanted angular acceleration or velocity change into a torque. The library stores the
  // inverse tensor, so it is inverted back; unlike mass, it depends on the direction of the axis.
  const btMatrix3x3 inertiaWorld = b.body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: b.body->applyTorque(t); break;
    case ForceMode::Acceleration: b.body->applyTorque(inertiaWorld * t); break;
    case ForceMode::Impulse: b.body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.body->applyTorqueImpulse(inertiaWorld * t); break;
  }
  b.body->activate(true);
}

void PhysicsWorld::Sleep(BodyState& b) {
  if (b.rb->isKinematic()) return;
  // Speeds and gathered forces are cleared first, so the body does not resume an old motion when
  // it is woken.
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  b.body->setActivationState(ISLAND_SLEEPING);
}
bool PhysicsWorld::IsSleeping(const BodyState& b) const {
  return b.body->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::WakeUp(BodyState& b) { b.body->activate(true); }

void PhysicsWorld::SetKinematic(BodyState& b, bool kinematic) {
  // The flag changes before Readd, because the library files the body as static or moving by it.
  // Readd takes the mass and the sleep state from the Rigidbody's own kinematic value, not from
  // this argument, so both must agree by now.
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  // Both poses the same: a body switched to kinematic has not moved.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  Readd(sim_->world, b);
}

void PhysicsWorld::MoveTo(BodyState& b, const glm::vec3* position, const glm::quat* rotation) {
  // The request is kept until the next Sync, and a second call before then replaces the first. If
  // just one part is given, the other is taken from the transform.
  if (position) {
    b.hasMovePosition = true;
    b.movePosition = *position;
  }
  if (rotation) {
    b.hasMoveRotation = true;
    b.moveRotation = glm::normalize(*rotation);
  }
  b.body->activate(true);
}

void PhysicsWorld::Add(RagdollPuppet& puppet) {
  if (down_ || puppet.registered_) return;
  puppet.registered_ = true;
  puppets_.push_back(&puppet);
}

void PhysicsWorld::Remove(RagdollPuppet& puppet) {
  if (down_ || !puppet.registered_) return;
  puppet.registered_ = false;
  std::erase(puppets_, &puppet);
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Step() {
  if (down_) return;
  const float dt = static_cast<float>(engine_.fixedDeltaTime);
  // The order matters. Sync gives the drives current poses, masses and inertia; the drives change
  // velocities before the library solves locks and contacts, so it can correct them; poses are
  // written before Report, so callbacks see the objects where the step left them.
  Sync(dt);
  DriveJoints(dt);
  DrivePuppets(dt);
  // With zero substeps allowed, the library advances by exactly dt in one go and does not
  // interpolate poses between steps.
  sim_->world.stepSimulation(dt, 0, dt);
  WritePoses();
  Report();
}

void PhysicsWorld::Sync(float dt) {
  btDiscreteDynamicsWorld& world = sim_->world;
  // Attachments: the nearest registered body above each collider.
  for (auto& cs : colliders_) {
    Collider& c = *cs->collider;
    BodyState* body = cs->body;
    // The search up the hierarchy is made just after something was added or removed; otherwise the
    // known attachment is kept.
    if (topologyDirty_) {
      Rigidbody* rb = c.attachedRigidbody();
      body = rb ? rb->state_ : nullptr;
    }
    // A trigger on a body keeps its own object, because the no-response flag belongs to a whole
    // object: inside the compound it would act as a solid part.
    const bool child = body && !c.isTrigger;
    const bool roleChanged = body != cs->body || child != cs->child || c.isTrigger != cs->trigger;
    const bool shapeChanged = !(cs->key == KeyOf(c, cs->kind));
    if (!roleChanged && !shapeChanged) continue;
    if (cs->object) {
      world.removeCollisionObject(cs->object.get());
      cs->object.reset();
    }
    // Marks the body being left, whose compound still points at the shape that BuildShape is about
    // to free. The loop over bodies below rebuilds it before the step.
    if (cs->body) cs->body->shapeDirty = true;
    cs->body = body;
    cs->child = child;
    cs->trigger = c.isTrigger;
    cs->tag.body = body;
    BuildShape(*cs, child);
    if (child) {
      body->shapeDirty = true;
    } else {
      cs->object = std::make_unique<btCollisionObject>();
      cs->object->setCollisionShape(cs->shape.get());
      cs->object->setUserPointer(&cs->tag);
      cs->object->setWorldTransform(ColliderWorldPose(*cs));
      if (c.isTrigger) {
        // The library still finds contacts for such an object, which Report needs, but does not
        // push anything apart.
        cs->object->setCollisionFlags(cs->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
      world.addCollisionObject(cs->object.get());
      // A static shape counts as resting, so the library skips its pairs with sleeping bodies
      // (their contacts stay as they were).
      if (!body) cs->object->setActivationState(ISLAND_SLEEPING);
    }
  }
  topologyDirty_ = false;

  for (auto& bp : bodies_) {
    BodyState& b = *bp;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // A child moved within the body changes the compound.
    const Transform& bt = rb.transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat bodyRot = bt.rotation();
    const btTransform bodyPose = Pose(bodyPos, bodyRot);
    if (!b.shapeDirty) {
      for (ColliderState* cs : b.children) {
        // Compares where the child is relative to the body with where the compound has it. Moving
        // the whole object changes both poses alike and leaves this the same, so the compound is
        // rebuilt just for a real shift.
        const btTransform local = bodyPose.inverse() * ColliderWorldPose(*cs);
        if (!(local.getOrigin() - cs->childPose.getOrigin()).fuzzyZero() ||
            local.getRotation().angleShortestPath(cs->childPose.getRotation()) > 1e-5f) {
          b.shapeDirty = true;
          break;
        }
      }
    }
    if (b.shapeDirty) {
      b.children.clear();
      for (auto& cs : colliders_) {
        // Children keep the serial order of the collider list, and the next loop adds them to the
        // compound in that same order, so list position and child index agree.
        if (cs->body == &b && cs->child) b.children.push_back(cs.get());
      }
      if (b.children.empty()) {
        b.compound.reset();
        body.setCollisionShape(&b.empty);
      } else {
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        for (ColliderState* cs : b.children) {
          cs->childPose = bodyPose.inverse() * ColliderWorldPose(*cs);
          b.compound->addChildShape(cs->childPose, cs->shape.get());
        }
        body.setCollisionShape(b.compound.get());
      }
      // Done after the new shape is set, because mass properties and bounds are worked out from
      // it.
      Readd(world, b);
      b.shapeDirty = false;
    } else if (!rb.isKinematic() && b.mass != std::max(kMinMass, rb.mass)) {
      // The body stays a moving one, so new mass values need no trip out of the world. The floor
      // is applied on both sides of the test; a mass of 0 would otherwise differ from the stored
      // 0.0001 at each step.
      ApplyMass(b);
    }
    // Poses: code that moved the transform (or asked for a move) places the body.
    glm::vec3 targetPos = b.hasMovePosition ? b.movePosition : bodyPos;
    glm::quat targetRot = b.hasMoveRotation ? b.moveRotation : bodyRot;
    // Exact comparison works because the stored pose is what the transform itself returned after
    // the last write. An unmoved transform gives the same numbers, so the simulated pose is not
    // overwritten.
    const bool moved = b.hasMovePosition || b.hasMoveRotation || bodyPos != b.writtenPosition ||
                       bodyRot != b.writtenRotation;
    b.hasMovePosition = b.hasMoveRotation = false;
    if (moved) {
      const btTransform target = Pose(targetPos, targetRot);
      // A kinematic body keeps its last pose as the interpolation pose: the library derives its
      // velocity from the move, so it pushes what it meets.
      body.setWorldTransform(target);
      // For a moving body the two poses must agree, so a jump made by code is a teleport and
      // leaves no offset between them.
      if (!rb.isKinematic()) {
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
    }
    // Per-step settings.
    const RigidbodyConstraints k = rb.constraints();
    // A factor of 0 stops forces and impulses along a frozen world axis. It does not remove speed
    // the body already has, which the multiplication further down does.
    body.setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    if (!rb.isKinematic()) {
      // Set here for each moving body, after a possible Readd, which would have put the world's
      // gravity back on a body that does not use it.
      body.setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
      if (body.isActive()) {
        const btVector3 lf = body.getLinearFactor();
        const btVector3 af = body.getAngularFactor();
        // Dividing, in place of subtracting a share, keeps large drag from reversing the motion.
        // Drag 1 at a step of 0.02 divides the speed by 1.02; drag 100 divides it by 3. Negative
        // drag counts as 0.
        body.setLinearVelocity(body.getLinearVelocity() * lf / (1.0f + std::max(0.0f, rb.drag) * dt));
        body.setAngularVelocity(body.getAngularVelocity() * af / (1.0f + std::max(0.0f, rb.angularDrag) * dt));
      }
    }
  }

  // Own objects (static colliders and triggers) follow their transforms.
  for (auto& cs : colliders_) {
    if (!cs->object) continue;
    const btTransform pose = ColliderWorldPose(*cs);
    const btTransform& now = cs->object->getWorldTransform();
    // An unmoved object is left alone, as updating it would also wake whatever touches it at each
    // step and nothing on it could rest.
    if (!(pose.getOrigin() == now.getOrigin()) || !(pose.getRotation() == now.getRotation())) {
      cs->object->setWorldTransform(pose);
      // Refreshes the bounds at once, since a static object is held in a sleeping state and the
      // library may pass it over when it updates bounds.
      world.updateSingleAabb(cs->object.get());
      WakeTouching(cs->collider->serial());
    }
  }
}

namespace {

// Packs the locked motions into one number, linear axes in bits 0 to 2 and angular ones in bits 3
// to 5. With x and angular x locked it gives 1 + 8 = 9. DriveJoints compares it with the set its
// lock was built for.
unsigned MotionBits(const ConfigurableJoint& joint) {
  const ConfigurableJointMotion motions[] = {joint.xMotion,        joint.yMotion,        joint.zMotion,
                                             joint.angularXMotion, joint.angularYMotion, joint.angularZMotion};
  unsigned bits = 0;
  for (int i = 0; i < 6; ++i) {
    if (motions[i] == ConfigurableJointMotion::Locked) bits |= 1u << i;
  }
  return bits;
}

}  // namespace

void PhysicsWorld::DrivePuppets(float dt) {
  constexpr int kPasses = 8;
  for (RagdollPuppet* puppet : puppets_) {
    // A puppet that is not alive gets no muscle drive, so its bodies are held together by their
    // joints alone.
    if (puppet->state != PuppetState::Alive || puppet->muscles.empty()) continue;
    // The first muscle is the root that the others are turned against; without its registered body
    // the puppet is skipped.
    Rigidbody* rootRb = puppet->muscles.front().body.Get();
    BodyState* root = rootRb ? rootRb->state_ : nullptr;
    if (!root) continue;
    btRigidBody& rootBody = *root->body;
    const bool rootDynamic = !rootRb->isKinematic();
    const float k = std::max(0.0f, puppet->muscleSpring);
    const float c = std::max(0.0f, puppet->muscleDamper);
    // With both at zero there is nothing to drive, and the divisions below would be by zero.
    if (k <= 0.0f && c <= 0.0f) continue;
    // A muscle is a turn drive between its body and the root, as a joint's slerp drive: soft (an
    // implicit spring and damper, stable at any strength) and acting on both, so the figure
    // cannot lift or spin itself. The joints between the bodies keep their places.
    const float soft = dt * (c + dt * k);
    const float gamma = 1.0f / soft;
    const float beta = dt * k / (c + dt * k);
    for (std::size_t i = 1; i < puppet->muscles.size(); ++i) {
      Rigidbody* rb = puppet->muscles[i].body.Get();
      BodyState* b = rb ? rb->state_ : nullptr;
      // Sleeping bodies are left asleep: a settled puppet stays settled.
      if (!b || b == root || rb->isKinematic() || !b->body->isActive()) continue;
      glm::vec3 goalPosition{0.0f};
      glm::quat goalRotation{1.0f, 0.0f, 0.0f, 0.0f};
      if (!puppet->GoalOf(i, goalPosition, goalRotation)) continue;
      btRigidBody& body = *b->body;
      glm::quat err = goalRotation * glm::inverse(ToGlm(body.getWorldTransform().getRotation()));
      // A quaternion and its negative are the same rotation. Choosing w of at least 0 gives the
      // short way round: w = -0.5 would mean 240 degrees, its negative means 120 the other way.
      if (err.w < 0.0f) err = -err;
      const float angle = 2.0f * std::acos(std::clamp(err.w, -1.0f, 1.0f));
      const glm::vec3 im{err.x, err.y, err.z};
      const float imLen = glm::length(im);
      // Near zero the axis cannot be told, so the turn is taken as none instead of dividing by a
      // tiny length.
      const glm::vec3 turn = imLen > 1e-9f ? im / imLen * angle : glm::vec3(0.0f);
      float bias[3];
      float mass[3];
      float total[3] = {0.0f, 0.0f, 0.0f};
      btVector3 axes[3];
      for (int a = 0; a < 3; ++a) {
        glm::vec3 axis{0.0f};
        axis[a] = 1.0f;
        axes[a] = ToBt(axis);
        // How easily a torque about this world axis turns the body. A moving root yields too, so
        // its share is added; a kinematic one counts as infinitely heavy.
        float invI = axes[a].dot(body.getInvInertiaTensorWorld() * axes[a]);
        if (rootDynamic) invI += axes[a].dot(rootBody.getInvInertiaTensorWorld() * axes[a]);
        bias[a] = beta / dt * -turn[a];
        mass[a] = invI > 0.0f ? 1.0f / (invI + gamma) : 0.0f;
      }
      // One axis changes the speed about the others when the inertia is uneven, so the three are
      // solved repeatedly, each pass working with the speeds the last one left.
      for (int pass = 0; pass < kPasses; ++pass) {
        for (int a = 0; a < 3; ++a) {
          const float v = body.getAngularVelocity().dot(axes[a]) -
                          (rootDynamic ? rootBody.getAngularVelocity().dot(axes[a]) : 0.0f);
          const float lambda = -mass[a] * (v + bias[a] + gamma * total[a]);
          total[a] += lambda;
          body.applyTorqueImpulse(axes[a] * lambda);
          // Equal and opposite impulses leave the figure's total spin unchanged.
          if (rootDynamic) rootBody.applyTorqueImpulse(-axes[a] * lambda);
        }
      }
    }
  }
}

void PhysicsWorld::DriveJoints(float dt) {
  for (auto& jp : joints_) {
    JointState& js = *jp;
    ConfigurableJoint& joint = *js.joint;
    Rigidbody* connected = joint.connectedBody.Get();
    BodyState* b = connected ? connected->state_ : nullptr;
    // A connected body that physics cannot move has nothing to drive.
    if (!b || connected->isKinematic()) continue;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    // May be null: the joint's object need not have a registered body, and the anchor is then just
    // the transform's point.
    BodyState* a = own ? own->state_ : nullptr;
    const Transform& at = joint.transform();
    const glm::vec3 anchorWorld = at.TransformPoint(joint.anchor);
    const glm::quat rotA = at.rotation();
    btRigidBody& bb = *b->body;
    const glm::vec3 posB = ToGlm(bb.getWorldTransform().getOrigin());
    const glm::quat rotB = ToGlm(bb.getWorldTransform().getRotation());
    const glm::vec3 scaleB = connected->transform().lossyScale();
    // True for the first step and after another body is connected. The Ref survives the body being
    // unregistered for a while, so the same body coming back keeps its first rest pose.
    if (js.configuredFor.Get() != connected) {
      js.configuredFor = Ref<Rigidbody>(connected);
      js.restRotation = glm::inverse(rotA) * rotB;
      if (joint.autoConfigureConnectedAnchor) {
        // Takes the anchor into the connected body's own unscaled space; it is multiplied by the
        // scale again where it is used, so a later change of scale moves it along.
        joint.connectedAnchor = (glm::inverse(rotB) * (anchorWorld - posB)) / scaleB;
      }
      if (js.lock) {
        sim_->world.removeConstraint(js.lock.get());
        js.lock.reset();
      }
    }
    // Locked motions: a hard constraint at the joint's anchor.
    const bool anyLocked = joint.xMotion == ConfigurableJointMotion::Locked ||
                           joint.yMotion == ConfigurableJointMotion::Locked ||
                           joint.zMotion == ConfigurableJointMotion::Locked ||
                           joint.angularXMotion == ConfigurableJointMotion::Locked ||
                           joint.angularYMotion == ConfigurableJointMotion::Locked ||
                           joint.angularZMotion == ConfigurableJointMotion::Locked;
    const unsigned motions = MotionBits(joint);
    if (js.lock && motions != js.lockedMotions) {
      // Another set of locked motions: the lock is built anew where the bodies stand now.
      sim_->world.removeConstraint(js.lock.get());
      js.lock.reset();
      js.lockA = js.lockB = nullptr;
    }
    if (anyLocked && !js.lock) {
      // The constraint's axes are the drive axes, expressed in the connected body's frame.
      const glm::quat axesWorld = joint.configuredInWorldSpace ? glm::quat(1, 0, 0, 0) : rotA;
      const btTransform frameB(ToBt(glm::inverse(rotB) * axesWorld), ToBt(joint.connectedAnchor * scaleB));
      // The frame on the other side is derived from this same world frame, so the two coincide
      // when the lock is built and it starts without an error to correct.
      const btTransform worldFrame = bb.getWorldTransform() * frameB;
      const bool linearOnly = joint.xMotion == ConfigurableJointMotion::Locked &&
                              joint.yMotion == ConfigurableJointMotion::Locked &&
                              joint.zMotion == ConfigurableJointMotion::Locked &&
                              joint.angularXMotion == ConfigurableJointMotion::Free &&
                              joint.angularYMotion == ConfigurableJointMotion::Free &&
                              joint.angularZMotion == ConfigurableJointMotion::Free;
      if (linearOnly) {
        // A ball joint: the library's point constraint holds it best.
        const btVector3 pivotB = frameB.getOrigin();
        if (a && own->isKinematic()) {
          // Held by a body only code moves: a point fixed in the world, placed on the anchor
          // body's point at every step (the library does not carry a lock with a kinematic body).
          js.pivotOnAnchor = a->body->getWorldTransform().inverse() * worldFrame.getOrigin();
          auto point = std::make_unique<btPoint2PointConstraint>(bb, pivotB);
          // Corrects nearly all of a step's move at once, so a carried body does not trail.
          point->setParam(BT_CONSTRAINT_ERP, kCarriedLockErp);
          js.lock = std::move(point);
        } else if (a) {
          const btVector3 pivotA = a->body->getWorldTransform().inverse() * worldFrame.getOrigin();
          js.lock = std::make_unique<btPoint2PointConstraint>(*a->body, bb, pivotA, pivotB);
        } else {
          // With no anchor body, the library pins the pivot to the world point where it stands
          // now.
          js.lock = std::make_unique<btPoint2PointConstraint>(bb, pivotB);
        }
      } else {
        // The library reads a lower limit above the upper one as a free axis. So locked gives 0 to
        // 0, and the other motions give 1 to -1, which sets no limit.
        auto limit = [](ConfigurableJointMotion m) { return m == ConfigurableJointMotion::Locked ? 0.0f : 1.0f; };
        auto upper = [](ConfigurableJointMotion m) { return m == ConfigurableJointMotion::Locked ? 0.0f : -1.0f; };
        std::unique_ptr<btGeneric6DofConstraint> six;
        if (a) {
          const btTransform frameA = a->body->getWorldTransform().inverse() * worldFrame;
          six = std::make_unique<btGeneric6DofConstraint>(*a->body, bb, frameA, frameB, true);
        } else {
          six = std::make_unique<btGeneric6DofConstraint>(bb, frameB, false);
        }
        six->setLinearLowerLimit(btVector3(limit(joint.xMotion), limit(joint.yMotion), limit(joint.zMotion)));
        six->setLinearUpperLimit(btVector3(upper(joint.xMotion), upper(joint.yMotion), upper(joint.zMotion)));
        six->setAngularLowerLimit(
            btVector3(limit(joint.angularXMotion), limit(joint.angularYMotion), limit(joint.angularZMotion)));
        six->setAngularUpperLimit(
            btVector3(upper(joint.angularXMotion), upper(joint.angularYMotion), upper(joint.angularZMotion)));
        js.lock = std::move(six);
      }
      js.lockA = a;
      js.lockB = b;
      js.lockedMotions = motions;
      if (a) js.anchorPose = a->body->getWorldTransform();
      // The true stops the two joined bodies from colliding with each other, as they often overlap
      // at the joint.
      sim_->world.addConstraint(js.lock.get(), true);
      bb.activate(true);
    } else if (!anyLocked && js.lock) {
      sim_->world.removeConstraint(js.lock.get());
      js.lock.reset();
      js.lockA = js.lockB = nullptr;
      bb.activate(true);
    }
    if (js.lock && a && own->isKinematic()) {
      const btTransform& now = a->body->getWorldTransform();
      if (!(now.getOrigin() == js.anchorPose.getOrigin()) || !(now.getRotation() == js.anchorPose.getRotation())) {
        // The library does not wake a sleeping body because its pinned point has moved, so this is
        // done when the anchor's pose differs from that of the last step.
        bb.activate(true);
      }
      js.anchorPose = now;
      // In the one-body form of this constraint, pivot B is a point in world space, so moving it
      // carries the body along. Other lock types fail the cast and are left as they are.
      if (auto* point = dynamic_cast<btPoint2PointConstraint*>(js.lock.get())) point->setPivotB(now * js.pivotOnAnchor);
    }

    const bool dynamicA = a && !own->isKinematic();
    // Null when the anchor side cannot be pushed; the code below then leaves out its mass and
    // speed and gives it no impulse.
    btRigidBody* ba = dynamicA ? a->body.get() : nullptr;
    // The drives are soft constraints (spring and damper as in an implicit step, so they stay
    // stable at any stiffness), solved together over a few passes because the linear pull at an
    // off-centre anchor and the turn drive act on the same motion.
    struct Row {
      // One row limits the speed along one direction: n is a world axis, for a pull at the anchor
      // or, when angular, a turn.
      btVector3 n;
      bool angular;
      float bias;
      float gamma;
      float mass;
      // The largest impulse the drive may give in the whole step: its maximum force times dt, so
      // 50 at a step of 0.02 allows 1.
      float cap;
      float total;
    };
    std::vector<Row> rows;
    // Turns spring k and damper c into soft constraint terms. With dt 0.02, k 100 and c 10: c +
    // dt*k is 12, soft 0.24, gamma about 4.17 and beta 1/6. An error of 0.1 gives a bias of 0.83;
    // at inverse mass 1 a resting body gets an impulse of about -0.16, just what the spring and
    // damper would exert at the step's end.
    auto addRow = [&](const btVector3& n, bool angular, float error, const JointDrive& d, float invMass) {
      const float k = std::max(0.0f, d.positionSpring);
      const float c = std::max(0.0f, d.positionDamper);
      // A drive with neither spring nor damper makes no row; it would divide by zero below.
      if (k <= 0.0f && c <= 0.0f) return;
      if (!(invMass > 0.0f)) return;
      const float soft = dt * (c + dt * k);
      const float gamma = 1.0f / soft;
      const float beta = dt * k / (c + dt * k);
      rows.push_back({n, angular, beta / dt * error, gamma, 1.0f / (invMass + gamma),
                      std::max(0.0f, d.maximumForce) * dt, 0.0f});
    };
    const glm::vec3 pointB = posB + rotB * (joint.connectedAnchor * scaleB);
    const glm::quat axes = joint.configuredInWorldSpace ? glm::quat(1, 0, 0, 0) : rotA;
    const glm::vec3 goal = anchorWorld + axes * joint.targetPosition;
    // Both arms lead to the same world point, so the equal and opposite impulses applied there add
    // no spin to the pair as a whole.
    const btVector3 rB = ToBt(pointB - posB);
    const btVector3 rA = ba ? ToBt(pointB) - ba->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    const JointDrive* drives[3] = {&joint.xDrive, &joint.yDrive, &joint.zDrive};
    for (int i = 0; i < 3; ++i) {
      glm::vec3 axis{0.0f};
      axis[i] = 1.0f;
      const btVector3 n = ToBt(axes * axis);
      // The inverse mass felt at an off-centre point: the body's own plus what it gives by
      // turning. The longer the arm across n, the more easily the point moves.
      float invMass = bb.getInvMass() + rB.cross(n).dot(bb.getInvInertiaTensorWorld() * rB.cross(n));
      if (ba) invMass += ba->getInvMass() + rA.cross(n).dot(ba->getInvInertiaTensorWorld() * rA.cross(n));
      // The error is the current point minus the goal along this axis, so the bias asks for a
      // speed back towards the goal.
      addRow(n, false, ToBt(pointB - goal).dot(n), *drives[i], invMass);
    }
    if (joint.rotationDriveMode == RotationDriveMode::Slerp) {
      // With an identity target and the joint unturned, this gives the connected body's rotation
      // at pairing, so the drive holds the rest pose.
      const glm::quat goalRot = rotA * joint.targetRotation * js.restRotation;
      glm::quat err = goalRot * glm::inverse(rotB);
      if (err.w < 0.0f) err = -err;
      const float angle = 2.0f * std::acos(std::clamp(err.w, -1.0f, 1.0f));
      const glm::vec3 im{err.x, err.y, err.z};
      const float imLen = glm::length(im);
      const glm::vec3 turn = imLen > 1e-9f ? im / imLen * angle : glm::vec3(0.0f);
      for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0.0f};
        axis[i] = 1.0f;
        const btVector3 n = ToBt(axis);
        float invI = n.dot(bb.getInvInertiaTensorWorld() * n);
        if (ba) invI += n.dot(ba->getInvInertiaTensorWorld() * n);
        // Negated because turn points from the current rotation to the goal, while a row expects
        // current minus goal.
        addRow(n, true, -turn[i], joint.slerpDrive, invI);
      }
    }
    constexpr int kPasses = 16;
    for (int pass = 0; pass < kPasses && !rows.empty(); ++pass) {
      for (Row& row : rows) {
        float v = 0.0f;
        if (row.angular) {
          v = bb.getAngularVelocity().dot(row.n) - (ba ? ba->getAngularVelocity().dot(row.n) : 0.0f);
        } else {
          v = bb.getVelocityInLocalPoint(rB).dot(row.n) - (ba ? ba->getVelocityInLocalPoint(rA).dot(row.n) : 0.0f);
        }
        float lambda = -row.mass * (v + row.bias + row.gamma * row.total);
        // The running total is limited, not the single change, so later passes can take back what
        // earlier ones gave. With a total of 0.9, a change of 0.3 and a cap of 1, the total
        // becomes 1 and just 0.1 is applied.
        const float total = std::clamp(row.total + lambda, -row.cap, row.cap);
        lambda = total - row.total;
        row.total = total;
        if (lambda == 0.0f) continue;
        if (row.angular) {
          bb.applyTorqueImpulse(row.n * lambda);
          if (ba) ba->applyTorqueImpulse(-row.n * lambda);
        } else {
          bb.applyImpulse(row.n * lambda, rB);
          if (ba) ba->applyImpulse(-row.n * lambda, rA);
        }
      }
    }
    bool pushed = false;
    for (const Row& row : rows) pushed = pushed || row.total != 0.0f;
    // Bodies are woken just when a drive gave some impulse, so a joint without working drives does
    // not keep its bodies awake.
    if (pushed) {
      bb.activate(true);
      if (ba) ba->activate(true);
    }
  }
}

void PhysicsWorld::WritePoses() {
  for (auto& bp : bodies_) {
    BodyState& b = *bp;
    Transform& t = b.rb->transform();
    const btTransform& pose = b.body->getWorldTransform();
    const glm::vec3 p = ToGlm(pose.getOrigin());
    const glm::quat q = glm::normalize(ToGlm(pose.getRotation()));
    // An unchanged pose is not written, which leaves transforms of resting bodies untouched.
    if (p != b.writtenPosition || q != b.writtenRotation) t.SetPositionAndRotation(p, q);
    // What the transform reads back, so the next step sees whether code moved it.
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
  }
}

void PhysicsWorld::Report() {
  // This step's touching pairs, from the library's contact manifolds.
  std::map<PairKey, std::shared_ptr<PairInfo>> now;
  btDispatcher& dispatcher = *sim_->world.getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
    const auto* tag0 = static_cast<const ObjectTag*>(pm->getBody0()->getUserPointer());
    const auto* tag1 = static_cast<const ObjectTag*>(pm->getBody1()->getUserPointer());
    // Objects without a tag are not known here and cannot be matched to a collider.
    if (!tag0 || !tag1) continue;
    for (int p = 0; p < pm->getNumContacts(); ++p) {
      const btManifoldPoint& cp = pm->getContactPoint(p);
      // The distance is positive for a gap and negative for overlap. The library keeps points for
      // near misses too: a gap of 0.0005 counts as touching, one of 0.002 does not.
      if (cp.getDistance() > kTouchDistance) continue;
      auto pick = [](const ObjectTag* tag, int index) -> ColliderState* {
        if (tag->collider) return tag->collider;
        const BodyState* body = tag->body;
        if (!body || index < 0 || index >= static_cast<int>(body->children.size())) {
          // An index that fits no child is still clear when the body has a single collider; with
          // several, the contact is dropped.
          return body && body->children.size() == 1 ? body->children.front() : nullptr;
        }
        return body->children[static_cast<std::size_t>(index)];
      };
      ColliderState* c0 = pick(tag0, cp.m_index0);
      ColliderState* c1 = pick(tag1, cp.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The lower serial becomes side a, so a pair has the same key whichever way round the
      // library lists it. If body 0 has serial 7 and body 1 serial 3, they are swapped and the
      // normal is reversed.
      const bool flip = c1->collider->serial() < c0->collider->serial();
      ColliderState* ca = flip ? c1 : c0;
      ColliderState* cb = flip ? c0 : c1;
      const PairKey key{ca->collider->serial(), cb->collider->serial()};
      // One pair can have several manifolds and points; they gather in a single entry, and the
      // velocities are taken when it is first made.
      auto& info = now[key];
      if (!info) {
        info = std::make_shared<PairInfo>();
        info->a = ca->ref;
        info->b = cb->ref;
        info->trigger = ca->collider->isTrigger || cb->collider->isTrigger;
        auto velocityOf = [](ColliderState* cs) {
          return cs->body ? ToGlm(cs->body->body->getLinearVelocity()) : glm::vec3(0.0f);
        };
        info->velocityA = velocityOf(ca);
        info->velocityB = velocityOf(cb);
      }
      // The library's normal points from body 1 to body 0.
      const glm::vec3 normalTo0 = ToGlm(cp.m_normalWorldOnB);
      const glm::vec3 normalToA = flip ? -normalTo0 : normalTo0;
      ContactPoint contact;
      // The library's A is body 0 and its B is body 1, so after a swap the point on side a's
      // surface is the one named B.
      contact.point = ToGlm(flip ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
      contact.normal = normalToA;
      contact.separation = cp.getDistance();
      contact.thisCollider = ca->collider;
      contact.otherCollider = cb->collider;
      info->contacts.push_back(contact);
      info->impulseOnA += normalToA * cp.getAppliedImpulse();
    }
  }
  const auto previous = std::move(touching_);
  // Updated before the callbacks, because a callback may remove a collider and edit this map. The
  // loops below run over their own copies and are not disturbed.
  touching_ = now;

  struct Delivery {
    enum Kind { Exit, Enter, Stay } kind;
    std::shared_ptr<PairInfo> info;
  };
  // The whole delivery list is made before the first callback. Exits come first, then enters, then
  // stays, and a new pair gets both an enter and a stay in the same step.
  std::vector<Delivery> order;
  for (const auto& [key, info] : previous) {
    // A pair whose collider was removed since the last report is no longer in the previous map, so
    // it gets no exit callback here.
    if (!now.contains(key)) order.push_back({Delivery::Exit, info});
  }
  for (const auto& [key, info] : now) {
    if (!previous.contains(key)) order.push_back({Delivery::Enter, info});
  }
  for (const auto& [key, info] : now) order.push_back({Delivery::Stay, info});

  HandlerClasses& classes = sim_->handlerClasses;
  auto deliverSide = [this, &classes](Delivery::Kind kind, const PairInfo& info, bool sideA) {
    Collider* self = (sideA ? info.a : info.b).Get();
    Collider* other = (sideA ? info.b : info.a).Get();
    // Disabled or destroyed during this report: no more callbacks for its pairs.
    if (!self || !other || !self->registered_ || !other->registered_) return;
    // The handlers sit on the collider's object or its body's, which is the object or one above.
    if (!classes.AnyFrom(self->gameObject(), info.trigger ? HandlerClasses::kTrigger : HandlerClasses::kCollision)) {
      return;
    }
    Rigidbody* selfBody = self->attachedRigidbody();
    std::vector<Ref<Component>> handlers;
    // Stays null when the body sits on the collider's own object, whose handlers are gathered
    // already.
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != &self->gameObject() ? &selfBody->gameObject() : nullptr;
    if (info.trigger) {
      CollectHandlers<ITriggerHandler>(self->gameObject(), classes, handlers);
      if (bodyObject) CollectHandlers<ITriggerHandler>(*bodyObject, classes, handlers);
    } else {
      CollectHandlers<ICollisionHandler>(self->gameObject(), classes, handlers);
      if (bodyObject) CollectHandlers<ICollisionHandler>(*bodyObject, classes, handlers);
    }
    if (handlers.empty()) return;
    Collision collision;
    if (!info.trigger) {
      Rigidbody* otherBody = other->attachedRigidbody();
      collision.collider = other;
      collision.rigidbody = otherBody;
      // For a collider on a body, the body's object is reported and not the child object that
      // carries the collider.
      collision.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
      collision.transform = otherBody ? &otherBody->transform() : &other->transform();
      // Stored from a's view, so for b the impulse, relative velocity and normals are reversed and
      // the colliders change places.
      collision.impulse = sideA ? info.impulseOnA : -info.impulseOnA;
      collision.relativeVelocity = sideA ? info.velocityA - info.velocityB : info.velocityB - info.velocityA;
      for (const ContactPoint& c : info.contacts) {
        ContactPoint mine = c;
        if (!sideA) {
          mine.normal = -c.normal;
          std::swap(mine.thisCollider, mine.otherCollider);
        }
        collision.contacts.push_back(mine);
      }
    }
    const Ref<Collider> otherRef(other);
    for (const Ref<Component>& h : handlers) {
      Component* component = h.Get();
      Collider* otherNow = otherRef.Get();
      // An earlier handler in this loop may have destroyed the next one or the other collider, so
      // both are looked up again before each call.
      if (!component || !otherNow) continue;
      try {
        if (info.trigger) {
          auto* handler = dynamic_cast<ITriggerHandler*>(component);
          if (kind == Delivery::Enter) handler->OnTriggerEnter(*otherNow);
          if (kind == Delivery::Stay) handler->OnTriggerStay(*otherNow);
          if (kind == Delivery::Exit) handler->OnTriggerExit(*otherNow);
        } else {
          auto* handler = dynamic_cast<ICollisionHandler*>(component);
          if (kind == Delivery::Enter) handler->OnCollisionEnter(collision);
          if (kind == Delivery::Stay) handler->OnCollisionStay(collision);
          if (kind == Delivery::Exit) handler->OnCollisionExit(collision);
        }
      } catch (...) {
        // An exception from one handler is reported to the engine, and the remaining handlers
        // still get their call.
        engine_.ReportUnhandled(std::current_exception(), "physics callback");
      }
      // The callback may have shut the world down, after which nothing more is delivered.
      if (down_) return;
    }
  };
  for (const Delivery& d : order) {
    // A pair whose collider went away during this report is skipped.
    if (!d.info->a || !d.info->b) continue;
    // Each side hears of the pair in turn, a first. The first side's callbacks can remove a
    // collider, which the second call checks for itself.
    deliverSide(d.kind, *d.info, true);
    if (down_) return;
    deliverSide(d.kind, *d.info, false);
    if (down_) return;
  }
}

}  // namespace engine::detail
