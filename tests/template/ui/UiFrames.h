#pragma once
// The frame length of the template's user-interface tests: a binary-exact 1/64 s, so times map to
// whole frames.

namespace Corvane::testing {

inline constexpr double kDt = 1.0 / 64.0;
/// The first whole frame of kDt at which `seconds` have passed.
constexpr int FramesToReach(double seconds) {
  const int whole = static_cast<int>(seconds / kDt);
  return whole * kDt < seconds ? whole + 1 : whole;
}

}  // namespace Corvane::testing
