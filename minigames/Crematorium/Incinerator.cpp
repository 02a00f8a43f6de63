/*
 * Animates the furnace's light and fire each frame and reacts to burns. BurnCoffin subscribes to
 * the landed coffin, whose combustion calls CombustionFX; that raises furnaceIntensity and
 * particleEffectTime, which Update fades over the following frames. Awake must find the light's
 * intensity already set.
 */
#include "minigames/Crematorium/Incinerator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"
#include "minigames/Crematorium/CombustibleCoffin.h"

namespace Corvane::MiniGames::Crematorium {

void IncineratorLid::CloseLid(float delay) {
  InvokeDelayed(
      [this] {
        if (engine::Transform* lid = lidTransform.Get()) engine::Tweens::LocalRotate(*lid, target, kCloseSeconds);
      },
      delay);
}

void Incinerator::Awake() {
  if (const engine::Light* light = furnaceLights.Get()) furnaceBaseIntensity = light->intensity;
  responsiveFlameIntensity = furnaceBaseIntensity;
}

float Incinerator::ResponsiveFlameIntensity() {
  const float r = engine::Random::Range(0.0f, 1.0f);
  // With a base of 1 and a variation of 0.4 the goal lies between 0.6 and 1 at rest, and between 6
  // and 10 right after a burn.
  const float goal = furnaceBaseIntensity * furnaceIntensity * (1.0f - r * furnaceIntensityVariation);
  responsiveFlameIntensity += (goal - responsiveFlameIntensity) * kFollowShare;
  return responsiveFlameIntensity;
}

void Incinerator::Update() {
  const float intensity = ResponsiveFlameIntensity();
  const float hue = engine::Random::Range(0.0f, 1.0f);
  if (engine::Light* light = furnaceLights.Get()) {
    light->intensity = intensity;
    light->color = flameColor.Evaluate(hue);
  }
  // From 10 the boost drops to 9.82 and on towards 0.99; it passes 1 after about 337 frames, and
  // the test then ends it.
  if (furnaceIntensity > 1.0f) furnaceIntensity += (kBoostFloor - furnaceIntensity) * kBoostDecayShare;
  if (particleEffectTime > kFlareEnd) {
    const float k = std::clamp(particleEffectTime, 0.0f, 1.0f);
    if (engine::ParticleSystem* fire = cinder.Get()) {
      fire->emissionRateMultiplier = fireEmission.x + k * (fireEmission.y - fireEmission.x);
      fire->noiseStrength = fireNoise.x + k * (fireNoise.y - fireNoise.x);
      fire->gravityModifier = fireGravity.x + k * (fireGravity.y - fireGravity.x);
    }
    // From 1 this takes about 342 frames to fall below 0.001, after which the fire keeps its last,
    // near-rest settings.
    particleEffectTime *= kFlareDecay;
  }
}

void Incinerator::BurnCoffin(CombustibleCoffin& coffin) {
  coffin.BeginCombustion();
  // After the handler's count, which was added first.
  const engine::Ref<Incinerator> self(*this);
  coffin.OnCombustion += [self](CombustibleCoffin&) {
    if (Incinerator* incinerator = self.Get()) incinerator->CombustionFX();
  };
}

void Incinerator::CombustionFX() {
  if (engine::ParticleSystem* fire = cinder.Get()) fire->Play();
  furnaceIntensity = kBurnBoost;
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  particleEffectTime = 1.0f;
  // The burning coffin still exists; one left means it was the last.
  if (CombustibleCoffin::Existing() != 1) return;
  for (const auto& ref : lids) {
    if (IncineratorLid* lid = ref.Get()) lid->CloseLid(kLidDelay);
  }
}

}  // namespace Corvane::MiniGames::Crematorium
