#pragma once
// The string drawn from a pin: its cable at the start pin, the free end the finger drags, and the
// colours of a string being drawn, matched and dropped.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "minigames/CrimeBoard/CableComponent.h"
#include "minigames/CrimeBoard/IRope.h"

namespace Corvane::MiniGames::CrimeBoard {

/// The free end of a string.
class RopeEnd : public engine::Behaviour, public IRope {
 public:
  ENGINE_AUTHORED(RopeEnd, pinGO)
  static constexpr float kConnectSeconds = 0.5f;

  engine::Ref<engine::Transform> pinGO;

  /// The pin to local z 0 (out-back).
  void Connect() override;
};

class Rope : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Rope, startRope, endRope, ropeDefaultColor, rightChoiceColor, wrongChoiceColor,
                  ropeEmissionDefaultColor, rightEmissionChoiceColor, wrongEmissionChoiceColor)

  /// The end's glide onto its pin, and the wait after it before the cable is removed.
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kFreezeDelay = 2.0f;
  /// From the end's fall to the start's, and from the start's to the rope's removal.
  static constexpr float kStartFallDelay = 0.25f;
  static constexpr float kRemoveDelay = 3.0f;

  engine::Ref<CableComponent> startRope;
  /// The free end: it carries a RopeEnd and a rigid body.
  engine::Ref<engine::Transform> endRope;
  engine::Color ropeDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color rightChoiceColor{0.2f, 0.8f, 0.2f, 1.0f};
  engine::Color wrongChoiceColor{0.9f, 0.2f, 0.2f, 1.0f};
  engine::Color ropeEmissionDefaultColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color rightEmissionChoiceColor{0.0f, 0.5f, 0.0f, 1.0f};
  engine::Color wrongEmissionChoiceColor{0.5f, 0.0f, 0.0f, 1.0f};

  /// Sets the cable up and gives it the default colours.
  void Init();
  /// The right colours; the end becomes `target`'s child and glides onto it, and the cable is
  /// removed kFreezeDelay after, its line frozen where it stands.
  void Matched(engine::Transform& target);
  /// The wrong colours, then the end falls, the start falls, and the rope goes.
  void BreakTheRope();

 private:
  engine::Routine WaitAndBreakTheRope();
};

}  // namespace Corvane::MiniGames::CrimeBoard
