#pragma once
// A footprint on the floor: lit while the detective's fan is on it, fading out once it leaves.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::FollowFootprints {

class Footprint : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Footprint, footprintRenderer)

  /// What a ray of the fan sets the target opacity to (the fade clamps it to 1).
  static constexpr float kRevealAlpha = 1.5f;
  /// Target opacity lost per second.
  static constexpr float kFadePerSecond = 2.0f;
  /// Share of the way the shown opacity moves towards the target each frame.
  static constexpr float kFollow = 0.02f;
  static constexpr float kSnap = 0.001f;
  static constexpr const char* kBaseColor = "_BaseColor";

  engine::Ref<engine::Renderer> footprintRenderer;

  /// The arguments are not used: every ray that reaches a footprint lights it alike.
  void Reveal(glm::vec3 walkerPosition, float maxDistanceSqrd);

  float TargetAlpha() const { return targetAlpha; }
  float Alpha() const { return alpha; }

 protected:
  void Update() override;

 private:
  float targetAlpha = 0.0f;
  float alpha = 0.0f;
};

/// Marks the object that holds the footprints; it does nothing.
class FootprintGenerator : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(FootprintGenerator)
};

}  // namespace Corvane::MiniGames::FollowFootprints
