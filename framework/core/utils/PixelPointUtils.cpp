/*
 * Reads the screen's size and dpi anew on every call and keeps no state; both methods get their
 * dpi through one helper that supplies the fallback.
 */
#include "framework/core/utils/PixelPointUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"

namespace Corvane::Framework {
namespace {

float ScreenDpi() {
  const float dpi = engine::Screen::dpi();
  return dpi > 0 ? dpi : PixelPointUtils::FallbackDpi;
}

}  // namespace

glm::vec2 PixelPointUtils::GetPixelsFromPoints(float width, float height) {
  // nearbyint rounds half to even under the default rounding mode.
  const float scale = std::nearbyint(std::nearbyint(ScreenDpi()) / 160.0f);
  // At 400 dpi the scale is 400 / 160 = 2.5, which rounds to 2, so 50 points become 100 pixels.
  return {std::nearbyint(scale * width), std::nearbyint(scale * height)};
}

bool PixelPointUtils::IsTablet() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  // Keeps a zero side out of the divisor below.
  if (shorter <= 0) return false;
  const float dpi = ScreenDpi();
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  const float diagonal = std::sqrt(w * w + h * h);
  return diagonal >= 6.5f && longer / shorter < 2;
}

}  // namespace Corvane::Framework
