#pragma once
// 32-bit floats in JSON files. JSON numbers travel as doubles; writing the float's own
// double gives "0.20000000298023224", so we write the double nearest to the float's
// shortest text instead ("0.2"). Reading back with a plain cast is not always exact: a
// few floats (7.038531e-26 is one) land on a float midpoint after the double step, so the
// reader looks for the float whose shortest text gives this very double.
// Header-only so the preference file can share it without a link edge.
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

/// The double to put in JSON for a finite float: the one its shortest text reads as.
inline double FloatToJsonNumber(float value) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = value;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

/// The float a JSON number stands for: the float whose shortest text reads as exactly this
/// double when there is one (every number FloatToJsonNumber wrote), else the nearest float.
inline float FloatFromJsonNumber(double number) {
  const auto nearest = static_cast<float>(number);
  if (!std::isfinite(nearest)) return nearest;
  for (float candidate : {nearest, std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
    if (FloatToJsonNumber(candidate) == number) return candidate;
  }
  return nearest;
}

/// True when the double, read into a float, stays finite.
inline bool FitsInFloat(double number) { return std::isfinite(number) && std::isfinite(static_cast<float>(number)); }

}  // namespace engine
