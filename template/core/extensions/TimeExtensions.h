#pragma once
// Durations as short texts, and the time since a moment.
#include <chrono>
#include <string>

#include "template/core/extensions/StringExtensions.h"

namespace Corvane {

/// A signed duration in microseconds.
using TimeSpan = std::chrono::microseconds;

class TimeSpanExtensions {
 public:
  /// Two units: "1d 5hr", "2hr 3min", "2min 0sec", "45sec" (short: "1d 5h", "2m 0s").
  static std::string TimeFormat(TimeSpan span, bool isShort = false);
  /// One unit in words: "1 day", "3 days", "2 hours", "1 minute", "45 seconds".
  static std::string TimeFormatSingleElement(TimeSpan span);
  /// The first non-zero unit of days, hours, minutes, seconds ("1m"); "0" when none.
  static std::string TimeFormatSingleElementShort(TimeSpan span);
  /// Total minutes (with decimals when not whole, in the current culture) ":" seconds
  /// component: 150 s gives "2.5:30".
  static std::string ShortTimeFormatColon(TimeSpan span);
};

class DateTimeExtensions {
 public:
  /// The engine's current universal time minus the moment: positive for a moment in the past.
  static TimeSpan TimeRemaining(DateTime utcTimestamp);
};

}  // namespace Corvane
