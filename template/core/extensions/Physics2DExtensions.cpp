/*
 * Pushes 2D bodies away from an explosion and copies a sprite's physics outlines into a collider.
 * The overload with uplift runs the plain one first and then adds a second, separate force, so a
 * body can receive two pushes from one call.
 */
#include "template/core/extensions/Physics2DExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Image.h"

namespace Corvane {

void Rigidbody2DExtensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              glm::vec3 explosionPosition, float explosionRadius) {
  const glm::vec3 away = body.position() - explosionPosition;
  const float distance = glm::length(away);
  // Dividing by a distance near zero would give a useless or NaN direction. At distance 2, radius
  // 8 and force 100, the weight is 0.75 and the push 75.
  const glm::vec3 direction = distance > kMinDistance ? away / distance : glm::vec3(0.0f);
  const float weight = 1.0f - distance / explosionRadius;
  // Written so a radius of 0 (a NaN weight at the explosion itself) pushes nothing too.
  const float force = weight > 0.0f ? weight * explosionForce : 0.0f;
  body.AddForce(glm::vec2(direction.x, direction.y) * force, engine::ForceMode2D::Force);
}

void Rigidbody2DExtensions::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                              glm::vec3 explosionPosition, float explosionRadius,
                                              float upliftModifier) {
  AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
  // A larger modifier lifts less: with radius 4 and force 100, a modifier of 1 gives 75, 4 gives
  // 0, and beyond that the force points down.
  const float uplift = (1.0f - upliftModifier / explosionRadius) * explosionForce;
  // A radius of 0 leaves no finite uplift; a non-finite force would spoil the body for good.
  if (std::isfinite(uplift)) body.AddForce(glm::vec2(0.0f, uplift), engine::ForceMode2D::Force);
}

void PolygonCollider2DExtensions::UpdatePhysicsShape(engine::PolygonCollider2D& collider, const engine::Sprite& sprite) {
  // The count goes first because the loop runs to the collider's own path count.
  collider.SetPathCount(sprite.GetPhysicsShapeCount());
  for (int i = 0; i < collider.pathCount(); ++i) collider.SetPath(i, sprite.physicsShapes[static_cast<std::size_t>(i)]);
}

}  // namespace Corvane
