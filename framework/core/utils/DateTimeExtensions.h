#pragma once
// Unix time: whole seconds since 1970-01-01 00:00:00.
#include <cstdint>

#include "framework/core/utils/CurrencyTools.h"

namespace Corvane::Framework {

/// Which clock a date and time reads; it takes no part in the arithmetic.
enum class DateTimeKind { Unspecified, Utc, Local };

class DateTimeExtensions {
 public:
  /// The UTC instant `unixTimestamp` seconds (cut toward zero) after the epoch; `dateTime` is
  /// not used. Timestamps outside about +-292,000 years are clamped to that range.
  static DateTime FromUnixTimestamp(DateTime dateTime, double unixTimestamp);
  /// Whole seconds (cut toward zero) from the epoch of `dateTimeKind` to `dateTime`; both are
  /// taken as plain clock readings.
  static std::int64_t ToUnixTimestamp(DateTime dateTime, DateTimeKind dateTimeKind);
};

}  // namespace Corvane::Framework
