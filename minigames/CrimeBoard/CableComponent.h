#pragma once
// The board's string: the engine's verlet cable with a pin at its start and colours that the rope
// tweens. In the global namespace, as the rope template names it.
#include "engine/physics/VerletCable.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/CrimeBoard/IRope.h"

using CableParticle = engine::CableParticle;

class CableComponent : public engine::VerletCable, public Corvane::MiniGames::CrimeBoard::IRope {
 public:
  ENGINE_AUTHORED(CableComponent, endPoint, cableLength, totalSegments, segmentsPerUnit, verletIterations,
                  solverIterations, line, pinGO)

  /// Seconds of the pin's push and of each colour change.
  static constexpr float kConnectSeconds = 0.5f;
  static constexpr float kColorSeconds = 0.5f;

  /// The start pin's model, pushed in to local z 0 by Connect.
  engine::Ref<engine::Transform> pinGO;

  void Connect() override;
  /// The line's own material: its main colour to `color` and its emission to `emissionColor`.
  void ChangeRopeColor(engine::Color color, engine::Color emissionColor);
};
