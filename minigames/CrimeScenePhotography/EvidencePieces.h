#pragma once
// What shows a piece of evidence as done: its numbered marker beside it in the scene, and its
// icon in the screen's list.
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class EvidenceMarker : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(EvidenceMarker, spawnParticles, markerText)

  /// Seconds of the marker's pop.
  static constexpr float kSpawnSeconds = 0.3f;

  engine::Ref<engine::ParticleSystem> spawnParticles;
  /// The number, in world space.
  engine::Ref<engine::Text> markerText;

  void SetText(const std::string& text);
  /// Pops up from nothing to its x scale on every axis, its particles playing.
  void Spawn();
};

class TargetIcon : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TargetIcon, image, tick, highlightColor)

  /// The punch of a highlight: added scale on each axis, and seconds.
  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.3f;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> tick;
  engine::Color highlightColor{0.0f, 1.0f, 0.0f, 1.0f};

  /// Ticks the icon, tints it and punches its scale.
  void Highlight();

 protected:
  void Start() override;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
