#pragma once
// A closed coffin with one rigid body that a finger carries and launches: carried and in flight
// its gravity is off and its collider a trigger; a launch flies its anchor along a scripted arc,
// pointing along the path. It burns once, a moment after it is set to.
#include <cstddef>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::Crematorium {

class CombustibleCoffin : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CombustibleCoffin, anchor, rb, collider, throwTimeTotal, throwSpeedCurve, startFrozen)
  /// The arc's height over the straight line at its middle.
  static constexpr float kArcHeight = 2.0f;
  /// How far ahead on the arc (in curve value) a flying coffin looks, up to where it stops looking.
  static constexpr float kLookAhead = 0.01f;
  static constexpr float kStopLooking = 0.99f;
  /// The share of the way to the new heading it turns each frame.
  static constexpr float kTurnShare = 0.1f;
  /// Seconds from the first frame to the freeze of a coffin that starts frozen.
  static constexpr float kFreezeDelay = 2.0f;
  /// Seconds from the start of a burn to the coffin's removal.
  static constexpr float kCombustDelay = 0.1f;
  static constexpr const char* kFreeze = "Freeze";
  static constexpr const char* kInnerContainer = "InnerContainer";

  /// The transform that is moved; the child "InnerContainer" when unset.
  engine::Ref<engine::Transform> anchor;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> collider;
  float throwTimeTotal = 1.0f;
  engine::AnimationCurve throwSpeedCurve;
  bool startFrozen = false;

  engine::Transform* Anchor();
  bool Combustible() const { return _combustible && !isHeld; }
  bool Frozen() const { return frozen; }
  bool Locked() const { return locked; }
  bool IsThrown() const { return isThrown; }
  glm::vec3 AnchorStart() const { return anchorStart; }
  bool Launching() const { return launch_.IsRunning(); }

  bool isHeld = false;
  bool _combustible = true;

  /// Raised with the coffin as it burns, just before it is removed.
  engine::Event<CombustibleCoffin&> OnCombustion;

  /// Coffins that exist now, in any scene: counted as they wake and are destroyed.
  static std::size_t Existing() { return existing_; }

  void GetPicked();
  void ToggleGravity(bool state);
  void AssistedLaunch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType, bool resetRotation,
                      std::function<void(CombustibleCoffin&)> onComplete);
  void Revert(float delay);
  static glm::vec3 ThrowPosition(glm::vec3 start, glm::vec3 target, float t);
  void BeginCombustion();
  void Combust();
  void Freeze();
  void Unfreeze();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Launch(float delay, glm::vec3 targetPosition, engine::HapticPreset hapticType, bool resetRotation,
                         std::function<void(CombustibleCoffin&)> onComplete);

  bool isThrown = false;
  glm::vec3 anchorStart{0.0f};
  bool frozen = false;
  bool locked = false;
  bool counted_ = false;
  engine::RoutineHandle launch_;
  static inline std::size_t existing_ = 0;
};

}  // namespace Corvane::MiniGames::Crematorium
