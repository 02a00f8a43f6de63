#pragma once
// The incinerator a launched coffin lands in: its light flickers around its base intensity in the
// flame's colours; a burn boosts the light tenfold and the fire to its flare settings, both
// decaying; the last coffin's burn closes its lids.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Gradient.h"

namespace Corvane::MiniGames::Crematorium {

class CombustibleCoffin;

class IncineratorLid : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(IncineratorLid, lidTransform, target)
  static constexpr float kCloseSeconds = 1.0f;

  engine::Ref<engine::Transform> lidTransform;
  /// Local Euler angles of the shut lid.
  glm::vec3 target{0.0f};

  /// Turns the lid shut over a second, `delay` seconds from now.
  void CloseLid(float delay);
};

class Incinerator : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Incinerator, cinder, furnaceLights, fireEmission, fireNoise, fireGravity, furnaceIntensityVariation,
                  flameColor, lids)
  /// The light's boost at a burn, and the level its decay heads for (just under 1, so it ends).
  static constexpr float kBurnBoost = 10.0f;
  static constexpr float kBoostFloor = 0.99f;
  static constexpr float kBoostDecayShare = 0.02f;
  /// The share of the way to its goal the light's intensity moves each frame.
  static constexpr float kFollowShare = 0.2f;
  /// A flare's strength each frame is this share of the last; below kFlareEnd it stops.
  static constexpr float kFlareDecay = 0.98f;
  static constexpr float kFlareEnd = 0.001f;
  /// Seconds from the last burn to the lids' closing.
  static constexpr float kLidDelay = 1.0f;

  engine::Ref<engine::ParticleSystem> cinder;
  engine::Ref<engine::Light> furnaceLights;
  /// At rest (x) and at a flare (y).
  glm::vec2 fireEmission{30.0f, 200.0f};
  glm::vec2 fireNoise{0.0f, 4.0f};
  glm::vec2 fireGravity{-1.0f, -3.0f};
  float furnaceIntensityVariation = 0.4f;
  engine::Gradient flameColor;
  std::vector<engine::Ref<IncineratorLid>> lids;

  float FurnaceBaseIntensity() const { return furnaceBaseIntensity; }
  float FurnaceIntensity() const { return furnaceIntensity; }
  float ParticleEffectTime() const { return particleEffectTime; }
  /// One step of the flicker: the smoothed intensity moved towards a randomly dimmed goal, kept.
  float ResponsiveFlameIntensity();

  /// Sets a landed coffin burning; its burn flares the fire.
  void BurnCoffin(CombustibleCoffin& coffin);
  void CombustionFX();

 protected:
  void Awake() override;
  void Update() override;

 private:
  float furnaceBaseIntensity = 1.0f;
  float furnaceIntensity = 1.0f;
  float responsiveFlameIntensity = 0.0f;
  float particleEffectTime = 0.0f;
};

}  // namespace Corvane::MiniGames::Crematorium
