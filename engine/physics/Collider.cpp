/*
 * Answers ray, closest-point and bounds queries for box, sphere, capsule and mesh shapes. A query
 * reads the transform's world pose, turns its input into the object's rigid frame with the inverse
 * rotation, calls the shape's virtual method there and turns the result back. World scale is
 * applied to the shape's sizes and not to the ray, so with a unit direction a hit's t is already
 * the world distance. Enabling and disabling a collider adds it to and removes it from the current
 * PhysicsWorld, but the queries here work without that.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Atomic, so colliders constructed on different threads still get different serials.
std::atomic<std::uint64_t> g_nextSerial{1};

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// An out-of-range direction is clamped instead of indexing past the vector: -1 gives X and 7 gives
// Z.
glm::vec3 Axis(int direction) {
  glm::vec3 axis{0.0f};
  axis[std::clamp(direction, 0, 2)] = 1.0f;
  return axis;
}

// Nearest entry of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  // Solves |m + d t|² = r² as a t² + 2b t + cc = 0, with the factor 2 cancelled out of the root.
  // From (0,0,-3) along +Z at a unit sphere in the origin: cc = 8, b = -3, a = 1, disc = 1, so t =
  // 2. The direction must not be zero, since a divides.
  const glm::vec3 m = o - c;
  const float cc = glm::dot(m, m) - r * r;
  // An origin exactly on the surface has cc = 0 and goes on: heading inwards it hits at t = 0.
  if (cc < 0.0f) return false;
  const float b = glm::dot(m, d);
  const float a = glm::dot(d, d);
  const float disc = b * b - a * cc;
  if (disc < 0.0f || b > 0.0f) return false;
  t = (-b - std::sqrt(disc)) / a;
  return true;
}

// Projects p onto the line and clamps to the ends. Coinciding ends give a, which avoids a division
// by zero when a capsule has shrunk to a sphere.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 0.0f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The points within r of the segment p0-p1, with scale already applied; p0 and p1 are the centres
// of the round ends, not the tips.
struct CapsuleShape {
  glm::vec3 p0, p1;
  float r;
};
// The radius grows with the larger of the two cross axes, the length with the long one. Radius
// 0.5, height 2, direction 1 and scale (1,3,2) give r = 1 and half = 3 - 1 = 2, so the tips lie 3
// from the centre. A height too short for its caps gives half = 0, a plain sphere.
CapsuleShape CapsuleOf(const glm::vec3& center, float radius, float height, int direction, const glm::vec3& s) {
  const int a = std::clamp(direction, 0, 2);
  const float r = radius * MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
  const float half = std::max(0.0f, height * std::fabs(s[a]) * 0.5f - r);
  const glm::vec3 c = center * s;
  return {c - Axis(a) * half, c + Axis(a) * half, r};
}

}  // namespace

// --- Collider ---------------------------------------------------------------------------------

Collider::Collider() : serial_(g_nextSerial.fetch_add(1)) {}
// A copy draws its own serial, because ties are ordered by it, and its registered_ starts false
// whatever the source's is.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger), serial_(g_nextSerial.fetch_add(1)) {}
Collider::~Collider() = default;

// Without a current world the collider is simply not added; the two methods below make the same
// null check.
void Collider::OnEnable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Add(*this);
}
void Collider::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}
void Collider::OnDestroy() {
  if (auto* world = detail::PhysicsWorld::Current()) world->Remove(*this);
}

namespace {
// Rigidbody is final, so a component is one exactly when its type is: a type compare per
// component finds the objects that may hold one, instead of a dynamic_cast of every component up
// the parents (a cost every ray hit and contact report paid).
static_assert(std::is_final_v<Rigidbody>);
bool MayHoldRigidbody(const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const Component& component = object.componentAt(i);
    if (typeid(component) == typeid(Rigidbody)) return true;
  }
  return false;
}
}  // namespace

// GetComponentInParent<Rigidbody>(), only asked of the objects that may hold one.
Rigidbody* Collider::attachedRigidbody() const {
  if (Rigidbody::Census::count == 0) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    // An inactive object is passed over without ending the walk, so a body further up can still be
    // found.
    if (!object.activeInHierarchy() || !MayHoldRigidbody(object)) continue;
    if (Rigidbody* body = object.GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

Bounds Collider::bounds() const { return BoundsAt(PlacementNow()); }

// Only rotation and position are undone here. The shape gets the scale separately, so the distance
// it minimises is a world distance even under uneven scale.
glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  const Transform& t = transform();
  const glm::quat q = t.rotation();
  const glm::vec3 p = t.position();
  const glm::vec3 local = glm::inverse(q) * (point - p);
  return p + q * ClosestPointShape(local, t.lossyScale());
}

// On a miss `hit` is left untouched, and the walk up the parents is paid only for a real hit.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!RaycastShapeOnly(ray, hit, maxDistance)) return false;
  FillBody(hit);
  return true;
}

namespace {
// A shape's hit in its rigid frame (turned by `q`) as a world hit at `point`.
template <class ShapeHit>
void FillFromShape(RaycastHit& hit, const ShapeHit& local, const glm::vec3& point, const glm::quat& q,
                   Collider* collider) {
  hit.distance = local.t;
  hit.point = point;
  // Turning the normal is enough: scale went into the shape before its normal was computed, so no
  // inverse-transpose is needed.
  hit.normal = glm::normalize(q * local.normal);
  hit.collider = collider;
  hit.triangleIndex = local.triangle;
  hit.barycentricCoordinate = local.barycentric;
  hit.textureCoord = local.uv;
  hit.hasTextureCoord = local.hasUv;
}
}  // namespace

void Collider::FillBody(RaycastHit& hit) const {
  hit.rigidbody = attachedRigidbody();
  // With an attached body this is the body's transform, which may belong to a parent; hit.collider
  // still names the object that was struck.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &transform();
}

bool Collider::RaycastShapeOnly(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is refused too; an infinite maxDistance passes.
  if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 unit = ray.direction / len;
  const Placement placement = PlacementNow();
  LocalHit local;
  if (!RaycastPlaced(ray.origin, unit, placement, maxDistance, local)) return false;
  FillPlaced(ray.origin, unit, placement, local, hit);
  return true;
}

// Reads the pose once, so the ray test and the world hit built from it use the same rotation and
// position.
Collider::Placement Collider::PlacementNow() const {
  const Transform& t = transform();
  Placement placement;
  placement.rotation = t.rotation();
  placement.inverse = glm::inverse(placement.rotation);
  placement.position = t.position();
  placement.scale = t.lossyScale();
  return placement;
}

Bounds Collider::BoundsAt(const Placement& placement) const {
  const Bounds local = FrameBounds(placement.scale);
  const glm::quat& q = placement.rotation;
  const glm::vec3& p = placement.position;
  // Starts as an empty box at the shape's own world centre, so the world origin is not drawn into
  // the result.
  Bounds out(p + q * local.center, glm::vec3(0.0f));
  const glm::vec3 e = local.extents();
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i pick the signs: i = 5 is (+x, -y, +z). Since the corners of the
    // frame's box are turned, not the shape, the result can be loose: a sphere turned 45° about
    // one axis gets a box about 1.41 times wider on the other two.
    const glm::vec3 corner{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
    out.Encapsulate(p + q * (local.center + corner));
  }
  return out;
}

bool Collider::RaycastPlaced(const glm::vec3& origin, const glm::vec3& unit, const Placement& placement,
                             float maxDistance, LocalHit& local) const {
  // The origin is a point and loses the position first; the direction is only turned, so it keeps
  // its unit length.
  const glm::vec3 o = placement.inverse * (origin - placement.position);
  const glm::vec3 d = placement.inverse * unit;
  return RaycastShape(o, d, placement.scale, maxDistance, local);
}

void Collider::FillPlaced(const glm::vec3& origin, const glm::vec3& unit, const Placement& placement,
                          const LocalHit& local, RaycastHit& hit) const {
  // Clears what an earlier query left in `hit`, above all the rigidbody and transform, which are
  // not filled here.
  hit = RaycastHit{};
  FillFromShape(hit, local, origin + unit * local.t, placement.rotation, const_cast<Collider*>(this));
}

// A ray enters a convex solid at most once, so the single nearest hit is the whole answer;
// MeshCollider overrides this.
void Collider::RaycastShapeAll(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& scale, float maxT,
                               std::vector<LocalHit>& out) const {
  LocalHit local;
  if (RaycastShape(origin, dir, scale, maxT, local)) out.push_back(local);
}

void Collider::RaycastAllShapeOnly(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) const {
  const float len = glm::length(ray.direction);
  if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return;
  const Transform& t = transform();
  const glm::quat q = t.rotation();
  const glm::quat inv = glm::inverse(q);
  const glm::vec3 unit = ray.direction / len;
  std::vector<LocalHit> locals;
  RaycastShapeAll(inv * (ray.origin - t.position()), inv * unit, t.lossyScale(), maxDistance, locals);
  for (const LocalHit& local : locals) {
    // Appends without clearing, which lets RaycastAllHits gather the hits of many colliders in one
    // list.
    FillFromShape(hits.emplace_back(), local, ray.origin + unit * local.t, q, const_cast<Collider*>(this));
  }
}

// Directions are used as given, not normalised: one of length 2 would report half the real
// distance.
void Collider::RaycastEach(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance,
                           std::vector<std::vector<RaycastHit>>& hits) const {
  if (!(maxDistance >= 0.0f)) return;
  const Transform& t = transform();
  const glm::quat q = t.rotation();
  const glm::quat inv = glm::inverse(q);
  const glm::vec3 o = inv * (origin - t.position());
  const glm::vec3 scale = t.lossyScale();
  Rigidbody* body = nullptr;
  // Kept apart from `body` because null is a valid answer. The parents are walked at most once,
  // and not at all if no ray hits.
  bool bodyKnown = false;
  for (std::size_t i = 0; i < directions.size() && i < hits.size(); ++i) {
    const glm::vec3& dir = directions[i];
    // A zero direction is skipped, but its index stays taken, so hits[i] still belongs to
    // directions[i].
    if (dir == glm::vec3(0.0f)) continue;
    LocalHit local;
    if (!RaycastShape(o, inv * dir, scale, maxDistance, local)) continue;
    if (!bodyKnown) {
      body = attachedRigidbody();
      bodyKnown = true;
    }
    RaycastHit& hit = hits[i].emplace_back();
    hit.distance = local.t;
    hit.point = origin + dir * local.t;
    hit.normal = glm::normalize(q * local.normal);
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = body;
    hit.transform = body ? &body->transform() : &transform();
    hit.triangleIndex = local.triangle;
    hit.barycentricCoordinate = local.barycentric;
    hit.textureCoord = local.uv;
    hit.hasTextureCoord = local.hasUv;
  }
}

// --- Box --------------------------------------------------------------------------------------

bool BoxCollider::RaycastShape(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                               LocalHit& out) const {
  // Slab test: the ray is inside the box where its stretches between the three pairs of faces
  // overlap. For a box of size 2 at the origin, a ray from (-3,0,0) along +X gets lo = 2 and hi =
  // 4, so it enters at t = 2 with normal (-1,0,0).
  const glm::vec3 c = center * scale;
  // The absolute value makes a negative size or scale give the same box as a positive one.
  const glm::vec3 h = glm::abs(size * scale) * 0.5f;
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float lo = c[i] - h[i] - o[i];
    const float hi = c[i] + h[i] - o[i];
    // A ray parallel to these faces either runs between them all the way or misses; handling it
    // here keeps 0/0 out of the divisions below.
    if (d[i] == 0.0f) {
      if (lo > 0.0f || hi < 0.0f) return false;
      continue;
    }
    float t0 = lo / d[i];
    float t1 = hi / d[i];
    // Moving up the axis the ray enters by the low face, whose normal points down; a swap means it
    // moves down and enters by the high face.
    float s = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    // Strictly greater, so a ray entering exactly through an edge takes the normal of the lower
    // axis.
    if (t0 > tMin) {
      tMin = t0;
      axis = i;
      sign = s;
    }
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return false;
  }
  // Starting inside (entry behind the origin) is no hit.
  if (axis < 0 || tMin < 0.0f || tMin > maxT) return false;
  out.t = tMin;
  out.normal = glm::vec3(0.0f);
  out.normal[axis] = sign;
  return true;
}

glm::vec3 BoxCollider::ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const {
  const glm::vec3 c = center * scale;
  const glm::vec3 h = glm::abs(size * scale) * 0.5f;
  return glm::clamp(p, c - h, c + h);
}

// Bounds is given the full size here, not the half size used in the ray test.
Bounds BoxCollider::FrameBounds(const glm::vec3& scale) const { return Bounds(center * scale, glm::abs(size * scale)); }

// --- Sphere -----------------------------------------------------------------------------------

bool SphereCollider::RaycastShape(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                                  LocalHit& out) const {
  const glm::vec3 c = center * scale;
  const float r = std::fabs(radius) * MaxAbs(scale);
  float t = 0.0f;
  if (!RaySphere(o, d, c, r, t) || t > maxT) return false;
  out.t = t;
  const glm::vec3 n = o + d * t - c;
  // With a radius of zero the hit point is the centre and there is nothing to normalise, so the
  // normal faces back along the ray.
  out.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : -d;
  return true;
}

glm::vec3 SphereCollider::ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const {
  const glm::vec3 c = center * scale;
  const float r = std::fabs(radius) * MaxAbs(scale);
  const glm::vec3 m = p - c;
  const float len = glm::length(m);
  // The inside test also catches len = 0, so the division never sees a zero length.
  return len <= r ? p : c + m / len * r;
}

Bounds SphereCollider::FrameBounds(const glm::vec3& scale) const {
  return Bounds(center * scale, glm::vec3(2.0f * std::fabs(radius) * MaxAbs(scale)));
}

// --- Capsule ----------------------------------------------------------------------------------

bool CapsuleCollider::RaycastShape(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                                   LocalHit& out) const {
  const CapsuleShape cap = CapsuleOf(center, std::fabs(radius), height, direction, scale);
  const glm::vec3 q0 = ClosestOnSegment(o, cap.p0, cap.p1);
  // Tested against the whole capsule first: a ray starting in the middle part would otherwise
  // enter an end sphere from within and report that as a hit.
  if (glm::dot(o - q0, o - q0) < cap.r * cap.r) return false;
  float best = std::numeric_limits<float>::infinity();
  // The side: a cylinder around the segment.
  const glm::vec3 ab = cap.p1 - cap.p0;
  const float len2 = glm::dot(ab, ab);
  if (len2 > 0.0f) {
    const glm::vec3 axis = ab / std::sqrt(len2);
    const glm::vec3 m = o - cap.p0;
    // Removing the parts along the axis leaves a ray against a circle in the plane across it,
    // solved with the same quadratic as RaySphere.
    const glm::vec3 dp = d - axis * glm::dot(d, axis);
    const glm::vec3 mp = m - axis * glm::dot(m, axis);
    const float a = glm::dot(dp, dp);
    const float b = glm::dot(mp, dp);
    const float c = glm::dot(mp, mp) - cap.r * cap.r;
    const float disc = b * b - a * c;
    // a = 0 means the ray runs along the axis; then only the end spheres can be hit.
    if (a > 0.0f && disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = glm::dot(m + d * t, axis);
      // The cylinder is endless, so the hit counts only between the two ends. Comparing squares is
      // enough because along is known not to be negative.
      if (t >= 0.0f && along >= 0.0f && along * along <= len2) best = t;
    }
  }
  float t = 0.0f;
  // Whole spheres are tested, not just their outer halves. The ray starts outside the capsule and
  // cannot reach an inner half before it has entered elsewhere, so the minimum is the true entry.
  if (RaySphere(o, d, cap.p0, cap.r, t)) best = std::min(best, t);
  if (RaySphere(o, d, cap.p1, cap.r, t)) best = std::min(best, t);
  // The isinf test is needed besides the range test: with an infinite maxT, a miss would pass as
  // inf <= inf.
  if (std::isinf(best) || !(best <= maxT)) return false;
  out.t = best;
  const glm::vec3 p = o + d * best;
  // The direction away from the nearest point of the segment is the normal on the side and on both
  // caps alike.
  const glm::vec3 n = p - ClosestOnSegment(p, cap.p0, cap.p1);
  out.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : -d;
  return true;
}

glm::vec3 CapsuleCollider::ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const {
  const CapsuleShape cap = CapsuleOf(center, std::fabs(radius), height, direction, scale);
  const glm::vec3 q = ClosestOnSegment(p, cap.p0, cap.p1);
  const glm::vec3 m = p - q;
  const float len = glm::length(m);
  return len <= cap.r ? p : q + m / len * cap.r;
}

Bounds CapsuleCollider::FrameBounds(const glm::vec3& scale) const {
  const CapsuleShape cap = CapsuleOf(center, std::fabs(radius), height, direction, scale);
  Bounds b;
  // The segment's box grown by r on all sides: ends at y = -2 and y = 2 with r = 1 give (-1,-3,-1)
  // to (1,3,1).
  b.SetMinMax(glm::min(cap.p0, cap.p1) - glm::vec3(cap.r), glm::max(cap.p0, cap.p1) + glm::vec3(cap.r));
  return b;
}

// --- Mesh -------------------------------------------------------------------------------------

const detail::MeshBvh& MeshCollider::Tree() const {
  // The tree is built from unscaled vertices and receives the scale with each ray, so moving or
  // scaling the object needs no rebuild. This const method writes the cache, so the first ray
  // after an edit must not run at the same time as another on this collider.
  if (!bvh_.tree || bvh_.vertices != vertices.version() || bvh_.triangles != triangles.version()) {
    bvh_.tree = std::make_unique<detail::MeshBvh>(vertices.items(), triangles.items());
    bvh_.vertices = vertices.version();
    bvh_.triangles = triangles.version();
  }
  return *bvh_.tree;
}

bool MeshCollider::HitTriangle(int tri, const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                               LocalHit& out) const {
  // The tree holds only triangles whose indices are in range.
  const std::size_t first = static_cast<std::size_t>(tri) * 3;
  const std::size_t i0 = static_cast<std::size_t>(triangles[first]);
  const std::size_t i1 = static_cast<std::size_t>(triangles[first + 1]);
  const std::size_t i2 = static_cast<std::size_t>(triangles[first + 2]);
  const glm::vec3 v0 = vertices[i0] * scale;
  const glm::vec3 e1 = vertices[i1] * scale - v0;
  const glm::vec3 e2 = vertices[i2] * scale - v0;
  // Solves o + t d = v0 + u e1 + v e2 by Cramer's rule. With v0 = 0, e1 = +X, e2 = +Y and a ray
  // from (0.25,0.25,2) along -Z: det = 1, u = 0.25, v = 0.25 and t = 2, giving the weights
  // (0.5,0.25,0.25).
  const glm::vec3 pv = glm::cross(d, e2);
  const float det = glm::dot(e1, pv);
  // Front faces only: det > 0 when the ray meets the counter-clockwise side.
  if (!(det > 1e-12f)) return false;
  const glm::vec3 tv = o - v0;
  const float u = glm::dot(tv, pv) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const glm::vec3 qv = glm::cross(tv, e1);
  const float v = glm::dot(d, qv) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float t = glm::dot(e2, qv) / det;
  if (t < 0.0f || t > maxT) return false;
  out.t = t;
  out.normal = glm::normalize(glm::cross(e1, e2));
  out.triangle = tri;
  // Weights in the order of the triangle's three indices; they sum to 1.
  out.barycentric = {1.0f - u - v, u, v};
  // A list of any other length counts as no UVs at all, so the indices below cannot run past its
  // end.
  out.hasUv = uv.size() == vertices.size();
  out.uv = out.hasUv ? uv[i0] * out.barycentric.x + uv[i1] * out.barycentric.y + uv[i2] * out.barycentric.z
                     : glm::vec2(0.0f);
  return true;
}

bool MeshCollider::RaycastShape(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                                LocalHit& out) const {
  bool found = false;
  // Returning hit.t narrows the search to what is nearer. HitTriangle still accepts a distance
  // equal to the limit, which lets ties reach the comparison below.
  Tree().Traverse(o, d, scale, maxT, [&](int tri, float limit) {
    LocalHit hit;
    if (!HitTriangle(tri, o, d, scale, limit, hit)) return limit;
    // Equal distances keep the lower triangle, whatever order the tree visits them in.
    if (found && (hit.t > out.t || (hit.t == out.t && tri > out.triangle))) return limit;
    found = true;
    out = hit;
    return hit.t;
  });
  return found;
}

void MeshCollider::RaycastShapeAll(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float maxT,
                                   std::vector<LocalHit>& out) const {
  std::vector<LocalHit> hits;
  Tree().Traverse(o, d, scale, maxT, [&](int tri, float limit) {
    LocalHit hit;
    if (HitTriangle(tri, o, d, scale, limit, hit)) hits.push_back(hit);
    // The limit is handed back unchanged, because a near hit must not hide the ones behind it.
    return limit;
  });
  // Traversal order says nothing about distance, and the grouping below needs neighbours in
  // distance to be neighbours in the list.
  std::sort(hits.begin(), hits.end(), [](const LocalHit& a, const LocalHit& b) {
    return a.t < b.t || (a.t == b.t && a.triangle < b.triangle);
  });
  // Faces sharing the edge or corner the ray passes through meet it at one distance, to
  // rounding: one place on the mesh, kept once, as its lowest triangle.
  constexpr float kSamePlace = 1e-5f;
  for (std::size_t i = 0; i < hits.size();) {
    std::size_t end = i + 1;
    std::size_t keep = i;
    // Each hit is compared with the one before it, and the tolerance grows with distance: 3e-5 at
    // t = 2, 1e-3 at t = 99. Hits at 2.0 (triangle 7), 2.00001 (triangle 3) and 5.0 (triangle 1)
    // become two: triangle 3 with its own distance, then triangle 1.
    while (end < hits.size() && hits[end].t - hits[end - 1].t <= kSamePlace * (1.0f + hits[end - 1].t)) {
      if (hits[end].triangle < hits[keep].triangle) keep = end;
      ++end;
    }
    out.push_back(hits[keep]);
    i = end;
  }
}

// Clamps to the box, not to the triangles, so a point in an empty corner of the box comes back
// unchanged, as does any point when there are no vertices.
glm::vec3 MeshCollider::ClosestPointShape(const glm::vec3& p, const glm::vec3& scale) const {
  if (vertices.empty()) return p;
  const Bounds b = FrameBounds(scale);
  return glm::clamp(p, b.min(), b.max());
}

Bounds MeshCollider::FrameBounds(const glm::vec3& scale) const {
  if (vertices.empty()) return Bounds();
  glm::vec3 lo = vertices.front() * scale;
  glm::vec3 hi = lo;
  for (const glm::vec3& v : vertices) {
    // Scaling comes before the comparison, so a negative scale cannot swap the bounds: x values 1
    // and 3 scaled by -1 give -3 to -1. Vertices that no triangle uses count too, and the whole
    // list is read on each call.
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

}  // namespace engine
