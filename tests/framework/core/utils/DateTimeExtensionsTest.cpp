/*
 * Checks the conversions between Unix seconds and DateTime in both directions. Fractions are cut
 * toward zero, so times before 1970 move forward to the next whole second, not back.
 */
#include "framework/core/utils/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace Corvane::Framework {
namespace date_time_extensions_test {

using namespace std::chrono;

// Midnight UTC at the start of 2026, in seconds since the epoch.
constexpr std::int64_t kNewYear2026 = 1767225600;

TEST(DateTimeExtensions, FromUnixTimestampCutsToWholeSecondsAfterTheEpoch) {
  struct Case {
    double timestamp;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {0, 0}, {1.9, 1}, {-1.9, -1}, {kNewYear2026 + 0.999, kNewYear2026}, {-86400, -86400},
  };
  // An arbitrary time that must not affect the result: the first argument is unused, and the epoch
  // is the starting point.
  const DateTime ignored = DateTime(seconds(12345));
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(ignored, c.timestamp), DateTime(seconds(c.seconds))) << c.timestamp;
  }
}

TEST(DateTimeExtensions, ToUnixTimestampCutsTowardZeroWhateverTheKind) {
  struct Case {
    DateTime at;
    DateTimeKind kind;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {DateTime(seconds(kNewYear2026)) + microseconds(999999), DateTimeKind::Utc, kNewYear2026},
      {DateTime(seconds(kNewYear2026)) + microseconds(999999), DateTimeKind::Local, kNewYear2026},
      {DateTime(microseconds(-500000)), DateTimeKind::Unspecified, 0},
      {DateTime(microseconds(-1500000)), DateTimeKind::Utc, -1},
  };
  // Half a second before the epoch gives 0 and 1.5 s before it gives -1, where rounding down would
  // give -1 and -2. The Utc and Local cases share one time and must give the same number, so no
  // zone offset is applied.
  for (const auto& c : cases) EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(c.at, c.kind), c.seconds);
}

TEST(DateTimeExtensions, RoundTripsWholeSeconds) {
  const DateTime back = DateTimeExtensions::FromUnixTimestamp({}, static_cast<double>(kNewYear2026));
  EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(back, DateTimeKind::Utc), kNewYear2026);
}

}  // namespace date_time_extensions_test
}  // namespace Corvane::Framework
