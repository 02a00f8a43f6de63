#pragma once
// Colliders: shapes on scene objects for queries, triggers and collisions. A collider moves with
// the nearest Rigidbody on its object or a parent (its attached body); without one it is static.
// The shape sits in its object's space: `center` and sizes are local, scaled by the object's
// world scale. Disabling a collider (or its object) takes it out of the physics at once: queries
// stop seeing it and its overlaps end without exit callbacks.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"
#include "engine/physics/TrackedVector.h"
#include "engine/physics/detail/MeshBvh.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
struct RaycastHit;
namespace detail {
class PhysicsWorld;
}

class Collider : public Behaviour {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTrigger*) and never pushes or is pushed.
  bool isTrigger = false;

  /// The nearest Rigidbody on this object or a parent; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// The world box around the shape.
  Bounds bounds() const;
  /// The point of the shape nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  /// This collider alone, enabled or not: the first hit within maxDistance. A ray that starts
  /// inside a solid shape does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  /// Raycast without the hit's rigidbody and transform (left null), which cost a walk up the
  /// parents: for queries that keep only some of the hits they try.
  bool RaycastShapeOnly(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  /// Fills a hit's rigidbody and transform as Raycast does.
  void FillBody(RaycastHit& hit) const;
  /// The same for several unit directions from one origin, placing the shape once: ray i's hit,
  /// if any, is appended to hits[i] (hits holds one list per direction).
  void RaycastEach(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance,
                   std::vector<std::vector<RaycastHit>>& hits) const;
  /// This collider alone, enabled or not: every place the ray meets it within maxDistance,
  /// nearest first (a solid shape once, a mesh at each front face it crosses), appended to
  /// `hits` without rigidbody and transform (FillBody adds them).
  void RaycastAllShapeOnly(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) const;
  /// Creation order, used to order query ties and callbacks.
  std::uint64_t serial() const { return serial_; }

 protected:
  Collider();
  Collider(const Collider& other);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The shape works in its object's rigid frame (world position and rotation, no scale) with
  /// the object's world scale applied to its sizes, so ray parameters are world distances.
  /// Nearest entry t in [0, maxT] with the frame's normal; false on a miss or from inside.
  struct LocalHit {
    float t = 0;
    glm::vec3 normal{0.0f};
    int triangle = -1;
    glm::vec3 barycentric{0.0f};
    glm::vec2 uv{0.0f};
    bool hasUv = false;
  };
  virtual bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                    LocalHit& out) const = 0;
  /// Every entry in [0, maxT], nearest first; a solid shape has one, its RaycastShape's.
  virtual void RaycastShapeAll(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                               std::vector<LocalHit>& out) const;
  /// Closest point in the rigid frame.
  virtual glm::vec3 ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const = 0;
  /// The box around the shape in the rigid frame.
  virtual Bounds FrameBounds(const glm::vec3& scale) const = 0;

  /// What the shape's size depends on besides the pose; equal keys give equal shapes.
  struct ShapeParams {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const ShapeParams&) const = default;
  };
  virtual ShapeParams Params() const = 0;

 private:
  friend class detail::PhysicsWorld;
  // The transform's world pose as the ray tests read it.
  struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat inverse{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  Placement PlacementNow() const;
  /// The box around the shape placed there.
  Bounds BoundsAt(const Placement& placement) const;
  /// RaycastShapeOnly along a unit direction with the pose given: the shape's hit, then the world hit made of it.
  bool RaycastPlaced(const glm::vec3& origin, const glm::vec3& unit, const Placement& placement, float maxDistance,
                     LocalHit& local) const;
  void FillPlaced(const glm::vec3& origin, const glm::vec3& unit, const Placement& placement, const LocalHit& local,
                  RaycastHit& hit) const;
  std::uint64_t serial_ = 0;
  bool registered_ = false;
};

class BoxCollider final : public Collider {
 public:
  ENGINE_AUTHORED(BoxCollider, isTrigger, center, size)
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

 protected:
  bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                    LocalHit& out) const override;
  glm::vec3 ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const override;
  Bounds FrameBounds(const glm::vec3& scale) const override;
  ShapeParams Params() const final { return {center, size, 0, 0}; }

 private:
  friend class detail::PhysicsWorld;
};

class SphereCollider final : public Collider {
 public:
  ENGINE_AUTHORED(SphereCollider, isTrigger, center, radius)
  glm::vec3 center{0.0f};
  /// Scaled by the largest axis of the object's world scale.
  float radius = 0.5f;

 protected:
  bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                    LocalHit& out) const override;
  glm::vec3 ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const override;
  Bounds FrameBounds(const glm::vec3& scale) const override;
  ShapeParams Params() const final { return {center, glm::vec3(radius, 0.0f, 0.0f), 0, 0}; }

 private:
  friend class detail::PhysicsWorld;
};

class CapsuleCollider final : public Collider {
 public:
  ENGINE_AUTHORED(CapsuleCollider, isTrigger, center, radius, height, direction)
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  /// End to end, the caps included (at least 2 × radius).
  float height = 2.0f;
  /// The long axis: 0 = X, 1 = Y, 2 = Z.
  int direction = 1;

 protected:
  bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                    LocalHit& out) const override;
  glm::vec3 ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const override;
  Bounds FrameBounds(const glm::vec3& scale) const override;
  ShapeParams Params() const final {
    return {center, glm::vec3(radius, height, 0.0f), static_cast<std::uint64_t>(static_cast<std::uint32_t>(direction)),
            0};
  }

 private:
  friend class detail::PhysicsWorld;
};

/// A triangle mesh in the object's space. Rays hit the front faces only (counter-clockwise
/// seen from the outside), so a ray from inside a closed mesh leaves it without a hit.
/// Non-convex meshes collide only as static shapes or triggers; on a moving body the mesh
/// collides as its convex hull. ClosestPoint uses the mesh's bounding box.
/// Rays search the triangles through a hierarchy of boxes built at the first ray after the
/// vertices or triangles change (assigning them, or any edit, counts; see TrackedVector).
class MeshCollider final : public Collider {
 public:
  ENGINE_AUTHORED(MeshCollider, isTrigger, vertices, triangles, uv, convex)
  TrackedVector<glm::vec3> vertices;
  /// Three vertex indices per triangle.
  TrackedVector<int> triangles;
  /// One per vertex, or none: hits then carry no UV.
  std::vector<glm::vec2> uv;
  bool convex = false;

 protected:
  bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                    LocalHit& out) const override;
  void RaycastShapeAll(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                       std::vector<LocalHit>& out) const override;
  glm::vec3 ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const override;
  Bounds FrameBounds(const glm::vec3& scale) const override;
  ShapeParams Params() const final { return {glm::vec3(0.0f), glm::vec3(0.0f), vertices.version(), triangles.version()}; }

 private:
  friend class detail::PhysicsWorld;
  const detail::MeshBvh& Tree() const;
  // Exact test of one triangle in the scaled frame; false for a back face or outside [0, maxT].
  bool HitTriangle(int triangle, const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                   LocalHit& out) const;
  mutable detail::MeshBvhCache bvh_;
};

}  // namespace engine
