#pragma once
// A tween authored on an object: one transform motion (scale, local rotation or local move to
// `to`) that plays from the component's Start, with its ease and loops, and can be stopped
// where it stands. Its tween is known by this component's transform, as every transform tween is.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Behaviour {
 public:
  enum class Kind { Scale, LocalRotate, LocalMove };

  ENGINE_AUTHORED(TweenAnimation, kind, to, duration, ease, loops, loopType, delay, autoPlay)
  Kind kind = Kind::Scale;
  /// The end value; degrees for a rotation (the shortest way).
  glm::vec3 to{1.0f, 1.0f, 1.0f};
  float duration = 1.0f;
  Ease ease = Ease::OutQuad;
  /// Passes; -1 loops for ever.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  float delay = 0.0f;
  /// Plays at Start.
  bool autoPlay = true;

  /// Starts the motion from the current values, stopping a running one first.
  void Play();
  /// Stops where it stands, without its end value (the tween's Kill).
  void Kill();
  bool IsPlaying() const { return tween_.IsActive(); }

 protected:
  void Start() override;

 private:
  Tween tween_;
};

}  // namespace engine
