/*
 * Turns numbers into short texts and holds small arithmetic, angle and colour helpers; the only
 * state is a suffix table built on first use. Abbreviation splits a value into a power of 1000 and
 * what is left, then looks the power up in that table. The unsigned 64-bit form shares the double
 * path, while the float form rounds down and goes through the 32-bit one. Negative numbers count
 * as below 1000 and get no suffix.
 */
#include "template/core/extensions/NumberExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "template/core/extensions/Utf8Units.h"

namespace Corvane {

namespace {

constexpr double kLn1000 = 6.907755278982137;
constexpr float kLn1000f = 6.9077554f;
constexpr double kDegToRad = 0.017453292;
constexpr std::string_view kFirstSuffixes[] = {"k", "m", "b", "t", "q"};

std::string RemoveAtEnds(std::string text, std::string_view piece) {
  // An empty piece matches everywhere and erases nothing, so the loops below would never end.
  if (piece.empty()) return text;
  while (text.size() >= piece.size() && text.compare(0, piece.size(), piece) == 0) text.erase(0, piece.size());
  while (text.size() >= piece.size() && text.compare(text.size() - piece.size(), piece.size(), piece) == 0) {
    text.erase(text.size() - piece.size());
  }
  return text;
}

// Power 0 has no entry, so callers must deal with values below 1000 first. The largest finite
// double gives power 102, well within the 681 entries.
const std::string& Suffix(int power) {
  const auto& table = ExtensionHelpers::CURRENCY_ABBREVATIONS();
  return table[static_cast<std::size_t>(power - 1)];
}

// At or above 1000, finite.
std::string AbbreviateLarge(double n) {
  // With a point as separator, 100500 gives e = 1 and "100.50", is cut to "100.", loses the bare
  // separator and ends as "100k".
  const int e = static_cast<int>(std::log(n) / kLn1000);
  const double m = n / std::pow(1000.0, e);
  const auto& culture = engine::Culture::Current();
  std::string digits = engine::FormatNumber(m, "0.00", culture);
  digits.resize(utf8units::PrefixBytes(digits, 4));
  return RemoveAtEnds(std::move(digits), culture.decimalSeparator) + Suffix(e);
}

std::string WholeNumberText(double rounded) {
  // The "#" pattern may write no digit for zero, hence the test for a blank text.
  std::string text = engine::FormatNumber(rounded, "#");
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "0";
  return text;
}

// The wraps add or take 360 one turn at a time; a float far out would never move, so
// it is first brought near with fmod (only a whole number of turns can differ, at a bound).
float NearTurns(float angle) {
  // fmod keeps the sign and leaves less than one turn: 3700 becomes 100, -3700 becomes -100.
  return std::fabs(angle) > 3600.0f ? std::fmod(angle, 360.0f) : angle;
}

template <class T>
T RepeatMultiply(T val, int pow) {
  T result = 1;
  for (int i = 0; i < pow; ++i) result *= val;
  return result;
}

}  // namespace

const std::vector<std::string>& ExtensionHelpers::CURRENCY_ABBREVATIONS() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t(std::begin(kFirstSuffixes), std::end(kFirstSuffixes));
    // "aa" lands at index 5 and so stands for 1000^6; the push order alone ties a suffix to its
    // power.
    for (char a = 'a'; a <= 'z'; ++a) {
      for (char b = 'a'; b <= 'z'; ++b) t.push_back(std::string{a, b});
    }
    return t;
  }();
  return table;
}

std::string IntegerExtensions::AbbrivateNum(std::int32_t n) {
  if (n < 1000) return std::to_string(n);
  const float value = static_cast<float>(n);
  // The text is not cut on this path: 12340 gives p = 1 and "12.34k", where the 64-bit form gives
  // "12.3k".
  const int p = static_cast<int>(std::log(value) / kLn1000f);
  const float v = value / std::pow(1000.0f, static_cast<float>(p));
  return engine::FormatNumber(v, "0.00") + Suffix(p);
}

std::string IntegerExtensions::AbbrivateNum(std::uint64_t n) {
  if (n < 1000) return std::to_string(n);
  return AbbreviateLarge(static_cast<double>(n));
}

std::string IntegerExtensions::GetOrderText(int index) {
  // The teens are tested before the last digit, so 111 gives "111th" but 121 gives "121st".
  // Remainders keep the sign, so negative numbers end in "th".
  const int lastTwo = index % 100;
  if (lastTwo >= 11 && lastTwo <= 19) return engine::Format("{0}th", index);
  switch (index % 10) {
    case 1:
      return engine::Format("{0}st", index);
    case 2:
      return engine::Format("{0}nd", index);
    case 3:
      return engine::Format("{0}rd", index);
    default:
      return engine::Format("{0}th", index);
  }
}

