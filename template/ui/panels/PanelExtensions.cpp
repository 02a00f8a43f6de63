/*
 * Implements the start state and the two animations of three panel extensions, which drive a
 * canvas group's alpha, a rectangle's square size and a rectangle's scale. Each build hook appends
 * the delay and then hands its tween to a shared helper, which appends a plain wait of the same
 * length when the target is missing. The start state is chosen by an authored flag and is applied
 * directly to the target, outside the sequence.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "template/ui/panels/FadePanelExtension.h"
#include "template/ui/panels/RectSizePanelExtension.h"
#include "template/ui/panels/ScalePanelExtension.h"

namespace Corvane::PanelSystem {

// --- fade -------------------------------------------------------------------------------------

void FadePanelExtension::ApplyInitialState() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->alpha = isVisibleAtStart ? appearFade : disappearFade;
}

namespace {
// Without its target an extension still takes its time, so its panel waits as authored.
template <class Target, class Make>
void AppendOrWait(engine::Sequence& sequence, Target* target, float duration, Make&& make) {
  // `make` is called just when there is a target, so the lambdas can take a reference. With a
  // delay of 0.1 and a duration of 0.25 the sequence lasts 0.35 s either way.
  if (target) {
    sequence.Append(make(*target));
  } else {
    sequence.AppendInterval(duration);
  }
}
}  // namespace

void FadePanelExtension::BuildAppear(engine::Sequence& sequence, float delay, float duration) {
  sequence.AppendInterval(delay);
  // Capturing by reference is enough, since AppendOrWait calls the lambda before it returns.
  AppendOrWait(sequence, CanvasGroup(), duration, [&](engine::CanvasGroup& g) {
    return engine::Tweens::Fade(g, appearFade, duration).SetEase(appearEase);
  });
}

void FadePanelExtension::BuildDisappear(engine::Sequence& sequence, float delay, float duration) {
  sequence.AppendInterval(delay);
  AppendOrWait(sequence, CanvasGroup(), duration, [&](engine::CanvasGroup& g) {
    return engine::Tweens::Fade(g, disappearFade, duration).SetEase(disappearEase);
  });
}

// --- rectangle size ---------------------------------------------------------------------------

void RectSizePanelExtension::ApplyInitialState() {
  if (engine::RectTransform* rect = RectTransform()) {
    const float edge = isActiveAtStart ? appearSize : disappearSize;
    // The duration of zero leaves no visible animation; one edge length for both axes keeps the
    // rectangle square.
    engine::Tweens::SizeDelta(*rect, {edge, edge}, 0.0f);
  }
}

void RectSizePanelExtension::BuildAppear(engine::Sequence& sequence, float delay, float duration) {
  sequence.AppendInterval(delay);
  AppendOrWait(sequence, RectTransform(), duration, [&](engine::RectTransform& r) {
    return engine::Tweens::SizeDelta(r, {appearSize, appearSize}, duration, false).SetEase(appearEase);
  });
}

void RectSizePanelExtension::BuildDisappear(engine::Sequence& sequence, float delay, float duration) {
  sequence.AppendInterval(delay);
  AppendOrWait(sequence, RectTransform(), duration, [&](engine::RectTransform& r) {
    return engine::Tweens::SizeDelta(r, {disappearSize, disappearSize}, duration, false).SetEase(disappearEase);
  });
}

// --- scale ------------------------------------------------------------------------------------

void ScalePanelExtension::ApplyInitialState() {
  if (engine::RectTransform* rect = RectTransform()) rect->SetLocalScale(isVisibleAtStart ? appearScale : disappearScale);
}

void ScalePanelExtension::BuildAppear(engine::Sequence& sequence, float delay, float duration) {
  sequence.AppendInterval(delay);
  AppendOrWait(sequence, RectTransform(), duration, [&](engine::RectTransform& r) {
    return engine::Tweens::Scale(r, appearScale, duration).SetEase(appearEase);
  });
}

// The delay is eased too, so scaling need not begin after exactly `delay` seconds. With a delay
// and a duration of 0.25 each, scaling starts at half the eased progress; a quadratic ease-in gets
// there at about 0.71 of the 0.5 s, which is 0.35 s.
void ScalePanelExtension::BuildDisappear(engine::Sequence& sequence, float delay, float duration) {
  // Here the ease shapes the whole sequence, the delay included.
  sequence.SetEase(disappearEase);
  sequence.AppendInterval(delay);
  AppendOrWait(sequence, RectTransform(), duration, [&](engine::RectTransform& r) {
    // Linear, so that disappearEase is not applied a second time on top of the sequence's own
    // ease.
    return engine::Tweens::Scale(r, disappearScale, duration).SetEase(engine::Ease::Linear);
  });
}

}  // namespace Corvane::PanelSystem
