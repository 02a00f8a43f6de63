// Every place a ray meets the colliders, several per mesh: the query a point steered across the
// view paints with.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAllHits(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  auto* world = detail::PhysicsWorld::Current();
  if (!world || std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
  const bool withTriggers =
      triggers == QueryTriggerInteraction::UseGlobal ? world->queriesHitTriggers : triggers == QueryTriggerInteraction::Collide;
  for (Collider* c : world->colliders()) {
    if (c->isTrigger && !withTriggers) continue;
    if (!LayerMask::Contains(layerMask, c->gameObject().layer())) continue;
    c->RaycastAllShapeOnly(ray, maxDistance, hits);
  }
  // Colliders come in creation order and each one's hits nearest first, then by triangle, so a
  // stable sort by distance keeps both tie rules.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (RaycastHit& hit : hits) hit.collider->FillBody(hit);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAllHits(const Camera& camera, glm::vec2 viewportPoint, float maxDistance,
                                                int layerMask, QueryTriggerInteraction triggers) {
  return RaycastAllHits(camera.ViewportPointToRay({viewportPoint.x, viewportPoint.y, 0.0f}), maxDistance, layerMask,
                        triggers);
}

}  // namespace engine
