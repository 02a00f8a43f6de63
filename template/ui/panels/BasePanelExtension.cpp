/*
 * Funnels both directions into Play, which replaces the running sequence and lets the subclass add
 * its animation to the new one. The two flags are what a waiting panel polls, so each change of
 * sequence has to keep them right.
 */
#include "template/ui/panels/BasePanelExtension.h"

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::PanelSystem {

void BasePanelExtension::Initialize(IPanel* iPanel) {
  if (isInitialized_) return;
  // The first call decides the panel; later calls return above, even with another panel.
  panel_ = iPanel ? iPanel : GetComponentInParent<IPanel>(true);
  canvasGroup_ = GetComponent<engine::CanvasGroup>();
  rectTransform_ = GetComponent<engine::RectTransform>();
  ApplyInitialState();
  isInitialized_ = true;
}

void BasePanelExtension::Appear(std::optional<float> delay, std::optional<float> duration) {
  Play(true, delay.value_or(AppearDelay()), duration.value_or(AppearDuration()));
}

void BasePanelExtension::Disappear(std::optional<float> delay, std::optional<float> duration) {
  Play(false, delay.value_or(DisappearDelay()), duration.value_or(DisappearDuration()));
}

void BasePanelExtension::Play(bool appear, float delay, float duration) {
  // The id belongs to this extension alone, so the kill leaves other extensions' sequences
  // running.
  const engine::TweenId id(static_cast<std::int64_t>(InstanceID()));
  engine::Tweens::Kill(id);
  // The stopped sequence never reaches its end step: its flag is cleared here instead.
  isAppearing_ = false;
  isDisappearing_ = false;
  (appear ? isAppearing_ : isDisappearing_) = true;
  auto sequence = engine::Tweens::Sequence();
  sequence.SetId(id).SetLink(engine::Ref<BasePanelExtension>(this));
  if (appear) {
    BuildAppear(sequence, delay, duration);
  } else {
    BuildDisappear(sequence, delay, duration);
  }
  // Appended after the subclass's steps: with a delay of 0.5 s and a duration of 0.25 s the flag
  // drops after about 0.75 s.
  sequence.AppendCallback([this, appear] { (appear ? isAppearing_ : isDisappearing_) = false; });
}

}  // namespace Corvane::PanelSystem