std::vector<int> IntegerExtensions::AddRange(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

bool IntegerExtensions::Between(int x, int min, int max, bool inclusive) {
  return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

std::int32_t IntegerExtensions::Pow(std::int32_t val, int pow) {
  // Unsigned arithmetic wraps by definition, where signed overflow is undefined; 2 to the power 31
  // comes back as -2147483648.
  std::uint32_t result = 1;
  for (int i = 0; i < pow; ++i) result *= static_cast<std::uint32_t>(val);
  return static_cast<std::int32_t>(result);
}

engine::Color IntegerExtensions::ToColor(std::uint32_t colorCode) {
  return engine::Color::FromBytes(static_cast<int>((colorCode >> 24) & 0xFF), static_cast<int>((colorCode >> 16) & 0xFF),
                                  static_cast<int>((colorCode >> 8) & 0xFF), static_cast<int>(colorCode & 0xFF));
}

engine::Color IntegerExtensions::ToColor(std::int32_t colorCode) {
  // The cast keeps the bit pattern, so -1 gives 255 in all four channels.
  return ToColor(static_cast<std::uint32_t>(colorCode));
}

std::string FloatExtensions::AbbrivateNum(float n) {
  if (!std::isfinite(n)) return engine::FormatNumber(n, "N0");
  const float down = std::floor(n);
  constexpr auto kMin = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  // The largest float below 2^31.
  constexpr float kMax = 2147483520.0f;
  // Casting a float outside the 32-bit range to an integer is undefined, so it is saturated first;
  // 3e9 ends as "2.15b".
  const float clamped = down < kMin ? kMin : (down > kMax ? kMax : down);
  return IntegerExtensions::AbbrivateNum(static_cast<std::int32_t>(clamped));
}

std::string FloatExtensions::ToIntString(float n) { return WholeNumberText(std::nearbyint(static_cast<double>(n))); }

bool FloatExtensions::Between(float x, float min, float max, bool inclusive) {
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  return inclusive ? (lo <= x && x <= hi) : (lo < x && x < hi);
}

bool FloatExtensions::IsClockwise(float angle1, float angle2) {
  // From 350 to 10 the difference is -340, wrapped to 20, so the result is true. Equal angles give
  // false, and a half turn keeps its sign: 0 to 180 is true, 0 to -180 false.
  float d = angle2 - angle1;
  if (!std::isfinite(d)) return false;
  d = NearTurns(d);
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d > 0.0f;
}

float FloatExtensions::ToAngle180(float angle) {
  if (!std::isfinite(angle)) return angle;
  angle = NearTurns(angle);
  while (angle < -180.0f) angle += 360.0f;
  while (angle > 180.0f) angle -= 360.0f;
  return angle;
}

float FloatExtensions::ToAngle360(float angle) {
  if (!std::isfinite(angle)) return angle;
  angle = NearTurns(angle);
  while (angle < 0.0f) angle += 360.0f;
  while (angle > 360.0f) angle -= 360.0f;
  return angle;
}

float FloatExtensions::Pow(float val, int pow) { return RepeatMultiply(val, pow); }

glm::vec2 FloatExtensions::DegreeToDirection(float deg) {
  const double rad = static_cast<double>(deg) * kDegToRad;
  return {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
}

double FloatExtensions::Lerp(float t, double start, double end) {
  const double k = std::clamp(static_cast<double>(t), 0.0, 1.0);
  return start + (end - start) * k;
}

std::string DoubleExtensions::AbbrivateNum(double n) {
  // NaN is not below 1000 either, so the finite test has to keep it from the logarithm and integer
  // cast of the long path.
  if (!std::isfinite(n) || n < 1000) return engine::FormatNumber(n, "N0");
  return AbbreviateLarge(n);
}

std::string DoubleExtensions::ToIntString(double n) { return WholeNumberText(std::nearbyint(n)); }

double DoubleExtensions::Pow(double val, int pow) { return RepeatMultiply(val, pow); }

double DoubleExtensions::Clamp(double val, double min, double max) {
  // NaN fails both tests and comes back unchanged.
  if (val < min) return min;
  if (val > max) return max;
  return val;
}

}  // namespace Corvane
