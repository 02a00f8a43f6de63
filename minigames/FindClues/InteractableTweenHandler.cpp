/*
 * Builds a tween that finishes at the scale it started from.
 */
#include "minigames/FindClues/InteractableTweenHandler.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Corvane {

// Two yoyo loops of tweenTime, 0.5 s each by default: out, then back.
engine::Tween InteractableTweenHandler::StartIdentifierTween() {
  const float delay = engine::Random::Range(kMinDelay, kMaxDelay);
  return engine::Tweens::Scale(transform(), targetScale, tweenTime)
      .SetEase(ease)
      .SetDelay(delay)
      .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace Corvane
