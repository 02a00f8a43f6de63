#pragma once
// The pulse that points the player at an item of furniture: a scale up and back after a short
// random delay.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Corvane {

class InteractableTweenHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InteractableTweenHandler, targetScale, ease, tweenTime)

  static constexpr float kMinDelay = 0.4f;
  static constexpr float kMaxDelay = 0.8f;

  glm::vec3 targetScale{1.1f, 1.1f, 1.1f};
  engine::Ease ease = engine::Ease::OutBack;
  float tweenTime = 0.5f;

  engine::Tween StartIdentifierTween();
};

}  // namespace Corvane
