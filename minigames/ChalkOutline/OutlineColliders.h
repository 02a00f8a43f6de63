#pragma once
// Measures the outline by colliders instead of the path: a ring of boxes around the body, each
// removed when a ray from the camera through the chalk (or a point on its way since the last
// check) passes through it; the handler's ratio is then the share removed. The level's own
// progress comes from the path, so a scene uses this only where it wants the ring.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"

namespace Corvane::MiniGames::ChalkOutline {

class OutlineColliders : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(OutlineColliders, handler, camera, chalk, colliderCount, radius, colliderSize, colliders, accuracy)

  engine::Ref<ChalkOutlineMiniGameHandler> handler;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> chalk;
  int colliderCount = 24;
  float radius = 1.0f;
  glm::vec3 colliderSize{0.2f, 0.2f, 0.05f};
  std::vector<engine::Ref<engine::Collider>> colliders;
  /// Metres between two casts on the way from the last checked point to the chalk.
  float accuracy = 0.05f;

  /// Authoring: replaces the listed colliders by colliderCount boxes on a horizontal circle of
  /// `radius` around this object, 360 / colliderCount degrees apart, each facing outward.
  void CreateColliders();
  /// Casts at the chalk (and on the way there since the last check), then sets the handler's
  /// ratio to the share of colliders removed.
  void CheckForCollider();
  void ResetFirstInput() { firstInputSet = false; }

  int InitialColliderCount() const { return initialColliderCount; }
  /// The colliders still listed over those listed at the start; 0 for a ring of none.
  float Ratio() const;

 protected:
  void Start() override;

 private:
  void ShootRay(const glm::vec3& position);

  glm::vec3 previousCheckedPosition{0.0f};
  bool firstInputSet = false;
  int initialColliderCount = 0;
};

}  // namespace Corvane::MiniGames::ChalkOutline
