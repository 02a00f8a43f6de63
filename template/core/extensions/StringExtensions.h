#pragma once
// Text helpers of the template: rich-text tags, URL escaping, white-space removal, truncation,
// title case, date parsing, currency symbols and a JSON pretty-printer. Texts are UTF-8;
// lengths count UTF-16 units, as the game's authored texts were measured.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Color.h"

namespace Corvane {

/// A calendar moment, microseconds since 1970-01-01T00:00:00 (no time zone of its own).
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

class StringExtensions {
 public:
  /// Without the first occurrence of `removeString` (byte-exact); unchanged when absent.
  static std::string RemoveFirstInstanceOfString(std::string_view text, std::string_view removeString);
  /// The first `maxLength` UTF-16 units (0 or more); a character cut in half is dropped.
  static std::string Truncate(std::string_view text, int maxLength);
  /// Without any white-space character (Unicode white space included).
  static std::string RemoveAllWhiteSpaces(std::string_view text);
  /// Percent-encoded as a URL component, lower-case hexadecimal, a space as "%20".
  static std::string EscapeURL(std::string_view text);
  /// First letter of every word upper-case, the rest lower-case; all-capital words kept.
  static std::string ToTitleCase(std::string_view text);

  static std::string ToBold(std::string_view text);
  static std::string ToItalic(std::string_view text);
  static std::string ToSize(std::string_view text, int size);
  /// `clr` as given: a colour name or a "#" code.
  static std::string ToColor(std::string_view text, std::string_view clr);
  /// "#RRGGBBAA", each channel × 255 rounded and kept within 0 to 255.
  static std::string ToColor(std::string_view text, const engine::Color& clr);

  /// The text read as a date and time ("2026-03-01", "2026-03-01T12:30:00[.fff][Z]",
  /// "2026-03-01 12:30", "03/01/2026 12:30:00"); `defaultValue` when empty or unreadable.
  static DateTime StringToDateTime(std::string_view text, DateTime defaultValue);
  /// The symbol of an ISO 4217 code (any case); the code itself when no region uses it.
  static std::string ToCurrencySymbol(std::string_view code);
  /// The JSON text laid out over lines, `indent` repeated once per open bracket outside strings.
  static std::string FormatJson(std::string_view json, std::string_view indent = "  ");
};

}  // namespace Corvane
