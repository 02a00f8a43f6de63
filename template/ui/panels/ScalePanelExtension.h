/*
 * Declares the authored scales and eases, and the three hooks that set the rectangle's starting
 * scale and add its scale tweens to a sequence.
 */
#pragma once
// Tweens the scale of its rectangle between two scales.
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "template/ui/panels/BasePanelExtension.h"

namespace Corvane::PanelSystem {

class ScalePanelExtension final : public BasePanelExtension {
 public:
  ENGINE_AUTHORED(ScalePanelExtension, appearDelay, disappearDelay, appearDuration, disappearDuration, appearEase, disappearEase,
                  appearScale, disappearScale, isVisibleAtStart)
  ScalePanelExtension() : BasePanelExtension(0.0f, 0.0f, 0.25f, 0.25f) {}
  engine::Ease appearEase = engine::Ease::Linear;
  // Shapes the whole disappear sequence, delay included, whereas appearEase shapes just the scale
  // tween.
  engine::Ease disappearEase = engine::Ease::Linear;
  glm::vec3 appearScale{1.0f, 1.0f, 1.0f};
  glm::vec3 disappearScale{0.0f, 0.0f, 0.0f};
  // With the defaults the rectangle starts at scale zero.
  bool isVisibleAtStart = false;

 protected:
  void ApplyInitialState() override;
  void BuildAppear(engine::Sequence& sequence, float delay, float duration) override;
  void BuildDisappear(engine::Sequence& sequence, float delay, float duration) override;
};

}  // namespace Corvane::PanelSystem
