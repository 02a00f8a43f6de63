/*
 * Formats numbers in two halves: the pattern text is parsed into a Pattern, and the value becomes
 * a Decimal, a string of decimal digits that Render rounds, pads, groups and signs. Floating
 * values enter by their shortest round-trip digits and integers by their magnitude, so rounding
 * works on decimal digits and not in binary. Hexadecimal skips Decimal and prints the raw bits.
 * The Try functions return none for an unsupported pattern, while FormatNumber logs it and falls
 * back to plain text.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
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
  // May be negative or larger than the digit count: 12.5 is "125" with 2, 0.005 is "5" with -2,
  // 1e20 is "1" with 21.
  int point = 0;

  // Positions outside the stored digits read as '0', which supplies the trailing zeros of 1e20 and
  // the leading fraction zeros of 0.005.
  char DigitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

  /// Keeps `decimals` fraction digits; a dropped part of one half or more rounds the magnitude up.
  void RoundTo(int decimals) {
    // The number of leading digits that survive: 0.125 to two decimals keeps 2, and the third
    // digit, '5', rounds "12" up to "13".
    const int keep = point + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    // The first digit lies below the place that decides rounding, so the value is under a tenth of
    // the last kept unit and becomes zero.
    if (keep < 0) {
      digits.clear();
      return;
    }
    // keep may be 0 here: 0.5 to no decimals drops its one digit, then the carry below inserts a
    // '1' and the result is 1.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // The carry ran past the first digit, so the number grows by one place: 9.99 to one decimal
    // goes "99", "00", "100" with point 2, which is 10.0.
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
  // Zero has no digits but keeps its sign bit; Render drops the minus.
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
  // from_chars does not accept a leading '+', which to_chars writes for exponents of zero and up.
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // Scientific form has one digit before the point and Decimal has none, hence the extra one:
  // "1.25e+01" becomes "125" with point 2.
  d.point = exponent + 1;
  return d;
}

// What Render needs from a pattern. Integers are zero-padded to minInt; fractions are rounded to
// maxFrac, then lose trailing zeros down to minFrac. Currency takes its surrounding text from the
// culture instead of prefix and suffix.
struct Pattern {
  enum class Kind { Number, Currency, Hex } kind = Kind::Number;
  bool upper = true;  // hexadecimal digits
  bool grouping = false;
  int minInt = 0;
  int minFrac = 0;
  int maxFrac = 0;
  std::string prefix;
  std::string suffix;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One letter, then only digits: decided here, supported or not, never read as a custom pattern.
bool IsStandard(std::string_view pattern) {
  if (pattern.empty() || !IsLetter(pattern[0])) return false;
  for (char c : pattern.substr(1))
    if (!IsDigit(c)) return false;
  return true;
}

// Expects a pattern that passed IsStandard: the first character is read unchecked and the rest are
// taken as digits.
std::optional<Pattern> ParseStandard(std::string_view pattern) {
  const char kind = pattern[0];
  const auto digits = pattern.substr(1);
  int precision = -1;  // not given
  if (!digits.empty()) {
    precision = 0;
    for (char c : digits) {
      precision = precision * 10 + (c - '0');
      // Checked at each digit, so a long run of digits is refused before the int can overflow.
      if (precision > kMaxNumberPrecision) return std::nullopt;
    }
  }
  Pattern p;
  switch (kind) {
    case 'N':
    case 'n': p.grouping = true; break;
    case 'F':
    case 'f': break;
    case 'C':
    case 'c':
      p.kind = Pattern::Kind::Currency;
      p.grouping = true;
      break;
    case 'X':
    case 'x':
      p.kind = Pattern::Kind::Hex;
      p.upper = kind == 'X';
      // Without a precision this is max(-1, 1), so at least one digit is asked for.
      p.minInt = std::max(precision, 1);
      return p;
    default: return std::nullopt;
  }
  p.minInt = 1;
  p.minFrac = p.maxFrac = precision < 0 ? 2 : precision;
  return p;
}

// Reads the pattern in one pass, counting placeholders and noting where the outermost zeros stand.
// "#,##0.0#" has four integer placeholders with the first '0' at index 3, so minInt is 1; its
// fraction gives minFrac 1 and maxFrac 2, and the comma turns grouping on.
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

  // The first literal after a placeholder ends the number, and a placeholder met after that makes
  // the pattern unsupported.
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
    // Elsewhere the letter is an ordinary literal, so "0 E" is accepted.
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
  // Every place from the leftmost '0' to the point must show, even a '#': "0##" pads to three
  // digits.
  p.minInt = leftmostIntZero < 0 ? 0 : intPlaceholders - leftmostIntZero;
  p.maxFrac = fracPlaceholders;
  p.minFrac = rightmostFracZero + 1;
  return p;
}

std::optional<Pattern> ParsePattern(std::string_view pattern) {
  return IsStandard(pattern) ? ParseStandard(pattern) : ParseCustom(pattern);
}

// Takes the Decimal by value because rounding changes it.
std::string Render(Decimal d, const Pattern& p, const Culture& culture) {
  // Rounding comes first because a carry can add an integer digit, which padding and grouping must
  // see.
  d.RoundTo(p.maxFrac);
  std::string integer;
  for (int i = 0; i < d.point; ++i) integer += d.DigitAt(i);
  // Padding precedes grouping, so the added zeros are grouped too: 5 under "0,000" is "0,005".
  if (static_cast<int>(integer.size()) < p.minInt) integer.insert(0, p.minInt - integer.size(), '0');
  if (p.grouping && integer.size() > 3) {
    std::string grouped;
    // The leading group takes the one to three digits left over: seven digits split 1,3,3 and six
    // split 3,3.
    const std::size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    grouped += integer.substr(0, first);
    for (std::size_t i = first; i < integer.size(); i += 3) grouped += culture.groupSeparator + integer.substr(i, 3);
    integer = std::move(grouped);
  }
  std::string fraction;
  for (int j = 0; j < p.maxFrac; ++j) fraction += d.DigitAt(d.point + j);
  while (static_cast<int>(fraction.size()) > p.minFrac && fraction.back() == '0') fraction.pop_back();

  std::string number = std::move(integer);
  if (!fraction.empty()) number += culture.decimalSeparator + fraction;
  // Tested on the rounded digits, so -0.001 under "0.00" gives "0.00" without a minus.
  const bool negative = d.negative && !d.IsZero();
  if (p.kind == Pattern::Kind::Currency) {
    std::string out;
    // The number carries no sign here; the chosen culture pattern supplies it. Inserted text is
    // not scanned again, so a symbol such as "R$" is not expanded twice.
    for (char c : negative ? culture.currencyNegativePattern : culture.currencyPositivePattern) {
      if (c == '$') out += culture.currencySymbol;
      else if (c == 'n') out += number;
      else out += c;
    }
    return out;
  }
  // The minus goes before the prefix: -5 under "(0)" is "-(5)".
  return (negative ? "-" : "") + p.prefix + number + p.suffix;
}

// Takes the lowest four bits each round and puts them in front. The loop body runs once even for
// zero, giving "0"; 255 with minInt 4 gives "00FF".
std::string RenderHex(std::uint64_t bits, const Pattern& p) {
  const char* digits = p.upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < p.minInt) out.insert(0, p.minInt - out.size(), '0');
  return out;
}

// Null means the value is finite and has digits to format.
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

template <class F>
std::optional<std::string> TryFormatFloating(F value, std::string_view pattern, const Culture& culture) {
  auto p = ParsePattern(pattern);
  // The pattern is judged before the value, so NaN under an unsupported pattern is refused like
  // any other number.
  if (!p || p->kind == Pattern::Kind::Hex) return std::nullopt;
  // Must come before FromShortest, which expects a finite value with an exponent in its text.
  if (auto text = NonFinite(value)) return text;
  return Render(FromShortest(value), *p, culture);
}

template <class F>
std::string FormatFloating(F value, std::string_view pattern, const Culture& culture) {
  if (auto text = TryFormatFloating(value, pattern, culture)) return *std::move(text);
  return detail::ReportUnsupportedPattern(pattern, Shortest(value));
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

std::optional<std::string> TryFormatNumber(double value, std::string_view pattern, const Culture& culture) {
  return TryFormatFloating(value, pattern, culture);
}

std::optional<std::string> TryFormatNumber(float value, std::string_view pattern, const Culture& culture) {
  return TryFormatFloating(value, pattern, culture);
}

std::optional<std::string> TryFormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits,
                                            std::string_view pattern, const Culture& culture) {
  auto p = ParsePattern(pattern);
  if (!p) return std::nullopt;
  if (p->kind == Pattern::Kind::Hex) return RenderHex(bits, *p);
  Decimal d;
  d.negative = negative;
  if (magnitude != 0) {
    // Trailing zeros may stay: 120 is "120" with point 3. Zero skips this and keeps its digits
    // empty, as Decimal requires.
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
  }
  return Render(std::move(d), *p, culture);
}

// Hands the fallback back to its caller, so reporting and returning the plain number are one
// expression.
std::string ReportUnsupportedPattern(std::string_view pattern, std::string fallback) {
  Debug::LogError("FormatNumber: unsupported pattern \"" + std::string(pattern) + "\"");
  return fallback;
}

}  // namespace detail

}  // namespace engine
