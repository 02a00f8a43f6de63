/*
 * Declares the authored edge lengths and eases, and the three hooks that set the rectangle's
 * starting size and add its size tweens to a sequence.
 */
#pragma once
// Tweens the size of its rectangle between two squares (edge lengths in canvas units).
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "template/ui/panels/BasePanelExtension.h"

namespace Corvane::PanelSystem {

class RectSizePanelExtension final : public BasePanelExtension {
 public:
  ENGINE_AUTHORED(RectSizePanelExtension, appearDelay, disappearDelay, appearDuration, disappearDuration, appearEase, disappearEase,
                  appearSize, disappearSize, isActiveAtStart)
  RectSizePanelExtension() : BasePanelExtension(0.0f, 0.0f, 0.25f, 0.25f) {}
  engine::Ease appearEase = engine::Ease::Linear;
  engine::Ease disappearEase = engine::Ease::Linear;
  float appearSize = 512.0f;
  float disappearSize = 0.0f;
  // Picks the starting edge, appearSize when true and disappearSize when false, so with the
  // defaults the rectangle starts at 0 by 0.
  bool isActiveAtStart = false;

 protected:
  void ApplyInitialState() override;
  void BuildAppear(engine::Sequence& sequence, float delay, float duration) override;
  void BuildDisappear(engine::Sequence& sequence, float delay, float duration) override;
};

}  // namespace Corvane::PanelSystem
