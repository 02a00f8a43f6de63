/*
 * Builds a new tween from the authored fields at each Play, so a field changed while one runs
 * takes effect at the next Play.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::Start() {
  if (autoPlay) Play();
}

void TweenAnimation::Play() {
  Kill();
  switch (kind) {
    case Kind::Scale:
      tween_ = Tweens::Scale(transform(), to, duration);
      break;
    case Kind::LocalRotate:
      tween_ = Tweens::LocalRotate(transform(), to, duration, RotateMode::Shortest);
      break;
    case Kind::LocalMove:
      tween_ = Tweens::LocalMove(transform(), to, duration);
      break;
  }
  tween_.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType);
}

void TweenAnimation::Kill() {
  tween_.Kill();
  // With the handle empty, a second Kill does nothing.
  tween_ = Tween();
}

}  // namespace engine
