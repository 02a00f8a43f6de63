// The single-hit ray's broad phase: each registered collider's world box and pose, kept until its
// transform's pose version or its shape's sizes change, so a cast places and tests only the shapes
// whose box it meets within reach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

// Far wider than the rounding between a shape's own frame and the world, so a box never turns
// away a ray its shape would stop.
constexpr float kBoxMargin = 1e-4f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the ray from `origin` along `unit` (`inverse` holding 1 / each non-zero component) is
// inside the box somewhere in [0, reach].
bool MeetsBox(const glm::vec3& origin, const glm::vec3& unit, const glm::vec3& inverse, float reach,
              const glm::vec3& lo, const glm::vec3& hi) {
  float enter = 0.0f;
  float leave = reach;
  for (int i = 0; i < 3; ++i) {
    if (unit[i] == 0.0f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - origin[i]) * inverse[i];
    float b = (hi[i] - origin[i]) * inverse[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

PhysicsWorld::ShapeKind PhysicsWorld::KindOfShape(const Collider& collider) {
  if (typeid(collider) == typeid(BoxCollider)) return ShapeKind::Box;
  if (typeid(collider) == typeid(SphereCollider)) return ShapeKind::Sphere;
  if (typeid(collider) == typeid(CapsuleCollider)) return ShapeKind::Capsule;
  if (typeid(collider) == typeid(MeshCollider)) return ShapeKind::Mesh;
  return ShapeKind::Other;
}

// Through the shape's final type the sizes are read without a virtual call: every cast asks this
// of every selected collider.
bool PhysicsWorld::SameShape(const QueryProxy& proxy) {
  const Collider& collider = *proxy.collider;
  switch (proxy.kind) {
    case ShapeKind::Box: return static_cast<const BoxCollider&>(collider).Params() == proxy.shape;
    case ShapeKind::Sphere: return static_cast<const SphereCollider&>(collider).Params() == proxy.shape;
    case ShapeKind::Capsule: return static_cast<const CapsuleCollider&>(collider).Params() == proxy.shape;
    case ShapeKind::Mesh: return static_cast<const MeshCollider&>(collider).Params() == proxy.shape;
    case ShapeKind::Other: break;
  }
  return collider.Params() == proxy.shape;
}

void PhysicsWorld::Refresh(QueryProxy& proxy, const Transform& transform) {
  const Collider& collider = *proxy.collider;
  const std::uint64_t version = transform.poseVersion();
  if (proxy.placed && proxy.transform == &transform && proxy.poseVersion == version && SameShape(proxy)) return;
  const Collider::ShapeParams shape = collider.Params();
  proxy.transform = &transform;
  proxy.poseVersion = version;
  proxy.shape = shape;
  proxy.placement = collider.PlacementNow();
  const Bounds box = collider.BoundsAt(proxy.placement);
  const glm::vec3 lo = box.min();
  const glm::vec3 hi = box.max();
  proxy.bounded = Finite(lo) && Finite(hi);
  if (proxy.bounded) {
    const glm::vec3 far = glm::max(glm::abs(lo), glm::abs(hi));
    const float margin = kBoxMargin * (1.0f + std::max({far.x, far.y, far.z}));
    proxy.lo = lo - glm::vec3(margin);
    proxy.hi = hi + glm::vec3(margin);
  }
  proxy.placed = true;
}

bool PhysicsWorld::NearestHit(const Ray& ray, float maxDistance, int layerMask, bool withTriggers, RaycastHit& hit) {
  const float len = glm::length(ray.direction);
  if (!(len > 0.0f)) return false;
  const glm::vec3 unit = ray.direction / len;
  glm::vec3 inverse{0.0f};
  for (int i = 0; i < 3; ++i) inverse[i] = unit[i] == 0.0f ? 0.0f : 1.0f / unit[i];
  // Only the nearest shape hit becomes a world hit.
  const QueryProxy* nearest = nullptr;
  Collider::LocalHit best;
  Collider::LocalHit local;
  for (QueryProxy& proxy : proxies_) {
    const Collider& collider = *proxy.collider;
    if (collider.isTrigger && !withTriggers) continue;
    const GameObject& object = collider.gameObject();
    if (!LayerMask::Contains(layerMask, object.layer())) continue;
    const float reach = nearest ? best.t : maxDistance;
    if (!(reach >= 0.0f)) continue;
    Refresh(proxy, object.transform());
    if (proxy.bounded && !MeetsBox(ray.origin, unit, inverse, reach, proxy.lo, proxy.hi)) continue;
    if (!collider.RaycastPlaced(ray.origin, unit, proxy.placement, reach, local)) continue;
    // Colliders come in creation order: an equal distance keeps the earlier one.
    if (!nearest || local.t < best.t) {
      best = local;
      nearest = &proxy;
    }
  }
  if (!nearest) return false;
  nearest->collider->FillPlaced(ray.origin, unit, nearest->placement, best, hit);
  return true;
}

}  // namespace engine::detail
