/*
 * Turns configuration text into a boolean, a double or a 64-bit integer with hand-written parsing
 * that ignores the device's locale. The number readings trim white space, take an optional sign
 * and then scan strictly, so a leftover character is a format error. Syntax is judged apart from
 * range, which lets callers tell malformed text from a number that does not fit.
 */
#include "framework/core/config/TeskConfigValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/errors.h"

namespace Corvane::Framework {
namespace {

// The two shared patterns, matched ignoring case. A text may end in one line feed, as an
// anchored pattern's end also matches just before a final line feed.
constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
// The empty last entry makes empty text, or a lone line feed, read as false.
constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no", "n", "off", ""};

// Only the text is folded to lower case, so the words in the tables must be lower case already.
bool MatchesAny(std::string_view text, const auto& words) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  for (std::string_view word : words) {
    if (word.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == word[i];
    }
    if (same) return true;
  }
  return false;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhite(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void ThrowFormat() { throw engine::FormatException("Input string was not in a correct format."); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Invariant float syntax: white space around, a leading sign, group commas in the whole part,
// a decimal point, an exponent; or the invariant infinity and not-a-number symbols.
double ParseInvariantDouble(std::string_view text) {
  text = TrimWhite(text);
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Compared with the signed text, not the body: "-NaN" falls through and ends as a format error
  // for want of digits.
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();

  std::string whole, fraction;
  std::size_t i = 0;
  // A comma counts only after a digit, and group sizes are not checked: "1,2,3" reads as 123,
  // while ",5" is a format error.
  while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || (body[i] == ',' && !whole.empty()))) {
    if (body[i] != ',') whole += body[i];
    ++i;
  }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') fraction += body[i++];
  }
  // One side of the point is enough, so "5." and ".5" both pass.
  if (whole.empty() && fraction.empty()) ThrowFormat();
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negativeExponent = body[i++] == '-';
    if (i >= body.size() || body[i] < '0' || body[i] > '9') ThrowFormat();
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      // Saturates: anything this large is out of range either way.
      if (exponent < 100000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != body.size()) ThrowFormat();

  // Rebuilds the number in the plain form from_chars reads, without commas or sign: "-1,234.5e2"
  // becomes "1234.5e2", giving 123450, and the sign returns at the end.
  std::string clean = whole.empty() ? "0" : whole;
  if (!fraction.empty()) clean += "." + fraction;
  clean += "e" + std::to_string(exponent);
  double value = 0;
  auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // from_chars reports too large and too small with the same code, so the power of ten of the
  // first non-zero digit decides: "12e400" has order 2 - 0 - 1 + 400 = 401 and throws,
  // "0.001e-400" has -2 - 1 - 400 = -403 and becomes zero.
  if (error == std::errc::result_out_of_range) {
    // Too large is an error; too small is zero.
    std::size_t firstDigit = whole.find_first_not_of('0');
    long long order;
    if (firstDigit != std::string::npos) {
      order = static_cast<long long>(whole.size() - firstDigit) - 1 + exponent;
    } else {
      std::size_t lead = fraction.find_first_not_of('0');
      order = lead == std::string::npos ? -1 : -static_cast<long long>(lead) - 1 + exponent;
    }
    if (order >= 0) throw engine::OverflowException("Value was either too large or too small for a Double.");
    value = 0;
  } else if (error != std::errc() || end != clean.data() + clean.size()) {
    ThrowFormat();
  }
  return negative ? -value : value;
}

std::int64_t ParseInvariantLong(std::string_view text) {
  text = TrimWhite(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) ThrowFormat();
  // Accumulated as a negative number, which has room for the most negative value.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  bool overflow = false;
  // The scan goes on after an overflow, so a bad character further along still gives a format
  // error rather than an overflow. Commas are not accepted here, unlike in the double reading.
  for (char c : text) {
    if (c < '0' || c > '9') ThrowFormat();
    int digit = c - '0';
    // Tests before multiplying, because signed overflow is undefined. Division truncates towards
    // zero: with value -922337203685477580, digit 8 gives that same limit and lands exactly on
    // kMin, while digit 9 gives the limit -922337203685477579 and overflows.
    if (value < (kMin + digit) / 10) overflow = true;
    if (!overflow) value = value * 10 - digit;
  }
  // Without a minus sign, 9223372036854775808 also accumulates to kMin, which has no positive
  // counterpart to return.
  if (overflow || (!negative && value == kMin)) {
    throw engine::OverflowException("Value was either too large or too small for an Int64.");
  }
  return negative ? value : -value;
}

}  // namespace

// The text is not trimmed, so " true" throws, although the number readings accept surrounding
// spaces.
bool TeskConfigValue::BooleanValue() const {
  if (!value_) throw engine::ArgumentNullException("input");
  if (MatchesAny(*value_, kTrue)) return true;
  if (MatchesAny(*value_, kFalse)) return false;
  throw engine::FormatException("ConfigValue '" + *value_ + "' is not a boolean value");
}

double TeskConfigValue::DoubleValue() const { return value_ ? ParseInvariantDouble(*value_) : 0.0; }

std::int64_t TeskConfigValue::LongValue() const { return value_ ? ParseInvariantLong(*value_) : 0; }

}  // namespace Corvane::Framework
