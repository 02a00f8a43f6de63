#pragma once
// Sizes in points to screen pixels, and the tablet test, from the screen's size and dpi.
#include <glm/vec2.hpp>

namespace Corvane::Framework {

class PixelPointUtils {
 public:
  /// Used when the screen reports no dpi (0 or below).
  static constexpr float FallbackDpi = 163.0f;

  /// Points to pixels by the whole-number scale round(round(dpi) / 160), each rounded half to even.
  static glm::vec2 GetPixelsFromPoints(float width, float height);
  /// A diagonal of at least 6.5 inches and a longer side under twice the shorter one. A screen
  /// with a zero side is no tablet; a zero dpi reads as the fallback dpi.
  static bool IsTablet();
};

}  // namespace Corvane::Framework
