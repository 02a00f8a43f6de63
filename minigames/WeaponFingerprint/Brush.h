#pragma once
// The powder brush and the latent prints. A drag steers a point in the main camera's viewport;
// the ray through it paints every weapon hit it meets (in the query's order) and the brush steps
// towards each; a ray that meets only a rest marker parks the brush on the marker's surface. A
// lifted finger sends the brush to its nearest rest point. A print is found once its painted
// fraction reaches its threshold: it flashes green, its powder is cleared and it takes no more.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/haptics/EmphasisLoop.h"
#include "engine/input/Touch.h"
#include "engine/painting/Painting.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"

namespace Corvane {

/// Marks the collider a resting brush lies on when the ray is off the weapon.
class BrushSphere : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BrushSphere)
};

}  // namespace Corvane

namespace Corvane::MiniGames::WeaponFingerprint {

class WeaponFingerprintMiniGameHandler;
class WeaponControllerBase;

class IdlePosition : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(IdlePosition, brushSphere)
  engine::Ref<BrushSphere> brushSphere;

 protected:
  void Start() override;
};

class BrushController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BrushController, animator, idlePositions, dustParticleSystem, painter)

  static constexpr float kInputMultiplier = 2.0f;
  static constexpr const char* kCleaningParameter = "IsCleaning";
  static constexpr glm::vec2 kViewportMin{0.1f, 0.2f};
  static constexpr glm::vec2 kViewportMax{0.9f, 0.8f};
  static constexpr float kRayLength = 100.0f;
  /// World units and degrees a second the brush follows its target by.
  static constexpr float kMoveSpeed = 10.0f;
  static constexpr float kTurnSpeed = 300.0f;
  static constexpr float kRestSeconds = 0.25f;
  static constexpr float kHapticAmplitude = 0.39f;
  static constexpr float kHapticFrequency = 0.2f;
  static constexpr float kHapticPeriod = 0.3f;

  /// Optional: the first animator among the descendants when unset.
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::Transform>> idlePositions;
  engine::Ref<engine::ParticleSystem> dustParticleSystem;
  /// Lays the powder; its radius and pressure are authored on it.
  engine::Ref<engine::DecalPainter> painter;

  bool IsInputEnabled = false;
  glm::vec2 ViewportRayVector() const { return viewportRayVector; }
  bool IsBrushHapticPlaying() const { return haptic_.IsPlaying(); }

  void Initialize(WeaponFingerprintMiniGameHandler& handler);
  void EnableInput() { IsInputEnabled = true; }
  void DisableInput() { IsInputEnabled = false; }
  /// Cleaning, haptics and dust off, then the move to the nearest rest point (returned).
  engine::Tween MoveBrushToRestPosition();
  engine::Tween MoveBrushToClosestIdlePosition();
  /// The rest point nearest the brush, the earlier on a tie; null without any.
  engine::Transform* GetClosestIdlePoint() const;
  void SetPositionAndDirection(const glm::vec3& point, const glm::vec3& normal);
  /// Stamps the paintable the hit lies on (the painter's target when it has one).
  void PaintPoint(const engine::RaycastHit& hit);
  void PlayBrushHaptic();
  void StopBrushHaptic() { haptic_.Stop(); }
  void SetDustParticleState(bool on);
  void SetCleaningAnimation() { SetCleaning(true); }
  void SetIdleAnimation() { SetCleaning(false); }

  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  /// Steps the steered point by a scaled drag (pixels) and casts through it.
  void Steer(glm::vec2 scaledDelta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetCleaning(bool on);

  engine::Ref<WeaponFingerprintMiniGameHandler> miniGameHandler;
  glm::vec2 viewportRayVector{0.5f, 0.5f};
  engine::EmphasisLoop haptic_{kHapticAmplitude, kHapticFrequency, kHapticPeriod};
  engine::FingerBinding fingers_;
  engine::Tween restMove_, restTurn_;
};

class FingerPrintHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(FingerPrintHandler, targetRatio)

  static constexpr float kFlashSeconds = 0.25f;
  static constexpr int kFlashLoops = 3;
  static constexpr engine::Color kFoundColor = engine::Color::FromBytes(0x5B, 0xD0, 0x24);
  static constexpr engine::Color kClearedColor = engine::Color::White();

  float targetRatio = 0.9f;

  bool IsComplete() const { return isComplete; }
  bool IsAnimating() const { return isAnimating; }
  engine::Event<FingerPrintHandler&> OnFingerPrintFoundEvent;

  void Initialize(WeaponControllerBase& weapon);
  float GetCompleteRatio();
  void AnimateFingerFound();
  void DisablePainting();
  engine::PaintableTexture* Paintable() const { return paintable.Get(); }

 protected:
  void Update() override;

 private:
  engine::Ref<WeaponControllerBase> weaponController;
  engine::Ref<engine::PaintableTexture> paintable;
  engine::Ref<engine::ChangeCounter> counter;
  engine::Ref<engine::Renderer> renderer;
  bool isComplete = false;
  bool isAnimating = false;
  engine::Tween flash_;
};

}  // namespace Corvane::MiniGames::WeaponFingerprint
