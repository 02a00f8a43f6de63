#pragma once
// The eye's other parts: mirrors that light up where the beam touches them and fade back,
// floating particles that sway and stop the beam, and the on-screen gauge that turns with the
// slide.
#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Color.h"

namespace Corvane::MiniGames::KillersImage {

class ReflectiveSurface : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ReflectiveSurface, renderer, highlightColor, normalColor)

  static constexpr const char* kAlbedoColor = "_AlbedoColor";
  /// A lit mirror's highlight falls by this much a second.
  static constexpr float kFadeSpeed = 4.0f;

  engine::Ref<engine::Renderer> renderer;
  engine::Color highlightColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color normalColor = engine::Color::White();

  void OnHit() { highlightRatio = 1.0f; }
  /// Below 0 once faded: it is clamped where it is used.
  float HighlightRatio() const { return highlightRatio; }

 protected:
  void LateUpdate() override;

 private:
  float highlightRatio = 0.0f;
};

class Floater : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Floater, meshTransform, range)

  engine::Ref<engine::Transform> meshTransform;
  /// How far it sways either side of where it started, along world x.
  float range = 0.08f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float t = 0.0f;
  glm::vec3 start{0.0f};
};

class UILaser : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(UILaser, ease, zRange)

  /// Share of the way to the target angle covered each frame (clamped to 0..1).
  float ease = 0.2f;
  /// Degrees either side of the centre.
  float zRange = 10.0f;

  void SetZTarget(float fraction) { zTarget = zRange * fraction; }
  float ZTarget() const { return zTarget; }
  float ZRot() const { return zRot; }

 protected:
  void Update() override;

 private:
  float zTarget = 0.0f;
  float zRot = 0.0f;
};

}  // namespace Corvane::MiniGames::KillersImage
