/*
 * Builds the nails with their dirt and lets a moving trigger loosen the pieces.
 * CharacterController::SetNails has each NailController spawn its model and, for the chosen
 * fingers, a DirtController beneath it. As the trigger sweeps, DirtTrigger passes its contacts on,
 * and the controller makes its own pieces dynamic. A piece that then hits a holder is parented to
 * it and turned kinematic again after a short wait.
 */
#include "minigames/FingernailScrape/Nails.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Corvane::MiniGames::FingernailScrape {

engine::Rigidbody* DirtPiece::Body() {
  if (!body_) {
    // The lookup is repeated on later calls while no body has been found, so callers must expect
    // null.
    if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) body_ = engine::Ref<engine::Rigidbody>(*body);
  }
  return body_.Get();
}

void DirtPiece::OpenRigidBody() {
  if (engine::Rigidbody* body = Body()) body->SetKinematic(false);
}

engine::Routine DirtPiece::CloseRigidBodyAsync() {
  co_await engine::routine::Seconds(kCloseSeconds);
  if (engine::Rigidbody* body = Body()) body->SetKinematic(true);
}

void DirtPiece::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.collider ? &collision.collider->gameObject() : nullptr;
  if (!other || !other->CompareTag(kDirtHolderTag)) return;
  transform().SetParent(&other->transform(), true);
  // The piece is parented at once but stays dynamic for another 0.15 seconds before it is fixed in
  // place.
  StartRoutine(CloseRigidBodyAsync());
}

void DirtController::StartTrigger() {
  if (engine::SphereCollider* sphere = trigger.Get()) sphere->SetEnabled(true);
}

void DirtController::MoveTrigger(float value) {
  if (engine::SphereCollider* sphere = trigger.Get()) {
    // Position 0 puts the trigger at local x -0.06, 0.5 at -0.052 and 1 at -0.044.
    sphere->transform().SetLocalPosition({value * kSweepLength + kSweepStart, 0.0f, 0.0f});
  }
}

void DirtController::OnTriggerEnter(engine::Collider& other) {
  DirtPiece* piece = other.gameObject().GetComponent<DirtPiece>();
  if (!piece) return;
  // Only this dirt's pieces: dirt object, group, piece.
  engine::Transform* group = piece->transform().parent();
  // A caught piece has the holder as its parent, so the sweep no longer frees it unless that
  // holder itself hangs under this dirt.
  if (!group || group->parent() != &transform()) return;
  piece->OpenRigidBody();
}

void DirtTrigger::OnTriggerEnter(engine::Collider& other) {
  if (DirtController* d = dirt.Get()) d->OnTriggerEnter(other);
}

void NailController::SetNail() {
  engine::GameObject* nail = engine::Object::Instantiate(test, holder.Get());
  if (!nail) return;
  spawnedNail = engine::Ref<engine::GameObject>(*nail);
  path = engine::Ref<engine::Spline>(nail->GetComponent<engine::Spline>());
}

void NailController::SetDirt() {
  // Without a spawned nail no dirt is made and the reference becomes null, so SetNail has to run
  // first.
  engine::GameObject* nail = spawnedNail.Get();
  engine::GameObject* object = nail ? engine::Object::Instantiate(dirtController, &nail->transform()) : nullptr;
  dirt = engine::Ref<DirtController>(object ? object->GetComponent<DirtController>() : nullptr);
}

void CharacterController::SetNails(const std::vector<Finger>& selectedFingers) {
  for (const auto& ref : nailControllers) {
    if (NailController* nail = ref.Get()) nail->SetNail();
  }
  for (const auto& ref : nailControllers) {
    NailController* nail = ref.Get();
    if (nail && std::find(selectedFingers.begin(), selectedFingers.end(), nail->finger) != selectedFingers.end()) {
      nail->SetDirt();
    }
  }
}

NailController* CharacterController::GetNail(Finger finger) const {
  for (const auto& ref : nailControllers) {
    if (NailController* nail = ref.Get(); nail && nail->finger == finger) return nail;
  }
  return nullptr;
}

void CharacterController::GetNailControllers() {
  // Cleared first so that a second call does not list the same nails twice.
  nailControllers.clear();
  for (NailController* nail : gameObject().GetComponentsInChildren<NailController>(true)) {
    nailControllers.emplace_back(*nail);
  }
}

}  // namespace Corvane::MiniGames::FingernailScrape
