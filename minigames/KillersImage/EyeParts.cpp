/*
 * Animates the eye's parts frame by frame: mirrors blend between two colours, floaters follow a
 * sine and the gauge eases to its target angle. A mirror draws its highlight before lowering it,
 * so a hit made earlier in the frame shows at full strength once.
 */
#include "minigames/KillersImage/EyeParts.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

namespace Corvane::MiniGames::KillersImage {

namespace {
int AlbedoId() {
  static const int id = engine::Shader::PropertyToID(ReflectiveSurface::kAlbedoColor);
  return id;
}

engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ReflectiveSurface::LateUpdate() {
  if (engine::Renderer* drawn = renderer.Get()) {
    if (engine::Material* material = drawn->material()) {
      material->SetColor(AlbedoId(), Lerp(normalColor, highlightColor, std::clamp(highlightRatio, 0.0f, 1.0f)));
    }
  }
  // From 1 the highlight is gone after 0.25 seconds; OnHit assigns rather than adds, so going
  // below 0 does not weaken the next hit.
  highlightRatio -= kFadeSpeed * engine::Time::deltaTime();
}

void Floater::Awake() {
  // The phase comes from the shared generator, so a seeded run sways the same way.
  t = engine::Random::value() * glm::pi<float>();
  // Keeps the phase below pi should the generator return exactly 1.
  if (t >= glm::pi<float>()) t = 0.0f;
  if (engine::Transform* mesh = meshTransform.Get()) start = mesh->position();
}

void Floater::Update() {
  if (engine::Transform* mesh = meshTransform.Get()) mesh->SetPosition({start.x + std::sin(t) * range, start.y, start.z});
  t += engine::Time::deltaTime();
}

void UILaser::Update() {
  // With an ease of 0.2 and a target of 10, successive frames give 2, 3.6 and 4.88.
  zRot += (zTarget - zRot) * std::clamp(ease, 0.0f, 1.0f);
  transform().SetLocalEulerAngles({0.0f, 0.0f, zRot});
}

}  // namespace Corvane::MiniGames::KillersImage
