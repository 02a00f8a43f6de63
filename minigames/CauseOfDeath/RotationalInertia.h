#pragma once
// Tilts its object with its own motion, like a hanging lamp swinging behind the hand: the
// smoothed per-frame movement along x and z turns it about z and x.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Corvane::MiniGames::CauseOfDeath {

class RotationalInertia : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(RotationalInertia, rotationMultiplier, dampening, invertX, invertZ)

  /// Degrees of tilt per world unit of smoothed motion in one frame.
  float rotationMultiplier = 15.0f;
  /// Smoothing factor, used clamped to 0..1.
  float dampening = 0.1f;
  bool invertX = false;
  bool invertZ = false;

  float XSwingScaled() const { return xSwing * SignedMultiplier(invertX); }
  float ZSwingScaled() const { return zSwing * SignedMultiplier(invertZ); }
  glm::vec3 Delta() const { return delta; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float SignedMultiplier(bool invert) const { return invert ? -rotationMultiplier : rotationMultiplier; }

  glm::vec3 positionP{0.0f};
  glm::vec3 initialEulerAngles{0.0f};
  glm::vec3 delta{0.0f};
  float xSwing = 0.0f;
  float zSwing = 0.0f;
  bool started_ = false;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
