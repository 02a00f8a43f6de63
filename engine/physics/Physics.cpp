/*
 * Answers ray, segment and sphere queries against the current physics world and passes the global
 * settings through to it. Each query turns the trigger option into a yes or no, then considers
 * only colliders that pass the trigger and layer tests. The nearest-hit ray leaves the search to
 * the world, and the segment query is built on it; the other queries walk the world's collider
 * list here, and those returning ray hits sort them by distance. With no current world, queries
 * find nothing, setters do nothing and getters return defaults.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// The world's flag matters only for UseGlobal; Ignore and Collide override it for this one query.
bool HitsTriggers(const detail::PhysicsWorld& world, QueryTriggerInteraction triggers) {
  if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// The trigger test comes first, so a trigger is dropped whatever its layer when triggers are not
// wanted.
bool Selected(const Collider& c, int layerMask, bool withTriggers) {
  if (c.isTrigger && !withTriggers) return false;
  return LayerMask::Contains(layerMask, c.gameObject().layer());
}

// Every hit, nearest first (ties in creation order).
std::vector<RaycastHit> CastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  auto* world = detail::PhysicsWorld::Current();
  const float len = glm::length(direction);
  // Written as !(len > 0) so that a NaN length is rejected along with zero, and the division below
  // is never by zero. An infinite maxDistance passes.
  if (!world || !(len > 0.0f) || std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
  const Ray ray(origin, direction / len);
  const bool withTriggers = HitsTriggers(*world, triggers);
  RaycastHit hit;
  for (Collider* c : world->colliders()) {
    if (!Selected(*c, layerMask, withTriggers)) continue;
    if (c->RaycastShapeOnly(ray, hit, maxDistance)) hits.push_back(hit);
  }
  // The sort has to be stable: hits were gathered in collider order, and equal distances must keep
  // it. Distances 5, 2, 5 become 2, then the first 5, then the second.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (RaycastHit& kept : hits) kept.collider->FillBody(kept);
  return hits;
}

}  // namespace

glm::vec3 Physics::gravity() {
  auto* world = detail::PhysicsWorld::Current();
  return world ? world->gravity() : kDefaultGravity;
}
void Physics::SetGravity(const glm::vec3& g) {
  if (auto* world = detail::PhysicsWorld::Current()) world->SetGravity(g);
}
bool Physics::queriesHitTriggers() {
  auto* world = detail::PhysicsWorld::Current();
  return world ? world->queriesHitTriggers : true;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  if (auto* world = detail::PhysicsWorld::Current()) world->queriesHitTriggers = hit;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  auto* world = detail::PhysicsWorld::Current();
  const float len = glm::length(direction);
  // A rejected ray returns before anything is written, so the caller's hit keeps its old contents.
  if (!world || !(len > 0.0f) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  // The ray is a copy, so `hit` may hold the origin or direction; it changes only on a hit.
  if (!world->NearestHit(Ray(origin, direction / len), maxDistance, layerMask, HitsTriggers(*world, triggers), hit)) {
    return false;
  }
  // The body details are filled in once, for the winning hit only, and need the collider that the
  // search stored in it.
  hit.collider->FillBody(hit);
  return true;
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return CastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return CastAll(origin, direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAllUnlessBlocked(const glm::vec3& origin, const glm::vec3& direction,
                                                         float maxDistance, int layerMask, int blockingMask,
                                                         QueryTriggerInteraction triggers) {
  // The result has one list per direction even when the query is rejected early, so a single
  // direction always leaves a front element to take.
  auto hits = RaycastAllUnlessBlocked(origin, std::vector<glm::vec3>{direction}, maxDistance, layerMask, blockingMask,
                                      triggers);
  return std::move(hits.front());
}
std::vector<std::vector<RaycastHit>> Physics::RaycastAllUnlessBlocked(const glm::vec3& origin,
                                                                      const std::vector<glm::vec3>& directions,
                                                                      float maxDistance, int layerMask,
                                                                      int blockingMask,
                                                                      QueryTriggerInteraction triggers) {
  // Sized before the checks, so an early return still gives the caller one empty list per
  // direction.
  std::vector<std::vector<RaycastHit>> hits(directions.size());
  auto* world = detail::PhysicsWorld::Current();
  if (!world || std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
  // Unit directions; a zero one stays zero and hits nothing.
  std::vector<glm::vec3> units;
  units.reserve(directions.size());
  for (const glm::vec3& d : directions) {
    const float len = glm::length(d);
    // A zero direction keeps its slot instead of being skipped, because ray i must line up with
    // hits[i].
    units.push_back(len > 0.0f ? d / len : glm::vec3(0.0f));
  }
  const bool withTriggers = HitsTriggers(*world, triggers);
  // One pass over the colliders for both masks and every ray.
  for (Collider* c : world->colliders()) {
    // Blockers have to be gathered even when they are outside layerMask, hence the union. With
    // Corpse wanted and Obstacle blocking, 512 | 1024 = 1536 selects both.
    if (!Selected(*c, layerMask | blockingMask, withTriggers)) continue;
    c->RaycastEach(origin, units, maxDistance, hits);
  }
  for (std::vector<RaycastHit>& ray : hits) {
    // Distance plays no part here: a blocker at 9 empties the list even if a wanted hit lies at 2.
    // A layer present in both masks counts as blocking.
    const bool blocked = std::any_of(ray.begin(), ray.end(), [blockingMask](const RaycastHit& hit) {
      return LayerMask::Contains(blockingMask, hit.collider->gameObject().layer());
    });
    if (blocked) {
      ray.clear();
      continue;
    }
    std::erase_if(ray, [layerMask](const RaycastHit& hit) {
      return !LayerMask::Contains(layerMask, hit.collider->gameObject().layer());
    });
    // Colliders come in creation order, so ties keep it.
    std::stable_sort(ray.begin(), ray.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  }
  return hits;
}
bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  // The unnormalised difference serves as direction and its length as the limit, so the ray stops
  // at end. From (0, 0, 0) to (3, 0, 4) it runs 5 units along (0.6, 0, 0.8). Coinciding points
  // make a zero direction, which returns false.
  return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}
bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  auto* world = detail::PhysicsWorld::Current();
  // The negated comparison turns away a NaN radius as well as a negative one; zero is allowed.
  if (!world || !(radius >= 0.0f)) return out;
  const bool withTriggers = HitsTriggers(*world, triggers);
  for (Collider* c : world->colliders()) {
    if (!Selected(*c, layerMask, withTriggers)) continue;
    // Measured to the collider's closest point rather than its centre, with the limit included: at
    // radius 2, a closest point exactly 2 away counts.
    if (glm::length(c->ClosestPoint(center) - center) <= radius) out.push_back(c);
  }
  return out;
}

}  // namespace engine
