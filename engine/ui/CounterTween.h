#pragma once
// A text that counts from one whole number to another, grouped by thousands in the current
// culture ("1,250" in the invariant one).
#include <cstdint>

#include "engine/tween/Tweens.h"

namespace engine {

class Text;

namespace Tweens {

/// Shows from + (to − from) × the eased progress, rounded to the nearest whole number (halves
/// away from zero), on every update; `to` exactly at the end. Known by its Text, ends with it.
Tween Counter(engine::Text& target, std::int64_t from, std::int64_t to, float duration);

}  // namespace Tweens
}  // namespace engine
