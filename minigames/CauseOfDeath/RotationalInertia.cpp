/*
 * Turns the object's movement since the last frame into a smoothed tilt, added to the angles it
 * had at Start.
 */
#include "minigames/CauseOfDeath/RotationalInertia.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::CauseOfDeath {

void RotationalInertia::Start() {
  positionP = transform().position();
  initialEulerAngles = transform().eulerAngles();
  started_ = true;
}

void RotationalInertia::Update() {
  if (!started_) return;
  const glm::vec3 position = transform().position();
  // Old minus new: moving +1 in x from rest with dampening 0.1 gives xSwing -0.1, or -1.5 degrees
  // at multiplier 15.
  delta = positionP - position;
  const float d = std::clamp(dampening, 0.0f, 1.0f);
  xSwing += (delta.x - xSwing) * d;
  zSwing += (delta.z - zSwing) * d;
  positionP = position;
  transform().SetEulerAngles({initialEulerAngles.x + ZSwingScaled(), initialEulerAngles.y,
                              initialEulerAngles.z + XSwingScaled()});
}

}  // namespace Corvane::MiniGames::CauseOfDeath
