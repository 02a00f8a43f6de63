#pragma once
// The date-time range the backend's times are reported in, as Unix milliseconds.
#include <cstdint>

namespace Pylon {

/// 0001-01-01T00:00:00Z.
constexpr std::int64_t kMinDateTimeUnixMs = -62135596800000LL;
/// 9999-12-31T23:59:59.999Z.
constexpr std::int64_t kMaxDateTimeUnixMs = 253402300799999LL;

}  // namespace Pylon
