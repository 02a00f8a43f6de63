#pragma once
// Numbers to text. Number patterns are our own: the midpoint is decided on the number's
// shortest decimal form and rounds away from zero (2.5 -> 3, 0.125 under "0.00" -> 0.13).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

/// Shortest text that reads back as the same float ("0.2" for 0.2f, "1e+20"); "NaN",
/// "Infinity", "-Infinity". Invariant: always '.'.
std::string FloatToString(float value);
/// The same for doubles.
std::string DoubleToString(double value);

/// value under a pattern, in `culture`:
/// - "N<d>" / "n<d>": group separators, exactly d decimals ("N" is "N2");
/// - "F<d>" / "f<d>": no separators, exactly d decimals ("F" is "F2");
/// - custom: '0' (digit, always shown), '#' (digit, shown when significant), one '.', ','
///   between integer placeholders for groups, literal text before and after ('quoted' or
///   \escaped too). "#" of 0 is ""; "0.00" of 0.125 is "0.13".
/// A result that rounds to zero has no minus sign. A pattern outside this set is logged as an
/// error and the number comes back in its shortest form.
std::string FormatNumber(double value, std::string_view pattern, const Culture& culture = Culture::Current());
/// Floats are rounded on their own shortest form (1.005f -> "1.01" under "0.00").
std::string FormatNumber(float value, std::string_view pattern, const Culture& culture = Culture::Current());

namespace detail {
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern, const Culture& culture);
}

/// Integers keep every digit (no trip through double).
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string FormatNumber(T value, std::string_view pattern, const Culture& culture = Culture::Current()) {
  if constexpr (std::signed_integral<T>) {
    const bool negative = value < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(value);
    return detail::FormatInteger(negative, magnitude, pattern, culture);
  } else {
    return detail::FormatInteger(false, static_cast<std::uint64_t>(value), pattern, culture);
  }
}

}  // namespace engine
