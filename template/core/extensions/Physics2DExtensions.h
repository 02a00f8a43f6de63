#pragma once
// Rigidbody2DExtensions (an explosion push on a 2D body) and PolygonCollider2DExtensions (a
// collider's outline from a sprite's physics shapes).
#include <glm/vec3.hpp>

namespace engine {
class PolygonCollider2D;
class Rigidbody2D;
struct Sprite;
}  // namespace engine

namespace Corvane {

class Rigidbody2DExtensions {
 public:
  /// Below this distance the body counts as at the explosion and gets no push.
  static constexpr float kMinDistance = 0.00001f;

  /// One continuous force away from `explosionPosition` (3D distance, x and y of the
  /// direction), scaled by 1 - distance / radius and none at or beyond the radius.
  static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, glm::vec3 explosionPosition,
                                float explosionRadius);
  /// The same, then an upward force of (1 - upliftModifier / radius) × explosionForce,
  /// whatever the distance.
  static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, glm::vec3 explosionPosition,
                                float explosionRadius, float upliftModifier);
};

class PolygonCollider2DExtensions {
 public:
  /// One collider path per physics shape of the sprite, path i the points of shape i.
  static void UpdatePhysicsShape(engine::PolygonCollider2D& collider, const engine::Sprite& sprite);
};

}  // namespace Corvane
