#pragma once
// Frames a test expects a wait or tween to take, rounded the way the engine rounds its clock.
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine::testing {

/// Whole frames of `dt` seconds from the frame in which a wait of `seconds` starts until it has
/// run: the engine keeps time in whole microseconds, each rounded to the nearest.
inline int FramesFor(double seconds, double dt = kDefaultDelta) {
  const auto us = static_cast<std::int64_t>(std::llround(seconds * 1e6));
  const auto frameUs = static_cast<std::int64_t>(std::llround(dt * 1e6));
  if (us <= 0 || frameUs <= 0) return 0;
  return static_cast<int>((us + frameUs - 1) / frameUs);
}

}  // namespace engine::testing
