#pragma once
// Colour changes by channel: hue, saturation and value through ColorHSV, alpha directly.
#include "engine/ui/Color.h"
#include "template/core/utilities/ColorHSV.h"

namespace Corvane {

class ColorExtensions {
 public:
  /// The colour as HSV with the hue replaced (not clamped).
  static Utilities::ColorHSV H(const engine::Color& color, float h);
  /// The colour as HSV with the saturation replaced (not clamped).
  static Utilities::ColorHSV S(const engine::Color& color, float s);
  /// The colour as HSV with the value replaced (not clamped).
  static Utilities::ColorHSV V(const engine::Color& color, float v);
  static engine::Color ChangeAlpha(const engine::Color& color, float alpha);
  /// Red, green and blue of `newColor`, alpha of `color`.
  static engine::Color ChangeColor(const engine::Color& color, const engine::Color& newColor);
};

}  // namespace Corvane
