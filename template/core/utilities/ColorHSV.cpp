/*
 * Converts colours between RGB and HSV and blends them in HSV. Lerp on two RGB colours converts
 * both, mixes the parts and returns HSV, which ToColor turns back into channels. Hue is circular:
 * 0 and 1 are the same red.
 */
#include "template/core/utilities/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Utilities {

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float FromByte(int x) { return Clamp01(static_cast<float>(x) / 255.0f); }

}  // namespace

ColorHSV::ColorHSV(float h_, float s_, float v_, float a_) : h(Clamp01(h_)), s(Clamp01(s_)), v(Clamp01(v_)), a(Clamp01(a_)) {}

ColorHSV::ColorHSV(float h_, float s_, float v_) : ColorHSV(h_, s_, v_, 1.0f) {}

// The argument type picks the scale: ColorHSV(1, 1, 1) is 1/255 for each part, ColorHSV(1.0f,
// 1.0f, 1.0f) is the full value.
ColorHSV::ColorHSV(int h_, int s_, int v_, int a_) : h(FromByte(h_)), s(FromByte(s_)), v(FromByte(v_)), a(FromByte(a_)) {}

ColorHSV::ColorHSV(int h_, int s_, int v_) : ColorHSV(h_, s_, v_, 255) {}

ColorHSV::ColorHSV(const engine::Color& c) : a(c.a) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // A grey has no hue; h keeps its default 0 and the division by a zero delta is avoided.
  if (delta > 0.0f) {
    float sixths;
    if (max == c.r) {
      sixths = (c.g - c.b) / delta;
    } else if (max == c.g) {
      sixths = 2.0f + (c.b - c.r) / delta;
    } else {
      sixths = 4.0f + (c.r - c.g) / delta;
    }
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, so h is -0.083 and
    // becomes 0.917.
    if (h < 0.0f) h += 1.0f;
  }
}

engine::Color ColorHSV::ToColor() const {
  if (s == 0.0f) return {v, v, v, a};
  // A hue that is not a number has no sector; it reads as red rather than as a wild cast.
  const float turn = std::isfinite(h) ? h - std::floor(h) : 0.0f;
  const float sixths = turn * 6.0f;
  const float sector = std::floor(sixths);
  const float f = sixths - sector;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // A tiny negative hue can round to a full turn, making the sector 6; the remainder brings it
  // back to 0, red.
  switch (static_cast<int>(sector) % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
  t = Clamp01(t);
  float start = c1.h;
  float end = c2.h;
  // The lower hue gets a whole turn added when going across 0 is shorter: from 0.9 to 0.1 the end
  // becomes 1.1, and t 0.75 gives 1.05, cut to 0.05 below.
  if (c1.h < c2.h) {
    if (c2.h - c1.h > c1.h + 1.0f - c2.h) start = c1.h + 1.0f;
  } else if (c1.h - c2.h > c2.h + 1.0f - c1.h) {
    end = c2.h + 1.0f;
  }
  float hue = start + t * (end - start);
  hue -= std::trunc(hue);
  ColorHSV out;
  out.h = Clamp01(hue);
  out.s = Clamp01(c1.s + (c2.s - c1.s) * t);
  out.v = Clamp01(c1.v + (c2.v - c1.v) * t);
  out.a = 1.0f;
  return out;
}

ColorHSV ColorHSV::Lerp(const engine::Color& c1, const engine::Color& c2, float t) {
  return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

}  // namespace Corvane::Utilities
