/*
 * Turns the chalk's movement into a share of the outline by removing the listed colliders that
 * camera rays pass through. Start fixes the count that Ratio divides by, so CreateColliders must
 * fill the list before it for its boxes to count. CheckForCollider sweeps from the last checked
 * point to the chalk, then writes the ratio to the handler.
 */
#include "minigames/ChalkOutline/OutlineColliders.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"

namespace Corvane::MiniGames::ChalkOutline {

void OutlineColliders::Start() { initialColliderCount = static_cast<int>(colliders.size()); }

float OutlineColliders::Ratio() const {
  // A ring without colliders has nothing to measure.
  if (initialColliderCount <= 0) return 0.0f;
  const int remaining = static_cast<int>(colliders.size());
  // With 24 colliders at the start and 18 left this gives 6 / 24 = 0.25.
  return static_cast<float>(initialColliderCount - remaining) / static_cast<float>(initialColliderCount);
}

void OutlineColliders::CreateColliders() {
  for (const auto& ref : colliders) {
    if (engine::Collider* c = ref.Get()) engine::Object::DestroyImmediate(c->gameObject());
  }
  colliders.clear();
  for (int i = 0; i < colliderCount; ++i) {
    // With 24 pieces the step is 15 degrees, so piece 6 stands at 90 degrees, at x = radius and z
    // = 0.
    const float degrees = 360.0f / static_cast<float>(colliderCount) * static_cast<float>(i);
    const float radians = glm::radians(degrees);
    auto& piece = engine::GameObject::CreateChild("OutlineCollider" + std::to_string(i), gameObject());
    piece.transform().SetLocalPosition({std::sin(radians) * radius, 0.0f, std::cos(radians) * radius});
    piece.transform().SetLocalEulerAngles({0.0f, degrees, 0.0f});
    auto& box = piece.AddComponent<engine::BoxCollider>();
    box.size = colliderSize;
    colliders.emplace_back(box);
  }
}

void OutlineColliders::ShootRay(const glm::vec3& position) {
  // Stored before the camera test, so the next sweep starts here even when no ray was cast.
  previousCheckedPosition = position;
  engine::Camera* view = camera.Get();
  if (!view) return;
  const glm::vec3 origin = view->transform().position();
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, position - origin)) {
    std::erase_if(colliders, [&hit](const engine::Ref<engine::Collider>& c) { return c.Get() == hit.collider; });
  }
}

void OutlineColliders::CheckForCollider() {
  engine::Transform* tip = chalk.Get();
  if (!tip) return;
  const glm::vec3 target = tip->position();
  // The first check has no earlier point to sweep from, so it casts at the chalk alone.
  if (!firstInputSet) {
    firstInputSet = true;
  } else if (accuracy > 0.0f) {
    // No steps without a positive step length: it would never arrive.
    const glm::vec3 from = previousCheckedPosition;
    const float distance = glm::distance(from, target);
    const glm::vec3 direction = distance > 0.0f ? (target - from) / distance : glm::vec3(0.0f);
    // A distance of 0.12 with accuracy 0.05 casts at 0.05 and 0.10; the target gets its own cast
    // below.
    for (float travelled = accuracy; travelled < distance; travelled += accuracy) ShootRay(from + direction * travelled);
  }
  ShootRay(target);
  if (ChalkOutlineMiniGameHandler* owner = handler.Get()) owner->CurrentRatio = Ratio();
}

}  // namespace Corvane::MiniGames::ChalkOutline
