/*
 * Turns amounts and date texts into display strings. Both currency lookups walk the engine's
 * culture list, one through a map built on first use and the other by scanning, and the first
 * region with a matching code wins. Dates pass through a strict fixed-format parser, whose result
 * is compared with the engine's local clock to choose the unit of a relative time.
 */
#include "framework/core/utils/CurrencyTools.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/Cultures.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace Corvane::Framework {

namespace {

// ISO code -> the symbol of the first region that uses it, built once.
const std::map<std::string, std::string, std::less<>>& CurrencySymbols() {
  // Built on the first call and kept for the life of the program, so culture data that changes
  // later is not picked up.
  static const auto symbols = [] {
    std::map<std::string, std::string, std::less<>> map;
    for (const auto& specific : engine::SpecificCultures()) {
      if (specific.regionName.empty()) continue;
      // Keeps an existing entry, so list order decides which symbol a currency used by several
      // regions gets.
      map.try_emplace(specific.isoCurrencySymbol, specific.culture.currencySymbol);
    }
    return map;
  }();
  return symbols;
}

// Changes only a to z, which keeps code comparison independent of the active locale.
std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// An empty text counts as blank too, because the loop finds nothing to reject.
bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

// Exactly `width` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, int width, int& out) {
  // The length is checked up front so the loop cannot read past the end; `pos` and `out` change
  // only on success.
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(width);
  out = value;
  return true;
}

bool Literal(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// "dd.MM." then a year of `yearDigits` digits, then " HH:mm" when `withTime`; the whole text.
std::optional<DateTime> ParseExact(std::string_view text, int yearDigits, bool withTime) {
  std::size_t pos = 0;
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  if (!Digits(text, pos, 2, day) || !Literal(text, pos, '.') || !Digits(text, pos, 2, month) ||
      !Literal(text, pos, '.') || !Digits(text, pos, yearDigits, year)) {
    return std::nullopt;
  }
  if (withTime &&
      (!Literal(text, pos, ' ') || !Digits(text, pos, 2, hour) || !Literal(text, pos, ':') ||
       !Digits(text, pos, 2, minute))) {
    return std::nullopt;
  }
  // Leftover text means another format: "05.03.2024" read with a two-digit year takes "20", stops
  // at position 8 of 10 and is refused here.
  if (pos != text.size()) return std::nullopt;
  // Two-digit years follow the invariant calendar's window: 00-29 are 20xx, 30-99 are 19xx.
  if (yearDigits == 2) year += year <= 29 ? 2000 : 1900;
  // The month range is tested before DaysInMonth runs, and short-circuiting keeps a month of 0 or
  // 13 away from its table. 29.02.2023 fails on the day.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  return DateTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

}  // namespace

// `symbol` is left untouched when the code is unknown.
bool CurrencyTools::TryGetCurrencySymbol(std::string_view ISOCurrencySymbol, std::string& symbol) {
  const auto& symbols = CurrencySymbols();
  const auto it = symbols.find(ISOCurrencySymbol);
  if (it == symbols.end()) return false;
  symbol = it->second;
  return true;
}

// The matching culture supplies the whole currency pattern, not just the symbol. When no region
// matches, the number is written without any currency mark.
std::string CurrencyTools::FormatCurrency(double amount, std::string_view currencyCode) {
  const std::string wanted = AsciiUpper(currencyCode);
  for (const auto& specific : engine::SpecificCultures()) {
    if (specific.regionName.empty()) continue;
    if (AsciiUpper(specific.isoCurrencySymbol) == wanted) return engine::FormatNumber(amount, "C", specific.culture);
  }
  return engine::FormatNumber(amount, "0.00");
}

double CurrencyTools::TruncateDecimal(double value, int precision) {
  // NaN and infinities have no decimals to cut and come back unchanged.
  if (!std::isfinite(value)) return value;
  // A negative precision cuts digits left of the point: 1299 with -2 is divided by 100, truncated
  // to 12 and scaled back to 1200.
  if (precision < 0) {
    const double factor = std::pow(10.0, -precision);
    return std::trunc(value / factor) * factor;
  }
  // Cut the shortest decimal form rather than value * 10^p, which turns 0.29 into 28.999...
  char buffer[400];
  // Without a precision argument this writes the shortest digits that read back as the same
  // double. Even the longest fixed forms, about 330 characters, fit the buffer.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc()) return value;
  std::string text(buffer, written.ptr);
  const auto dot = text.find('.');
  if (dot == std::string::npos) return value;
  // Precision 0 drops the point as well; otherwise the point and `precision` digits stay. "2.5678"
  // with 2 keeps 1 + 1 + 2 = 4 characters, "2.56".
  const std::size_t keep = precision == 0 ? dot : dot + 1 + static_cast<std::size_t>(precision);
  if (keep < text.size()) text.resize(keep);
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  // Turns a negative zero into plain zero: -0.001 with 2 is cut to "-0.00", which would otherwise
  // keep its sign.
  return result == 0 ? 0.0 : result;
}

// Each attempt must consume the whole text, so at most one format can match and a four-digit year
// is never mistaken for a two-digit one.
std::optional<DateTime> CurrencyTools::ParseNewsDate(std::string_view dateStr) {
  if (IsBlank(dateStr)) return std::nullopt;
  if (auto date = ParseExact(dateStr, 2, true)) return date;
  if (auto date = ParseExact(dateStr, 2, false)) return date;
  if (auto date = ParseExact(dateStr, 4, true)) return date;
  return ParseExact(dateStr, 4, false);
}

std::string CurrencyTools::GetRelativeTime(std::string_view dateStr) {
  const auto date = ParseNewsDate(dateStr);
  if (!date) return "";
  const auto nowUs = engine::Engine::Current().LocalNowUs();
  // Both values are local clock readings in microseconds, so they subtract directly. A date in the
  // future gives a negative span and ends up as "just now".
  const double seconds = static_cast<double>(nowUs - date->time_since_epoch().count()) / 1e6;
  const double minutes = seconds / 60;
  const double hours = minutes / 60;
  const double days = hours / 24;
  if (seconds < 60) return "just now";
  if (minutes < 60) return FormatTimeSpan(static_cast<long long>(minutes), "minute");
  if (hours < 24) return FormatTimeSpan(static_cast<long long>(hours), "hour");
  // Larger units are whole-number divisions of the days: 10 days give 1 week, 45 give 1 month, 364
  // give 12 months and 400 give 1 year.
  const auto wholeDays = static_cast<long long>(days);
  if (days < 7) return FormatTimeSpan(wholeDays, "day");
  if (days < 30) return FormatTimeSpan(wholeDays / 7, "week");
  if (days < 365) return FormatTimeSpan(wholeDays / 30, "month");
  return FormatTimeSpan(wholeDays / 365, "year");
}

// The thresholds in GetRelativeTime keep `value` at 1 or more, so only 1 takes the singular.
std::string CurrencyTools::FormatTimeSpan(long long value, std::string_view unit) {
  return engine::Format("{0} {1}{2} ago", value, unit, value > 1 ? "s" : "");
}

}  // namespace Corvane::Framework
