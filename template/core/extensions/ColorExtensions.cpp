/*
 * Returns changed copies of a colour and leaves the input untouched. Hue, saturation and value
 * edits convert to HSV, overwrite one channel and stay in HSV, so further channel edits can follow
 * before converting back.
 */
#include "template/core/extensions/ColorExtensions.h"

namespace Corvane {

using Utilities::ColorHSV;

ColorHSV ColorExtensions::H(const engine::Color& color, float h) {
  ColorHSV hsv(color);
  hsv.h = h;
  return hsv;
}

ColorHSV ColorExtensions::S(const engine::Color& color, float s) {
  ColorHSV hsv(color);
  hsv.s = s;
  return hsv;
}

ColorHSV ColorExtensions::V(const engine::Color& color, float v) {
  ColorHSV hsv(color);
  hsv.v = v;
  return hsv;
}

engine::Color ColorExtensions::ChangeAlpha(const engine::Color& color, float alpha) { return color.WithAlpha(alpha); }

engine::Color ColorExtensions::ChangeColor(const engine::Color& color, const engine::Color& newColor) {
  return newColor.WithAlpha(color.a);
}

}  // namespace Corvane
