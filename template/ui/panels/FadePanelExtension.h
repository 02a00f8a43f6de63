/*
 * Supplies the base's three hooks with a starting state and one animation per direction;
 * sequencing, timing and the busy flags stay in the base.
 */
#pragma once
// Fades the canvas group of its object between two alphas.
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "template/ui/panels/BasePanelExtension.h"

namespace Corvane::PanelSystem {

class FadePanelExtension final : public BasePanelExtension {
 public:
  // The four timings are declared in the base, which has no authored list of its own, so they are
  // named here.
  ENGINE_AUTHORED(FadePanelExtension, appearDelay, disappearDelay, appearDuration, disappearDuration, appearEase, disappearEase,
                  appearFade, disappearFade, isVisibleAtStart)
  FadePanelExtension() : BasePanelExtension(0.0f, 0.0f, 0.25f, 0.25f) {}
  engine::Ease appearEase = engine::Ease::Linear;
  engine::Ease disappearEase = engine::Ease::Linear;
  float appearFade = 1.0f;
  float disappearFade = 0.0f;
  bool isVisibleAtStart = false;

 protected:
  // Runs once, after the base has looked up the canvas group.
  void ApplyInitialState() override;
  void BuildAppear(engine::Sequence& sequence, float delay, float duration) override;
  void BuildDisappear(engine::Sequence& sequence, float delay, float duration) override;
};

}  // namespace Corvane::PanelSystem
