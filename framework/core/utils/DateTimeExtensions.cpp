/*
 * Converts between epoch seconds and clock readings by plain arithmetic, without time zone
 * adjustment.
 */
#include "framework/core/utils/DateTimeExtensions.h"

#include <cmath>

namespace Corvane::Framework {

namespace {
// Seconds that still fit in microseconds of 64 bits.
constexpr double kMaxSeconds = 9.2e12;
}  // namespace

DateTime DateTimeExtensions::FromUnixTimestamp(DateTime, double unixTimestamp) {
  double seconds = std::trunc(unixTimestamp);
  // NaN passes both range checks below, and converting it to an integer would be undefined.
  if (std::isnan(seconds)) seconds = 0;
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
  return DateTime(std::chrono::seconds(static_cast<std::int64_t>(seconds)));
}

std::int64_t DateTimeExtensions::ToUnixTimestamp(DateTime dateTime, DateTimeKind) {
  // Rounds toward zero, so 1.5 seconds before the epoch gives -1.
  return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

}  // namespace Corvane::Framework
