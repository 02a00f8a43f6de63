/*
 * Holds a colour as four floats with arithmetic that treats alpha like the other channels and can
 * run at compile time. A blend is built from the scaling and adding operators.
 */
#pragma once
// RGBA colour, components in [0, 1] (not clamped), linear interpolation friendly.
namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0-255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // 255 maps to exactly 1 and 128 to about 0.502; input outside 0-255 lands outside [0, 1].
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Alpha is summed too: two opaque colours add up to an alpha of 2.
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
  // Exact comparison, so colours that differ only by rounding are unequal.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

}  // namespace engine
