/*
 * Turns two version texts into lists of 32-bit numbers and compares them piece by piece from the
 * left. A text first loses its "_internal" marks and is cut at the dots, then each piece goes
 * through a permissive number reader whose failures count as 0. The first differing piece decides,
 * and a shorter list is treated as if filled up with zeros.
 */
#include "framework/core/utils/TeskVersionUtils.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvane::Framework {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A version piece is read permissively, as an invariant "any style" integer: surrounding white
// space, a sign before or after the digits (or parentheses), thousands separators, a decimal
// point with only zeros after it, an exponent. Anything else, or a value out of range, reads 0.
std::optional<std::int32_t> ParseAnyStyleInt(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && IsWhite(s[i])) ++i;
  bool negative = false;
  bool leadingSign = false;
  bool parens = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    leadingSign = true;
    ++i;
  } else if (i < n && s[i] == '(') {
    parens = true;
    negative = true;
    ++i;
  }
  // Digits with group separators; kept as a decimal mantissa and a power-of-ten shift.
  std::string digits;
  bool anyDigit = false;
  while (i < n && (IsDigit(s[i]) || (s[i] == ',' && anyDigit))) {
    if (IsDigit(s[i])) {
      digits += s[i];
      anyDigit = true;
    }
    ++i;
  }
  // The power of ten still to apply: "1.50e1" gives the digits 150 and a scale of -2 + 1 = -1, so
  // one zero is dropped and 15 remains.
  std::int64_t scale = 0;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) {
      digits += s[i];
      anyDigit = true;
      --scale;
      ++i;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    // Without digits after it the e stays unread, and the check for leftover characters rejects
    // the piece.
    if (j < n && IsDigit(s[j])) {
      std::int64_t exponent = 0;
      while (j < n && IsDigit(s[j])) {
        // The cap keeps a long run of exponent digits from overflowing the 64-bit counter.
        exponent = std::min<std::int64_t>(exponent * 10 + (s[j] - '0'), 100000);
        ++j;
      }
      scale += expNegative ? -exponent : exponent;
      i = j;
    }
  }
  if (!leadingSign && !parens && i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (parens) {
    if (i >= n || s[i] != ')') return std::nullopt;
    ++i;
  }
  while (i < n && IsWhite(s[i])) ++i;
  if (i != n) return std::nullopt;

  // Apply the shift: digits dropped on the right must be zeros, the value must fit 32 bits.
  std::size_t keep = digits.size();
  if (scale < 0) {
    // No more digits can go than there are: "0e-5" has one digit, so one is dropped rather than
    // five.
    const auto drop = static_cast<std::size_t>(std::min<std::int64_t>(-scale, static_cast<std::int64_t>(digits.size())));
    keep = digits.size() - drop;
    for (std::size_t k = keep; k < digits.size(); ++k) {
      if (digits[k] != '0') return std::nullopt;
    }
    scale = 0;
  }
  std::int64_t value = 0;
  // The negative range reaches one further, so -2147483648 still fits.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (std::size_t k = 0; k < keep; ++k) {
    value = value * 10 + (digits[k] - '0');
    if (value > limit) return std::nullopt;
  }
  // Stopping at zero spares the loop a huge exponent, as in "0e100000".
  for (std::int64_t k = 0; k < scale && value != 0; ++k) {
    value *= 10;
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::vector<std::int32_t> VersionStringToInts(std::string version) {
  static constexpr std::string_view kInternal = "_internal";
  // The search resumes where the mark was cut, so repeated marks go too.
  for (auto pos = version.find(kInternal); pos != std::string::npos; pos = version.find(kInternal, pos)) {
    version.erase(pos, kInternal.size());
  }
  std::vector<std::int32_t> pieces;
  std::size_t start = 0;
  while (true) {
    const auto dot = version.find('.', start);
    const auto piece = std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // An empty piece reads 0 as well: "1.2." gives 1, 2, 0.
    pieces.push_back(ParseAnyStyleInt(piece).value_or(0));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return pieces;
}

std::int32_t VersionPiece(const std::vector<std::int32_t>& versionInts, std::size_t pieceIndex) {
  return pieceIndex < versionInts.size() ? versionInts[pieceIndex] : 0;
}

}  // namespace

int TeskVersionUtils::CompareVersions(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b || a->empty() || b->empty()) return 0;
  const auto left = VersionStringToInts(*a);
  const auto right = VersionStringToInts(*b);
  // Counting to the longer list makes "1.2" equal to "1.2.0" and lower than "1.2.1".
  const auto count = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto l = VersionPiece(left, i);
    const auto r = VersionPiece(right, i);
    if (l < r) return -1;
    if (l > r) return 1;
  }
  return 0;
}

bool TeskVersionUtils::IsEqualVersion(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Compares the texts themselves, so "1.2" and "1.2.0" differ here although CompareVersions gives
  // 0 for them.
  return a == b;
}

}  // namespace Corvane::Framework
