#pragma once
// The furniture of a search room. Each kind reacts to the touch router's roles: a tap opens,
// closes, plays or breaks it; a draggable item hangs on a spring under the finger.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/FindClues/Roles.h"

namespace engine {
class Camera;
}

namespace Corvane::MiniGames::FindClues {

class InteractableBehaviour : public engine::Behaviour {
 public:
  virtual void CloseTutorial() {}
};

/// Opens by bending its blend shapes to 90 one after another, and closes by unbending them back
/// down to the first.
class ShapeKeyBasedSelectable : public InteractableBehaviour, public ISelectable {
 public:
  ENGINE_AUTHORED(ShapeKeyBasedSelectable, totalShapeIndex, durationPerOne, ease, closeCollider, openCollider)

  static constexpr float kOpenWeight = 90.0f;

  /// Authored as the number of shapes to drive; the last index once enabled.
  int totalShapeIndex = 0;
  float durationPerOne = 0.2f;
  engine::Ease ease = engine::Ease::OutQuad;
  engine::Ref<engine::Collider> closeCollider;
  engine::Ref<engine::Collider> openCollider;

  int index = 0;
  bool isSelected = false;

  void OnSelect(const engine::RaycastHit& hit) override;
  void BendShapes(bool forward);

 protected:
  void OnEnable() override;

 private:
  void Recycle(bool forward);
  engine::SkinnedMeshRenderer* Mesh();
  engine::Ref<engine::SkinnedMeshRenderer> mesh_;
};

/// Plays its authored tween animations one after another, a tap each.
class TweenBasedSelectable : public InteractableBehaviour, public ISelectable {
 public:
  ENGINE_AUTHORED(TweenBasedSelectable, tweenAnimations)

  std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;
  int loopIndex = 0;

  void OnSelect(const engine::RaycastHit& hit) override;
  /// Authoring: every tween animation below the object.
  void SetTweenAnimations();

 private:
  void PlayTweenByOrder();
};

/// Swaps to its broken model when tapped or knocked hard enough, optionally pushing nearby
/// bodies away.
class Breakable : public InteractableBehaviour, public ISelectable, public engine::ICollisionHandler {
 public:
  ENGINE_AUTHORED(Breakable, normalModel, brokenModel, particle, willExplode, explosionForce, explosionRadius,
                  upwardsModifier)

  /// Bodies within this distance of the hit point are pushed.
  static constexpr float kExplosionReach = 0.5f;
  /// A knock breaks it above this impulse (N·s).
  static constexpr float kBreakImpulse = 1.1f;

  engine::Ref<engine::GameObject> normalModel;
  engine::Ref<engine::GameObject> brokenModel;
  /// Prefab of the particle burst.
  std::string particle;
  bool willExplode = false;
  float explosionForce = 3.0f;
  float explosionRadius = 0.3f;
  float upwardsModifier = 0.1f;
  bool isCollisionEnter = false;

  void OnSelect(const engine::RaycastHit& hit) override;
  void Break();
  void Explode(const engine::RaycastHit& hit);
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Burst(glm::vec3 at);
};

/// Picked up on a spring joint that follows the finger at the depth it was grabbed; dropped on
/// release.
class PhysicsDraggable : public InteractableBehaviour,
                         public ISelectable,
                         public IDraggable,
                         public IDeselectable,
                         public engine::ICollisionHandler {
 public:
  ENGINE_AUTHORED(PhysicsDraggable, force, damping, offset)

  static constexpr const char* kAttachmentName = "Attachment Point";
  static constexpr const char* kAttachmentLayer = "Corpse";
  /// The attachment sits this far above the grabbed point.
  static constexpr float kAttachmentRaise = 0.5f;
  static constexpr float kMaximumForce = 1000.0f;
  /// `offset` fades in over 1 / kOffsetFadeRate seconds of dragging.
  static constexpr float kOffsetFadeRate = 5.0f;
  static constexpr float kWakeImpulse = 1.1f;

  float force = 7500.0f;
  float damping = 450.0f;
  glm::vec3 offset{0.0f};

  engine::Ref<engine::Transform> jointTrans;
  engine::Ref<engine::Camera> cam;
  float dragDepth = 0.0f;
  float time = 0.0f;
  bool isCollisionEnter = false;

  void OnSelect(const engine::RaycastHit& hit) override;
  void OnDrag(glm::vec2 screenPosition) override;
  void OnDeselect() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  engine::Transform* AttachJoint(engine::Rigidbody& body, glm::vec3 point);

 protected:
  void OnEnable() override;

 private:
  engine::Rigidbody* Body();
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace Corvane::MiniGames::FindClues
