#pragma once
// Numbers to text. Number patterns are our own: the midpoint is decided on the number's
// shortest decimal form and rounds away from zero (2.5 -> 3, 0.125 under "0.00" -> 0.13).
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Culture.h"

namespace engine {

/// Shortest text that reads back as the same float ("0.2" for 0.2f, "1e+20"); "NaN",
/// "Infinity", "-Infinity". Invariant: always '.'.
std::string FloatToString(float value);
/// The same for doubles.
std::string DoubleToString(double value);

/// The longest precision a standard pattern takes ("F100" is fine, "F1000" is refused).
inline constexpr int kMaxNumberPrecision = 999;

/// value under a pattern, in `culture`. A standard pattern is one letter followed only by
/// digits, the precision:
/// - "N<d>" / "n<d>": group separators, exactly d decimals ("N" is "N2");
/// - "F<d>" / "f<d>": no separators, exactly d decimals ("F" is "F2");
/// - "C<d>" / "c<d>": currency, the culture's symbol placed by its currency patterns, group
///   separators, exactly d decimals ("C" is "C2");
/// - "X<d>" / "x<d>" (integers only): hexadecimal in upper or lower case, at least d digits;
///   a negative integer gives the two's complement of its type ("X" of int -1 is "FFFFFFFF").
/// Any other letter is unsupported. Anything else is a custom pattern: '0' (digit, always
/// shown), '#' (digit, shown when significant), one '.', ',' between integer placeholders for
/// groups, literal text before and after ('quoted' or \escaped too). "#" of 0 is ""; "0.00" of
/// 0.125 is "0.13".
/// A result that rounds to zero has no minus sign. A pattern outside this set is logged as an
/// error and the number comes back in its shortest form.
std::string FormatNumber(double value, std::string_view pattern, const Culture& culture = Culture::Current());
/// Floats are rounded on their own shortest form (1.005f -> "1.01" under "0.00").
std::string FormatNumber(float value, std::string_view pattern, const Culture& culture = Culture::Current());

namespace detail {
// As FormatNumber, but none (and nothing logged) for a pattern outside the set.
std::optional<std::string> TryFormatNumber(double value, std::string_view pattern, const Culture& culture);
std::optional<std::string> TryFormatNumber(float value, std::string_view pattern, const Culture& culture);
// `bits` is the value in its own type's width, for hexadecimal.
std::optional<std::string> TryFormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits,
                                            std::string_view pattern, const Culture& culture);
std::string ReportUnsupportedPattern(std::string_view pattern, std::string fallback);

template <std::integral T>
  requires(!std::same_as<T, bool>)
std::optional<std::string> TryFormatNumber(T value, std::string_view pattern, const Culture& culture) {
  const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
  if constexpr (std::signed_integral<T>) {
    const bool negative = value < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(value);
    return TryFormatInteger(negative, magnitude, bits, pattern, culture);
  } else {
    return TryFormatInteger(false, bits, bits, pattern, culture);
  }
}
}  // namespace detail

/// Integers keep every digit (no trip through double).
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string FormatNumber(T value, std::string_view pattern, const Culture& culture = Culture::Current()) {
  if (auto text = detail::TryFormatNumber(value, pattern, culture)) return *std::move(text);
  return detail::ReportUnsupportedPattern(pattern, std::to_string(value));
}

}  // namespace engine
