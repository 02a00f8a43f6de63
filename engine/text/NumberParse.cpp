/*
 * Reads a whole text, apart from surrounding white space, as a double or a 64-bit integer in
 * invariant form. One reader per type does the work and reports an Outcome. The Try functions turn
 * that into a bool and write the caller's result on success alone; the Parse functions throw, with
 * separate exceptions for a malformed text and a value out of range.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/errors.h"

namespace engine {
namespace {

enum class Outcome { Ok, Format, Overflow };

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Validates the text by hand while copying it, without commas or a leading '+', into a string that
// from_chars converts. The digit and zero counts gathered on the way detect zero and tell overflow
// from underflow.
Outcome ReadDouble(std::string_view text, double& result) {
  text = Trim(text);
  if (text == "NaN") {
    result = std::numeric_limits<double>::quiet_NaN();
    return Outcome::Ok;
  }
  if (text == "Infinity" || text == "+Infinity" || text == "-Infinity") {
    result = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return Outcome::Ok;
  }
  // Check the invariant form ourselves and hand from_chars the plain digits.
  std::string clean;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A '+' is not copied, because from_chars rejects it.
  if (negative) clean += '-';
  int intDigits = 0;
  int leadingIntZeros = 0;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      // The counts are equal as long as no nonzero digit has appeared, so zeros inside a number,
      // as in "100", are not counted as leading.
      if (text[i] == '0' && intDigits == leadingIntZeros) ++leadingIntZeros;
      ++intDigits;
      clean += text[i];
    } else if (text[i] == ',' && intDigits > 0) {
      // Commas are skipped after the first digit without checking group sizes: "1,23" reads as
      // 123.
      continue;
    } else {
      break;
    }
  }
  int fracDigits = 0;
  int leadingFracZeros = -1;  // zeros before the first nonzero fraction digit
  if (i < text.size() && text[i] == '.') {
    clean += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      if (text[i] != '0' && leadingFracZeros < 0) leadingFracZeros = fracDigits;
      ++fracDigits;
      clean += text[i];
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  if (intDigits + fracDigits == 0) return Outcome::Format;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    clean += 'e';
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      clean += text[i];
      ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) return Outcome::Format;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Stops growing once it reaches a billion, so a long exponent cannot overflow; the copied
      // text still gets every digit.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
      clean += text[i];
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != text.size()) return Outcome::Format;

  const bool zero = intDigits == leadingIntZeros && leadingFracZeros < 0;
  // A zero mantissa is zero whatever its exponent, and it keeps its sign.
  if (zero) {
    result = negative ? -0.0 : 0.0;
    return Outcome::Ok;
  }
  double value = 0;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond range one way or the other: the leading digit's power of ten tells which.
    const std::int64_t lead =
        intDigits > leadingIntZeros ? exponent + (intDigits - leadingIntZeros) - 1 : exponent - leadingFracZeros - 1;
    // "1e400" has lead 400 and overflows; "0.001e-400" has lead -400 - 2 - 1 = -403, too small for
    // a double, and becomes a signed zero.
    if (lead >= 0) return Outcome::Overflow;
    result = negative ? -0.0 : 0.0;
    return Outcome::Ok;
  }
  if (ec != std::errc() || end != clean.data() + clean.size()) return Outcome::Format;
  result = value;
  return Outcome::Ok;
}

// Accepts an optional sign and digits, with no commas, point or exponent.
Outcome ReadInt64(std::string_view text, std::int64_t& result) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return Outcome::Format;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : text) {
    if (!IsDigit(c)) return Outcome::Format;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Overflow is noted but the scan goes on, so a bad character later in the text still makes it
    // a format error.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
    else magnitude = magnitude * 10 + digit;
  }
  // The negative side reaches one further: 2^63 is allowed after '-', 2^63 - 1 otherwise.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  if (overflow || magnitude > limit) return Outcome::Overflow;
  // Negating as unsigned lets a magnitude of 2^63 become the smallest Int64 without signed
  // overflow.
  result = negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude) : static_cast<std::int64_t>(magnitude);
  return Outcome::Ok;
}

}  // namespace

bool TryParseDouble(std::string_view text, double& result) {
  // Read into a local so a failed parse leaves the caller's result as it was.
  double value;
  if (ReadDouble(text, value) != Outcome::Ok) return false;
  result = value;
  return true;
}

double ParseDouble(std::string_view text) {
  double value = 0;
  switch (ReadDouble(text, value)) {
    case Outcome::Ok: return value;
    // Values too close to zero do not come here, since ReadDouble returns them as zero.
    case Outcome::Overflow:
      throw OverflowException("Value was either too large or too small for a Double.");
    case Outcome::Format: break;
  }
  throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

bool TryParseInt64(std::string_view text, std::int64_t& result) {
  std::int64_t value;
  if (ReadInt64(text, value) != Outcome::Ok) return false;
  result = value;
  return true;
}

std::int64_t ParseInt64(std::string_view text) {
  std::int64_t value = 0;
  switch (ReadInt64(text, value)) {
    case Outcome::Ok: return value;
    case Outcome::Overflow:
      throw OverflowException("Value was either too large or too small for an Int64.");
    case Outcome::Format: break;
  }
  // Quotes the text as passed in, with its white space, since the reader trims its own view.
  throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

}  // namespace engine
