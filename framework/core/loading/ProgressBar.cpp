/*
 * Eases an image's fill towards a target and moves a rectangle in a repeating sweep, each in a
 * per-frame routine. A new target replaces the running fill routine. Both routines check their
 * engine reference again after a frame wait, since the object can go while they are suspended.
 */
#include "framework/core/loading/ProgressBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Framework {

void ProgressBar::Awake() {
  if (filler) filler->fillAmount = 0.0f;
  currentFillAmount_ = 0.0f;
}

void ProgressBar::UpdateProgress(float percentage, float begin, float end) {
  const float p = std::clamp(percentage, 0.0f, 1.0f);
  // For example, percentage 0.5 between 0.8 and 1.0 gives a target of 0.9.
  currentFillAmount_ = std::clamp(begin + (end - begin) * p, 0.0f, 1.0f);
  // Without this stop, two routines would write the same fill amount.
  StopRoutine(fillRoutine_);
  fillRoutine_ = StartRoutine(Fill());
}

engine::Routine ProgressBar::Fill() {
  if (!filler) co_return;
  const float from = filler->fillAmount;
  float timer = 0.0f;
  // A zero duration fills at once rather than dividing by it.
  while (fillDuration > 0.0f && timer <= fillDuration) {
    filler->fillAmount = from + (currentFillAmount_ - from) * std::clamp(timer / fillDuration, 0.0f, 1.0f);
    co_await engine::routine::NextFrame();
    if (!filler) co_return;
    timer += engine::Time::deltaTime();
  }
  // The loop ends past the duration without having drawn the exact target, so it is set here.
  filler->fillAmount = currentFillAmount_;
}

void ProgressBarShineEffect::Awake() { rectTransform_ = GetComponent<engine::RectTransform>(); }

void ProgressBarShineEffect::Start() {
  // Shine reads the origin before its first check.
  if (rectTransform_) StartRoutine(Shine());
}

engine::Routine ProgressBarShineEffect::Shine() {
  float timer = 0.0f;
  const glm::vec2 origin = rectTransform_->anchoredPosition();
  // Ends once its rectangle is gone.
  while (auto* rect = rectTransform_.Get()) {
    timer += engine::Time::deltaTime();
    const float t = traverseDuration > 0.0f ? std::clamp(timer / traverseDuration, 0.0f, 1.0f) : 1.0f;
    rect->SetAnchoredPosition({start + (end - start) * t, origin.y});
    co_await engine::routine::NextFrame();
    if (timer >= traverseDuration) {
      timer = 0.0f;
      co_await engine::routine::Seconds(loopDelay);
    }
  }
}

}  // namespace Corvane::Framework
