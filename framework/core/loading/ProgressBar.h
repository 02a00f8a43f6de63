#pragma once
// The loading screen's bar: an image whose fill follows its target over a short time, and a
// shine that sweeps across it in a loop.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Framework {

class ProgressBar : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(ProgressBar)
  ProgressBar() = default;
  ProgressBar(const ProgressBar& other) : Behaviour(other), filler(other.filler), fillDuration(other.fillDuration) {}

  /// Authored: the image whose fill amount (0 to 1) is the bar.
  engine::Ref<engine::Image> filler;
  /// Authored: seconds of scaled time one fill change takes.
  float fillDuration = 0.2f;

  /// Moves the bar to begin + (end - begin) * percentage, the percentage and the result each
  /// clamped to 0..1, starting over from the bar's current fill.
  void UpdateProgress(float percentage, float begin, float end);
  /// Where the running fill change goes.
  float CurrentFillAmount() const { return currentFillAmount_; }

 protected:
  void Awake() override;

 private:
  engine::Routine Fill();

  float currentFillAmount_ = 0.0f;
  engine::RoutineHandle fillRoutine_;
};

class ProgressBarShineEffect : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(ProgressBarShineEffect)
  ProgressBarShineEffect() = default;
  ProgressBarShineEffect(const ProgressBarShineEffect& other)
      : Behaviour(other),
        start(other.start),
        end(other.end),
        traverseDuration(other.traverseDuration),
        loopDelay(other.loopDelay) {}

  /// Authored horizontal anchored positions of the sweep.
  float start = -320.0f;
  float end = 320.0f;
  /// Authored seconds of one sweep, and of the pause between sweeps.
  float traverseDuration = 0.75f;
  float loopDelay = 0.15f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Shine();

  engine::Ref<engine::RectTransform> rectTransform_;
};

}  // namespace Corvane::Framework
