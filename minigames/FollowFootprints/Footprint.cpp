/*
 * Fades a footprint in two stages: Reveal raises targetAlpha, and Update lowers it over time while
 * alpha, the opacity drawn, trails behind.
 */
#include "minigames/FollowFootprints/Footprint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace Corvane::MiniGames::FollowFootprints {

namespace {
int BaseColorId() {
  static const int id = engine::Shader::PropertyToID(Footprint::kBaseColor);
  return id;
}
}  // namespace

void Footprint::Reveal(glm::vec3 walkerPosition, float maxDistanceSqrd) {
  (void)walkerPosition;
  (void)maxDistanceSqrd;
  targetAlpha = kRevealAlpha;
}

void Footprint::Update() {
  const float dt = engine::Time::deltaTime();
  // A reveal's 1.5 is cut to 1 here, and from 1 the target reaches 0 in half a second.
  if (targetAlpha > 0.0f) targetAlpha = std::clamp(targetAlpha - kFadePerSecond * dt, 0.0f, 1.0f);
  const float before = alpha;
  alpha += (std::clamp(targetAlpha, 0.0f, 1.0f) - alpha) * kFollow;
  // Easing alone would never quite reach 0; once it does, the material is left alone.
  if (alpha < kSnap) alpha = 0.0f;
  if (alpha == before) return;
  if (engine::Renderer* r = footprintRenderer.Get()) {
    if (engine::Material* m = r->material()) m->SetColor(BaseColorId(), {1.0f, 1.0f, 1.0f, alpha});
  }
}

}  // namespace Corvane::MiniGames::FollowFootprints
