/*
 * Plays the short scale animations, the tint and the tick that show a piece as found, passing over
 * whatever part is not set.
 */
#include "minigames/CrimeScenePhotography/EvidencePieces.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

void EvidenceMarker::SetText(const std::string& text) {
  if (engine::Text* label = markerText.Get()) label->text = text;
}

void EvidenceMarker::Spawn() {
  engine::Transform& t = transform();
  // Read before the scale is zeroed, as it is the size the pop must end at: a marker scaled (2, 1,
  // 1) ends at 2 on every axis.
  const float size = t.localScale().x;
  t.SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(t, glm::vec3(size), kSpawnSeconds).SetEase(engine::Ease::OutBack);
  if (engine::ParticleSystem* particles = spawnParticles.Get()) particles->Play();
}

void TargetIcon::Start() {
  if (engine::GameObject* mark = tick.Get()) mark->SetActive(false);
}

void TargetIcon::Highlight() {
  if (engine::GameObject* mark = tick.Get()) mark->SetActive(true);
  if (engine::Image* icon = image.Get()) icon->color = highlightColor;
  // No vibration, no elasticity: one push out and back.
  engine::Tweens::PunchScale(transform(), glm::vec3(kPunch), kPunchSeconds, 0, 0.0f);
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
