#pragma once
// A hidden object the detective finds, a body or a hint: invisible until the detective walks
// near, found once it has stayed in the fan until its ring fills or the detective walks right up
// to it; then it lights up, rises (flying on to its collection point when it has one) and is
// removed.
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/FollowFootprints/DetectionProgress.h"

namespace Corvane::MiniGames::FollowFootprints {

class Walker;

class Target : public engine::Behaviour {
 public:
  enum class Type { Body = 0, Hint = 1 };

  ENGINE_AUTHORED(Target, type, progress, targetRenderer, elevateOnDetection, destroyOnDetection, visibilityCutoff,
                  highlight, collectionTarget, walker)

  static constexpr const char* kAlbedoColor = "_AlbedoColor";
  static constexpr const char* kBrightness = "_Brightness";
  static constexpr const char* kPostHighlight = "PostHighlight";
  /// Closer than this (squared metres) while walking finds it at once.
  static constexpr float kFoundAtOnceSqrd = 0.25f;
  /// The rise: scale and world height, seconds alone or before the flight to the collection point.
  static constexpr float kElevatedScale = 3.0f;
  static constexpr float kElevatedHeight = 4.0f;
  static constexpr float kRiseSeconds = 1.5f;
  static constexpr float kRiseBeforeCollectSeconds = 0.6f;
  static constexpr float kCollectSeconds = 0.4f;
  /// Seconds from the find to PostHighlight.
  static constexpr float kPostHighlightDelay = 1.5f;

  Type type = Type::Hint;
  engine::Ref<DetectionProgress> progress;
  engine::Ref<engine::Renderer> targetRenderer;
  bool elevateOnDetection = true;
  bool destroyOnDetection = true;
  /// Metres within which it shows while the detective walks.
  float visibilityCutoff = 2.0f;
  /// Brightness when found.
  float highlight = 3.0f;
  engine::Ref<engine::Transform> collectionTarget;
  /// The detective; the first in the scene when unset.
  engine::Ref<Walker> walker;

  engine::Event<Target&> OnDetection;

  Type TargetType() const { return type; }
  float SqrDistanceToDetective() const;
  bool DetectedOnce() const { return detectedOnce; }

  void StartDetection();
  void StopDetection();
  void GetDetected();
  void SetBrightness(float value);
  void PostHighlight();
  void UpdateAlpha();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetAlbedo(engine::Color color);

  bool detectedOnce = false;
  float visibilityCutoffSqrd = 0.0f;
  engine::ScopedConnection complete_;
  engine::ScopedConnection step_;
};

}  // namespace Corvane::MiniGames::FollowFootprints
