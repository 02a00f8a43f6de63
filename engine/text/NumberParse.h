#pragma once
// Invariant number parsing, whatever the current culture: '.' decimal, ',' thousands.
#include <cstdint>
#include <string_view>

namespace engine {

/// Reads a double: surrounding white space, a leading sign, digits with ',' thousands
/// separators, an optional '.' fraction and exponent; "NaN", "Infinity", "-Infinity".
/// False for anything else or a number beyond double range (a tiny one reads as 0).
bool TryParseDouble(std::string_view text, double& result);
/// As TryParseDouble; throws FormatException for a text that is no number and
/// OverflowException for one beyond double range.
double ParseDouble(std::string_view text);

/// Reads a 64-bit integer: surrounding white space, a leading sign, decimal digits.
bool TryParseInt64(std::string_view text, std::int64_t& result);
/// As TryParseInt64; throws FormatException for a text that is no integer and
/// OverflowException for one beyond 64 bits.
std::int64_t ParseInt64(std::string_view text);

}  // namespace engine
