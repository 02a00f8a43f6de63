#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A decimal number: 0.DIGITS x 10^point, DIGITS without leading zeros ("" is zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  char DigitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

  /// Keeps `decimals` fraction digits; a dropped part of one half or more rounds the magnitude up.
  void RoundTo(int decimals) {
    const int keep = point + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {
      digits.clear();
      return;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++point;
    } else {
      ++digits[i];
    }
  }
};

template <class F>
Decimal FromShortest(F value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  // Shortest scientific form: "d.ddde+XX", the digits that read back as this very value.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, written.ptr - buffer);
  auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  auto exp = text.substr(e + 1);
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  d.point = exponent + 1;
  return d;
}

struct Pattern {
  bool grouping = false;
  int minInt = 0;
  int minFrac = 0;
  int maxFrac = 0;
  std::string prefix;
  std::string suffix;
};

std::optional<Pattern> ParseStandard(std::string_view pattern) {
  if (pattern.empty()) return std::nullopt;
  const char kind = pattern[0];
  if (kind != 'N' && kind != 'n' && kind != 'F' && kind != 'f') return std::nullopt;
  int precision = 2;
  auto rest = pattern.substr(1);
  if (!rest.empty()) {
    if (rest.size() > 2) return std::nullopt;
    precision = 0;
    for (char c : rest) {
      if (c < '0' || c > '9') return std::nullopt;
      precision = precision * 10 + (c - '0');
    }
  }
  Pattern p;
  p.grouping = kind == 'N' || kind == 'n';
  p.minInt = 1;
  p.minFrac = p.maxFrac = precision;
  return p;
}

std::optional<Pattern> ParseCustom(std::string_view pattern) {
  Pattern p;
  // Each character is either a literal (in `prefix` before the number, `suffix` after) or
  // part of the number; a literal inside the number is not supported.
  enum class Where { Before, Number, After } where = Where::Before;
  bool seenPoint = false;
  bool seenPlaceholder = false;
  bool commaPending = false;  // a ',' not yet followed by an integer placeholder
  int intPlaceholders = 0;
  int leftmostIntZero = -1;
  int fracPlaceholders = 0;
  int rightmostFracZero = -1;

  auto literal = [&](std::string_view text) {
    if (where == Where::Number) where = Where::After;
    (where == Where::Before ? p.prefix : p.suffix) += text;
  };

  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '0' || c == '#' || c == '.' || c == ',') {
      if (where == Where::After) return std::nullopt;
      where = Where::Number;
      if (c == '.') {
        if (seenPoint) return std::nullopt;
        if (commaPending) return std::nullopt;  // "0,." scales by 1000 elsewhere; not ours
        seenPoint = true;
      } else if (c == ',') {
        if (seenPoint || intPlaceholders == 0) return std::nullopt;
        commaPending = true;
      } else if (!seenPoint) {
        if (commaPending) p.grouping = true;
        commaPending = false;
        if (c == '0' && leftmostIntZero < 0) leftmostIntZero = intPlaceholders;
        ++intPlaceholders;
        seenPlaceholder = true;
      } else {
        if (c == '0') rightmostFracZero = fracPlaceholders;
        ++fracPlaceholders;
        seenPlaceholder = true;
      }
      continue;
    }
    if (commaPending) return std::nullopt;
    if (c == '%' || c == ';') return std::nullopt;  // percent scaling and sections: not ours
    if ((c == 'E' || c == 'e') && where == Where::Number) return std::nullopt;  // exponent form
    if (c == '\\') {
      if (i + 1 >= pattern.size()) return std::nullopt;
      literal(pattern.substr(++i, 1));
    } else if (c == '\'' || c == '"') {
      auto end = pattern.find(c, i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      literal(pattern.substr(i + 1, end - i - 1));
      i = end;
    } else {
      literal(pattern.substr(i, 1));
    }
  }
  if (commaPending || !seenPlaceholder) return std::nullopt;
  p.minInt = leftmostIntZero < 0 ? 0 : intPlaceholders - leftmostIntZero;
  p.maxFrac = fracPlaceholders;
  p.minFrac = rightmostFracZero + 1;
  return p;
}

std::optional<Pattern> ParsePattern(std::string_view pattern) {
  if (auto p = ParseStandard(pattern)) return p;
  return ParseCustom(pattern);
}

std::string Render(Decimal d, const Pattern& p, const Culture& culture) {
  d.RoundTo(p.maxFrac);
  std::string integer;
  for (int i = 0; i < d.point; ++i) integer += d.DigitAt(i);
  if (static_cast<int>(integer.size()) < p.minInt) integer.insert(0, p.minInt - integer.size(), '0');
  if (p.grouping && integer.size() > 3) {
    std::string grouped;
    const std::size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    grouped += integer.substr(0, first);
    for (std::size_t i = first; i < integer.size(); i += 3) grouped += culture.groupSeparator + integer.substr(i, 3);
    integer = std::move(grouped);
  }
  std::string fraction;
  for (int j = 0; j < p.maxFrac; ++j) fraction += d.DigitAt(d.point + j);
  while (static_cast<int>(fraction.size()) > p.minFrac && fraction.back() == '0') fraction.pop_back();

  std::string out;
  if (d.negative && !d.IsZero()) out += '-';
  out += p.prefix;
  out += integer;
  if (!fraction.empty()) out += culture.decimalSeparator + fraction;
  out += p.suffix;
  return out;
}

const char* NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

template <class F>
std::string Shortest(F value) {
  if (auto text = NonFinite(value)) return text;
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

std::string Unsupported(std::string_view pattern, std::string fallback) {
  Debug::LogError("FormatNumber: unsupported pattern \"" + std::string(pattern) + "\"");
  return fallback;
}

template <class F>
std::string FormatFloating(F value, std::string_view pattern, const Culture& culture) {
  auto p = ParsePattern(pattern);
  if (!p) return Unsupported(pattern, Shortest(value));
  if (auto text = NonFinite(value)) return text;
  return Render(FromShortest(value), *p, culture);
}

}  // namespace

std::string FloatToString(float value) { return Shortest(value); }
std::string DoubleToString(double value) { return Shortest(value); }

std::string FormatNumber(double value, std::string_view pattern, const Culture& culture) {
  return FormatFloating(value, pattern, culture);
}

std::string FormatNumber(float value, std::string_view pattern, const Culture& culture) {
  return FormatFloating(value, pattern, culture);
}

namespace detail {
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view pattern, const Culture& culture) {
  Decimal d;
  d.negative = negative;
  if (magnitude != 0) {
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
  }
  auto p = ParsePattern(pattern);
  if (!p) return Unsupported(pattern, magnitude == 0 ? "0" : (negative ? "-" : "") + d.digits);
  return Render(std::move(d), *p, culture);
}
}  // namespace detail

}  // namespace engine
