#pragma once
// World queries and settings of the current engine's physics.
//
// Queries read colliders where their transforms are now (no step needed after a move). They see
// enabled colliders on active objects whose layer is in the mask. A ray that starts inside a
// solid shape does not hit that shape (a mesh is hit on its front faces only). Directions need not
// be unit: they are normalised; a zero direction hits nothing. Hits are ordered by distance, ties
// by collider creation order.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"
#include "engine/physics/Layers.h"

namespace engine {

class Camera;
class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  /// Unit, facing the ray.
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  /// The collider's attached body, if any.
  Rigidbody* rigidbody = nullptr;
  /// The body's transform when the collider is attached to one, else the collider's.
  Transform* transform = nullptr;
  /// Mesh colliders: the triangle hit (index of its first entry / 3) and the barycentric
  /// weights of its three vertices; -1 and zero otherwise.
  int triangleIndex = -1;
  glm::vec3 barycentricCoordinate{0.0f};
  /// Mesh colliders with one UV per vertex: the UV at the hit, the vertices' UVs weighted by the
  /// barycentric weights (hasTextureCoord true); zero and false otherwise.
  glm::vec2 textureCoord{0.0f};
  bool hasTextureCoord = false;
};

enum class QueryTriggerInteraction {
  /// Physics::queriesHitTriggers decides (true by default).
  UseGlobal,
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  /// Every layer but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// The default world gravity, m/s².
  static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  static glm::vec3 gravity();
  /// Applies from the next fixed step; wakes sleeping bodies.
  static void SetGravity(const glm::vec3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit (one per collider), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every place the ray meets a collider within maxDistance: a solid shape where it enters, a
  /// mesh at each front face it crosses (several per mesh), nearest first; ties in collider
  /// creation order, then in triangle order. A ray through an edge or corner shared by front
  /// faces meets the mesh there once (the lowest triangle). Meshes are searched through a
  /// hierarchy of boxes each keeps, so a ray's cost follows the triangles near it, not the mesh.
  static std::vector<RaycastHit> RaycastAllHits(const Ray& ray, float maxDistance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same along the camera's ray through a viewport point ((0, 0) lower left, (1, 1) upper
  /// right), as a point steered across the view casts it.
  static std::vector<RaycastHit> RaycastAllHits(const Camera& camera, glm::vec2 viewportPoint,
                                                float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit on `layerMask` within `maxDistance`, nearest first, or none at all when a collider
  /// on `blockingMask` lies within `maxDistance` along the ray, however near the other hits are.
  static std::vector<RaycastHit> RaycastAllUnlessBlocked(const glm::vec3& origin, const glm::vec3& direction,
                                                         float maxDistance, int layerMask, int blockingMask,
                                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same for several directions from one origin in one pass over the colliders: one list
  /// per direction, in their order.
  static std::vector<std::vector<RaycastHit>> RaycastAllUnlessBlocked(
      const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance, int layerMask,
      int blockingMask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The first hit on the segment from start to end.
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders whose shape reaches within `radius` of `center`, in creation order.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
