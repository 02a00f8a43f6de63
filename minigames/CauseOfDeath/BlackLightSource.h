#pragma once
// The UV lamp: a finger drags it over the body within its bounds; while it is held it casts a
// short ray from its light toward its aim point onto the "BlackLight" layer, fills the ring of
// the mark it rests on and vibrates, stronger while the ray rests on something.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Touch.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"

namespace Corvane::MiniGames::CauseOfDeath {

class BlackLightSource : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BlackLightSource, target, bounds, moveSpeed, lightSource)

  /// Vibration amplitude in hundredths while the ray rests on something; half of it otherwise.
  static constexpr int fullIntensity = 44;
  /// The ray's length in world units.
  static constexpr float kRayLength = 0.75f;
  static constexpr const char* kBlackLightLayer = "BlackLight";
  static constexpr float kVibrationFrequency = 0.22f;
  /// Seconds of one constant vibration, and of the wait before the next.
  static constexpr float kVibrationSeconds = 5.0f;
  /// How far a forced release slides the lamp outward, over kSlideSeconds.
  static constexpr float kSlideDistance = 0.33f;
  static constexpr float kSlideSeconds = 1.0f;

  /// The aim point.
  engine::Ref<engine::Transform> target;
  /// World x within ±bounds.x and world z within ±bounds.y.
  glm::vec2 bounds{1.0f, 1.0f};
  /// World units per scaled pixel of finger motion.
  float moveSpeed = 1.0f;
  /// The ray starts at its position.
  engine::Ref<engine::Light> lightSource;

  engine::Event<> OnPicked;
  engine::Event<> OnReleased;

  /// From the light to the aim point, not normalised.
  glm::vec3 Direction() const;
  /// The mask of the "BlackLight" layer, looked up once.
  int blackLightLayerMask();

  /// Pick on finger down, Move on finger update, Release on finger up; or none of them. Bound
  /// from Start until the lamp is disabled.
  void ToggleTouchEvents(bool bind);
  /// Drops the lamp; with `slide` it then slides outward along x.
  void Release(bool slide);

  bool IsHeld() const { return isHeld; }
  BlackLightHint* LastHint() const { return lastHint.Get(); }
  /// The amplitude of the running vibration loop in hundredths; 0 without one.
  int VibrationIntensity() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Pick(engine::Finger& finger);
  void Move(engine::Finger& finger);
  void Release(engine::Finger& finger);
  void CastRay();
  void SetLastHint(BlackLightHint* hint);
  void StartVibration(int intensity);
  engine::Routine VibrationLoop(int intensity);
  glm::vec3 RayOrigin() const;

  bool isHeld = false;
  engine::Ref<BlackLightHint> lastHint;
  int lastIntensity = 0;
  engine::RoutineHandle vibration;
  engine::HapticHandle constant_;
  int layerMask_ = -1;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
