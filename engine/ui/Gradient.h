#pragma once
// A colour gradient (colour keys by time 0 to 1, blended linearly) and a tween that makes a
// graphic's colour follow one over a time.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {

class Graphic;

struct GradientKey {
  float time = 0.0f;
  Color color{};
};

struct Gradient {
  /// In time order.
  std::vector<GradientKey> keys;

  /// The colour at `t`: the first key's before it, the last key's after it, white with no keys.
  Color Evaluate(float t) const;
};

namespace Tweens {
/// The graphic's colour is `gradient` at the tween's eased progress, linear by default.
Tween GradientColor(Graphic& target, Gradient gradient, float duration);
}  // namespace Tweens

}  // namespace engine
