#pragma once
// Number helpers of the template: abbreviation with suffixes ("1.23k"), whole-number texts,
// ordinals, ranges, powers, angles and colours from 32-bit codes. Texts follow the engine's
// current culture where a pattern with decimals is involved.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace Corvane {

class ExtensionHelpers {
 public:
  /// "k", "m", "b", "t", "q", then "aa" to "zz": entry e - 1 stands for 1000^e.
  static const std::vector<std::string>& CURRENCY_ABBREVATIONS();
};

class IntegerExtensions {
 public:
  /// Below 1000 the plain digits; else two decimals and a suffix ("1.00k", "1000.00k").
  static std::string AbbrivateNum(std::int32_t n);
  /// Below 1000 the plain digits; else as the double one ("1.23k", "12.3k", "1000k").
  static std::string AbbrivateNum(std::uint64_t n);
  /// "1st", "2nd", "3rd", "4th", "11th", "21st".
  static std::string GetOrderText(int index);
  static std::vector<int> AddRange(const std::vector<int>& a, const std::vector<int>& b);
  /// Bounds as given, not reordered.
  static bool Between(int x, int min, int max, bool inclusive = false);
  /// Wraps on overflow; 1 for a power of 0 or below.
  static std::int32_t Pow(std::int32_t val, int pow);
  /// 0xRRGGBBAA.
  static engine::Color ToColor(std::uint32_t colorCode);
  static engine::Color ToColor(std::int32_t colorCode);
};

class FloatExtensions {
 public:
  /// The 32-bit one of the number rounded down (saturated to the 32-bit range); a NaN or an
  /// infinity gives its own text.
  static std::string AbbrivateNum(float n);
  /// Rounded (halves to even) and written without decimals; "0" rather than empty.
  static std::string ToIntString(float n);
  /// Bounds put in order first.
  static bool Between(float x, float min, float max, bool inclusive = false);
  /// Whether turning from angle1 to angle2 the short way is counter-clockwise (degrees).
  static bool IsClockwise(float angle1, float angle2);
  /// Into -180 to 180 degrees.
  static float ToAngle180(float angle);
  /// Into 0 to 360 degrees (360 stays 360).
  static float ToAngle360(float angle);
  static float Pow(float val, int pow);
  /// (cos deg, sin deg).
  static glm::vec2 DegreeToDirection(float deg);
  /// t clamped to 0 to 1.
  static double Lerp(float t, double start, double end);
};

class DoubleExtensions {
 public:
  /// Below 1000 the "N0" text; else at most four characters of "0.00" and a suffix; a NaN or
  /// an infinity gives its "N0" text.
  static std::string AbbrivateNum(double n);
  static std::string ToIntString(double n);
  static double Pow(double val, int pow);
  static double Clamp(double val, double min, double max);
};

}  // namespace Corvane
