#pragma once
// Prices and news dates as texts: currency symbols and formats from the engine's locale data,
// truncation to a number of decimals, and "3 days ago" relative times.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Framework {

/// A clock reading in microseconds since 1970-01-01 00:00:00 (its kind says which clock).
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

class CurrencyTools {
 public:
  /// Looks `ISOCurrencySymbol` up exactly as given (case-sensitive); true and the symbol when
  /// some region uses that currency.
  static bool TryGetCurrencySymbol(std::string_view ISOCurrencySymbol, std::string& symbol);
  /// `amount` in the currency format of the first culture whose region uses `currencyCode`
  /// (compared in upper case); else "0.00" in the current culture.
  static std::string FormatCurrency(double amount, std::string_view currencyCode);
  /// `value` cut toward zero after `precision` decimals: 2.5678 with 2 gives 2.56, and
  /// -2.5678 gives -2.56. Works on the number's shortest decimal form, so 0.29 stays 0.29.
  static double TruncateDecimal(double value, int precision);
  /// The first of "dd.MM.yy HH:mm", "dd.MM.yy", "dd.MM.yyyy HH:mm", "dd.MM.yyyy" that matches
  /// the whole text; none for an empty or blank text or when none matches. Never throws.
  static std::optional<DateTime> ParseNewsDate(std::string_view dateStr);
  /// How long ago the date (taken as local time) was, against the engine's local clock: "just
  /// now", "5 minutes ago", "1 week ago", ...; "" when the text is no date.
  static std::string GetRelativeTime(std::string_view dateStr);

 private:
  static std::string FormatTimeSpan(long long value, std::string_view unit);
};

}  // namespace Corvane::Framework
