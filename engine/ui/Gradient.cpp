/*
 * Blends colour keys into one colour for a given time, and runs a 0 to 1 tween that writes the
 * blended colour to a graphic. The tween keeps its own copy of the gradient, so later edits to the
 * caller's do not reach it.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace engine {

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color{1.0f, 1.0f, 1.0f, 1.0f};
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    // Relies on time order: the first key not before `t` closes the segment. Of keys sharing a
    // time, the first decides at exactly that time, the last just after it.
    if (t > b.time) continue;
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with `t` = 0.3 give f = 0.1 / 0.4 = 0.25.
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Color{a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                 a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
  }
  return keys.back().color;
}

namespace Tweens {

Tween GradientColor(Graphic& target, Gradient gradient, float duration) {
  // Shared by both lambdas, so the getter reports what the setter last stored.
  auto progress = std::make_shared<float>(0.0f);
  const Ref<Graphic> graphic(target);
  Tween tween = To(
      std::function<float()>([progress] { return *progress; }),
      std::function<void(float)>([progress, graphic, gradient = std::move(gradient)](float value) {
        *progress = value;
        if (Graphic* g = graphic.Get()) g->color = gradient.Evaluate(value);
      }),
      1.0f, duration);
  tween.SetEase(Ease::Linear).SetLink(graphic);
  return tween;
}

}  // namespace Tweens
}  // namespace engine
