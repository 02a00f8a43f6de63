/*
 * Takes a piece of evidence from a full ring to its photo. Start hides the marker and hooks the
 * ring's completion to GetDetected, which numbers the piece and starts Photograph. After a wait,
 * that retires the piece, raises OnDetection and starts ShootPhoto, which renders the camera and
 * hands its texture to the card.
 */
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

void CrimeSceneTarget::Start() {
  if (EvidenceMarker* shown = marker.Get()) shown->gameObject().SetActive(false);
  if (CrimeSceneTargetProgress* ring = progress.Get()) {
    completed_ = engine::Connect(ring->OnProgressComplete, [this] { GetDetected(); });
  }
}

void CrimeSceneTarget::GetDetected() {
  if (detectionBegan) return;
  // Set before anything else, so a second call neither takes another number nor starts a second
  // photo.
  detectionBegan = true;
  if (EvidenceMarker* shown = marker.Get()) {
    shown->gameObject().SetActive(true);
    // The number is taken only here, so a piece without a marker uses none up.
    shown->SetText(std::to_string(CrimeScenePhotographyMiniGameHandler::GetAndIncrementMarkerNumber()));
    shown->Spawn();
  }
  StartRoutine(Photograph());
}

engine::Routine CrimeSceneTarget::Photograph() {
  co_await engine::routine::Seconds(destructionTime);
  // Without its body the piece stops being Available(), which ends the sphere's lock on it.
  if (engine::Rigidbody* body = rb.Get()) engine::Object::Destroy(body);
  if (engine::Collider* shape = collider.Get()) engine::Object::Destroy(shape);
  if (TargetIcon* listed = icon.Get()) listed->Highlight();
  OnDetection(*this);
  StartRoutine(ShootPhoto());
}

engine::Routine CrimeSceneTarget::ShootPhoto() {
  // The handler hands every listed target its card; only a target outside the list searches.
  Polaroid* card = polaroid.Get();
  if (!card) card = engine::Object::FindFirstObjectByType<Polaroid>();
  engine::Camera* camera = renderCam.Get();
  if (card && camera) {
    camera->Render();
    card->Appear(camera->targetTexture);
  }
  co_return;
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
