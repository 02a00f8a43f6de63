/*
 * Wires the ring's events to what they drive: each progress step sets the picture's reveal, and
 * completion raises the target's hit. The beam's side only starts and stops the ring through
 * LaserTarget.
 */
#include "minigames/KillersImage/EyeTarget.h"

namespace Corvane::MiniGames::KillersImage {

namespace {
int RevealId() {
  static const int id = engine::Shader::PropertyToID(KillersImage::kRevealProperty);
  return id;
}
}  // namespace

void LaserTarget::Awake() {
  if (EyeTargetProgress* ring = progress.Get()) complete_ = engine::Connect(ring->OnProgressComplete, [this] { RevealImage(); });
}

void LaserTarget::StartDetection() {
  if (EyeTargetProgress* ring = progress.Get()) ring->StartProgress();
}

void LaserTarget::StopDetection() {
  if (EyeTargetProgress* ring = progress.Get()) ring->StopProgress();
}

void LaserTarget::RevealImage() {
  // The flag is set before the event is raised, so a listener that leads back here cannot raise it
  // twice.
  if (revealedOnce) return;
  revealedOnce = true;
  OnHit();
}

void KillersImage::Awake() {
  // The material has to be fetched first, because SetReveal does nothing without one.
  if (engine::Image* picture = image.Get()) imageMaterial = picture->material;
  SetReveal(0.0f);
  if (EyeTargetProgress* ring = progress.Get()) step_ = engine::Connect(ring->OnProgressStep, [this](float v) { SetReveal(v); });
}

void KillersImage::SetReveal(float value) {
  if (imageMaterial) imageMaterial->SetFloat(RevealId(), value);
}

float KillersImage::Reveal() const { return imageMaterial ? imageMaterial->GetFloat(RevealId()) : 0.0f; }

}  // namespace Corvane::MiniGames::KillersImage
