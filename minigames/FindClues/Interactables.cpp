/*
 * Holds the reactions of furniture to touches and knocks. One kind bends blend shapes in a chain,
 * one plays its child animations in turn, one swaps a whole model for a broken one, and one is
 * pulled along by a joint. InputHandler finds them by role and calls OnSelect, OnDrag and
 * OnDeselect; the last two kinds also answer hard collisions, once each, through isCollisionEnter.
 */
#include "minigames/FindClues/Interactables.h"

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Layers.h"
#include "engine/tween/Tweens.h"
#include "template/core/extensions/CameraExtensions.h"

namespace Corvane::MiniGames::FindClues {

// --- ShapeKeyBasedSelectable --------------------------------------------------------------

void ShapeKeyBasedSelectable::OnEnable() {
  InteractableBehaviour::OnEnable();
  --totalShapeIndex;
}

engine::SkinnedMeshRenderer* ShapeKeyBasedSelectable::Mesh() {
  if (!mesh_) mesh_ = engine::Ref<engine::SkinnedMeshRenderer>(GetComponent<engine::SkinnedMeshRenderer>());
  return mesh_.Get();
}

// A tap during the movement turns it round: index is left alone, so the shape now bending goes
// back from its present weight, and the chain continues in the new direction.
void ShapeKeyBasedSelectable::OnSelect(const engine::RaycastHit& hit) {
  (void)hit;
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  isSelected = !isSelected;
  BendShapes(isSelected);
}

// Bends the shape at index, then hands over to Recycle for the next one. The colliders switch
// before the tween starts, so the one for the new direction already takes taps while the shapes
// still move.
void ShapeKeyBasedSelectable::BendShapes(bool forward) {
  engine::Collider* enable = forward ? closeCollider.Get() : openCollider.Get();
  engine::Collider* disable = forward ? openCollider.Get() : closeCollider.Get();
  if (enable) enable->SetEnabled(true);
  if (disable) disable->SetEnabled(false);
  const float end = forward ? kOpenWeight : 0.0f;
  const engine::TweenId id(gameObject());
  // Without this, a tween still running the other way would go on writing weights to the same
  // mesh.
  engine::Tweens::Kill(id);
  engine::SkinnedMeshRenderer* mesh = Mesh();
  if (!mesh) return;
  engine::Ref<ShapeKeyBasedSelectable> self(*this);
  // Copied by value, so the tween keeps to its own shape whatever happens to index later.
  const int shape = index;
  engine::Tweens::To(std::function<float()>([self, shape] {
                       ShapeKeyBasedSelectable* me = self.Get();
                       engine::SkinnedMeshRenderer* m = me ? me->Mesh() : nullptr;
                       return m ? m->GetBlendShapeWeight(shape) : 0.0f;
                     }),
                     std::function<void(float)>([self, shape](float weight) {
                       ShapeKeyBasedSelectable* me = self.Get();
                       if (engine::SkinnedMeshRenderer* m = me ? me->Mesh() : nullptr) m->SetBlendShapeWeight(shape, weight);
                     }),
                     end, durationPerOne)
      .SetEase(ease)
      .SetId(id)
      .SetLink(self)
      .OnComplete([self, forward] {
        if (ShapeKeyBasedSelectable* me = self.Get()) me->Recycle(forward);
      });
}

// Steps to the neighbouring shape and stops past either end. With totalShapeIndex at 2, opening
// bends 0, 1 and 2; index then becomes 3, is set back to 2 and the chain ends. Closing starts from
// that 2 and runs down to 0 in the same way.
void ShapeKeyBasedSelectable::Recycle(bool forward) {
  index += forward ? 1 : -1;
  if (index < 0) {
    index = 0;
    return;
  }
  if (index > totalShapeIndex) {
    index = totalShapeIndex;
    return;
  }
  BendShapes(forward);
}

// --- TweenBasedSelectable -----------------------------------------------------------------

void TweenBasedSelectable::SetTweenAnimations() {
  tweenAnimations.clear();
  for (engine::TweenAnimation* a : gameObject().GetComponentsInChildren<engine::TweenAnimation>(true)) {
    tweenAnimations.emplace_back(*a);
  }
}

void TweenBasedSelectable::OnSelect(const engine::RaycastHit& hit) {
  (void)hit;
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  PlayTweenByOrder();
}

// Each tap plays the next animation: with three of them the order is 0, 1, 2, 0. The empty check
// also protects the modulo from a zero size.
void TweenBasedSelectable::PlayTweenByOrder() {
  if (tweenAnimations.empty()) return;
  const auto at = [this](int i) { return tweenAnimations[static_cast<std::size_t>(i)].Get(); };
  if (loopIndex > 0) {
    if (engine::TweenAnimation* previous = at(loopIndex - 1)) previous->Kill();
  }
  if (engine::TweenAnimation* current = at(loopIndex)) {
    // Killed first so that Play does not run on top of an earlier, unfinished play.
    current->Kill();
    current->Play();
  }
  loopIndex = (loopIndex + 1) % static_cast<int>(tweenAnimations.size());
}

// --- Breakable ----------------------------------------------------------------------------

void Breakable::Burst(glm::vec3 at) {
  if (particle.empty()) return;
  if (engine::GameObject* burst = engine::Instantiate(particle)) {
    burst->transform().SetPosition(at);
    burst->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void Breakable::OnSelect(const engine::RaycastHit& hit) {
  engine::Haptics::PlayPreset(engine::HapticPreset::Warning);
  Burst(hit.point);
  // Break comes before Explode so that the broken model is already active when the sphere looks
  // for bodies to push.
  Break();
  if (willExplode) Explode(hit);
}

void Breakable::Break() {
  if (engine::GameObject* normal = normalModel.Get()) normal->SetActive(false);
  if (engine::GameObject* broken = brokenModel.Get()) broken->SetActive(true);
  // With its own collider off, the item no longer takes rays or contacts through it.
  if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

void Breakable::Explode(const engine::RaycastHit& hit) {
  // kExplosionReach picks the colliders to look at, while explosionRadius goes into the force
  // itself. Colliders without a body are passed over.
  for (engine::Collider* near : engine::Physics::OverlapSphere(hit.point, kExplosionReach)) {
    engine::Rigidbody* body = near->attachedRigidbody();
    if (!body) continue;
    body->AddExplosionForce(explosionForce, hit.point, explosionRadius, upwardsModifier, engine::ForceMode::Impulse);
  }
}

void Breakable::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.impulse) <= kBreakImpulse || isCollisionEnter) return;
  // A collision may carry no contact points; the burst then appears at the item's own position.
  const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  Burst(at);
  Break();
  isCollisionEnter = true;
}

// --- PhysicsDraggable ---------------------------------------------------------------------

engine::Rigidbody* PhysicsDraggable::Body() {
  if (!body_) body_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  return body_.Get();
}

void PhysicsDraggable::OnEnable() {
  InteractableBehaviour::OnEnable();
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  // Kinematic until it is picked up or hit hard enough, so gravity does not move it from its
  // authored place.
  if (engine::Rigidbody* body = Body()) body->SetKinematic(true);
}

void PhysicsDraggable::OnSelect(const engine::RaycastHit& hit) {
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  engine::Rigidbody* body = Body();
  if (!body) return;
  // The depth of the touched point is kept for the whole drag, so OnDrag can map a flat screen
  // position back into the world.
  if (engine::Camera* camera = cam.Get()) dragDepth = CameraExtensions::CameraToPointDepth(*camera, hit.point);
  jointTrans = engine::Ref<engine::Transform>(AttachJoint(*body, hit.point));
  // Released only once the joint holds it, so the body never moves freely before the anchor has
  // it.
  body->SetKinematic(false);
  time = 0.0f;
}

// The anchor is kinematic and moves only when OnDrag places it; the joint's drives pull the body
// after it with spring and damping. It is a separate object, so OnDeselect has to destroy it.
engine::Transform* PhysicsDraggable::AttachJoint(engine::Rigidbody& body, glm::vec3 point) {
  engine::GameObject& attachment = engine::GameObject::Create(kAttachmentName);
  attachment.SetLayer(engine::LayerMask::NameToLayer(kAttachmentLayer));
  attachment.transform().SetPosition(point + glm::vec3(0.0f, kAttachmentRaise, 0.0f));
  engine::Rigidbody& anchor = attachment.AddComponent<engine::Rigidbody>();
  anchor.SetKinematic(true);
  const engine::JointDrive drive{force, damping, kMaximumForce};
  attachment.AddComponent<engine::ConfigurableJoint>([&](engine::ConfigurableJoint& joint) {
    joint.connectedBody = engine::Ref<engine::Rigidbody>(body);
    joint.configuredInWorldSpace = true;
    joint.xDrive = drive;
    joint.yDrive = drive;
    joint.zDrive = drive;
    joint.slerpDrive = drive;
    joint.rotationDriveMode = engine::RotationDriveMode::Slerp;
  });
  return &attachment.transform();
}

void PhysicsDraggable::OnDrag(glm::vec2 screenPosition) {
  engine::Transform* attachment = jointTrans.Get();
  engine::Camera* camera = cam.Get();
  if (!attachment || !camera) return;
  time += engine::Time::deltaTime() * kOffsetFadeRate;
  const glm::vec3 target = CameraExtensions::ScreenToWorldPlanePoint(*camera, dragDepth, screenPosition);
  // The offset fades in from zero, so the item does not jump on the first drag: at time 0.5 half
  // of it is added, and from 1 on all of it.
  attachment->SetPosition(target + offset * std::clamp(time, 0.0f, 1.0f));
}

// Removing the anchor takes the joint with it. The body stays non-kinematic, so from here on
// physics alone moves it.
void PhysicsDraggable::OnDeselect() {
  if (engine::Transform* attachment = jointTrans.Get()) engine::Destroy(attachment->gameObject());
  jointTrans = nullptr;
}

// A knock above kWakeImpulse frees an item nobody has picked up; weaker ones leave it in place.
void PhysicsDraggable::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.impulse) <= kWakeImpulse || isCollisionEnter) return;
  if (engine::Rigidbody* body = Body()) body->SetKinematic(false);
  isCollisionEnter = true;
}

}  // namespace Corvane::MiniGames::FindClues
