#pragma once
// Easing curves over normalised time: t in [0, 1] maps to a progress that is exactly 0 at
// t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
namespace engine {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

const char* ToString(Ease ease);

}  // namespace engine
