#pragma once
// A camera turn that follows a target without moving: every LateUpdate, after the target has
// moved in Update, it turns part of the way towards a point held in the target's own frame.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class LookAtCamera : public Behaviour {
 public:
  ENGINE_AUTHORED(LookAtCamera, target, offset, speed)

  Ref<Transform> target;
  /// The look point in the target's frame: x along its right, y its up, z its forward.
  glm::vec3 offset{0.0f};
  /// The share of the way turned each frame is frame time × speed (clamped to 1).
  float speed = 1.0f;

  /// Last frame's look point, direction to it and the rotation that faces it.
  glm::vec3 targetPos{0.0f};
  glm::vec3 calculateLookPos{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  /// A direction shorter than this (squared) leaves the rotation as it is.
  static constexpr float kMinSquaredDirection = 1e-10f;

 protected:
  void LateUpdate() override;
};

}  // namespace engine
