#pragma once
// A colour as hue, saturation, value and alpha, each 0 to 1 (hue as a fraction of the circle).
// The constructors clamp; fields written directly are taken as they are, so a value above 1
// converts to channels above 1.
#include "engine/ui/Color.h"

namespace Corvane::Utilities {

struct ColorHSV {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  float a = 0.0f;

  constexpr ColorHSV() = default;
  /// Each clamped to 0 to 1.
  ColorHSV(float h, float s, float v, float a);
  /// Alpha 1.
  ColorHSV(float h, float s, float v);
  /// Channels on a 0 to 255 scale, then clamped to 0 to 1.
  ColorHSV(int h, int s, int v, int a);
  ColorHSV(int h, int s, int v);
  /// From red, green and blue; alpha taken as it is.
  explicit ColorHSV(const engine::Color& color);

  /// Red, green and blue of h, s and v, not clamped; alpha `a`. A hue outside 0 to 1 goes
  /// round the circle.
  engine::Color ToColor() const;
  operator engine::Color() const { return ToColor(); }

  /// Blends the shorter way round the hue circle; t clamped to 0 to 1. Alpha is always 1.
  static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
  /// Both colours as HSV, then the blend above.
  static ColorHSV Lerp(const engine::Color& c1, const engine::Color& c2, float t);

  friend constexpr bool operator==(const ColorHSV&, const ColorHSV&) = default;
};

}  // namespace Corvane::Utilities
