/*
 * Checks the HSV colour type: its constructors, the conversion to and from RGB, and the blend
 * between two colours. Constructors and Lerp clamp to 0..1, but ToColor works with whatever the
 * public fields hold. Hue is a circle measured from 0 to 1, so tests that write odd hues or blend
 * across red expect wrapping instead of clamping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Color.h"
#include "template/core/utilities/ColorHSV.h"

namespace Corvane::Utilities {
namespace color_hsv_test {

using engine::Color;

constexpr float kEps = 1e-5f;

void ExpectHsv(const ColorHSV& got, float h, float s, float v, float a) {
  EXPECT_NEAR(got.h, h, kEps);
  EXPECT_NEAR(got.s, s, kEps);
  EXPECT_NEAR(got.v, v, kEps);
  EXPECT_NEAR(got.a, a, kEps);
}

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, kEps);
  EXPECT_NEAR(got.g, want.g, kEps);
  EXPECT_NEAR(got.b, want.b, kEps);
  EXPECT_NEAR(got.a, want.a, kEps);
}

// Distance round the hue circle, so 0.99999 and 0 count as the same hue.
float HueDistance(float x, float y) {
  // For 0.95 and 0.05, d is 0.9 and the way round is 0.1. Both hues must lie in 0..1: a larger gap
  // gives a negative distance, which would pass any upper bound.
  const float d = std::fabs(x - y);
  return std::fmin(d, 1.0f - d);
}

TEST(ColorHSV, ConstructorsClampAndScale) {
  ExpectHsv(ColorHSV(1.5f, -0.2f, 0.5f, 2.0f), 1, 0, 0.5f, 1);
  ExpectHsv(ColorHSV(0.25f, 0.5f, 0.75f), 0.25f, 0.5f, 0.75f, 1);
  ExpectHsv(ColorHSV(-1.0f, 2.0f, 0.0f), 0, 1, 0, 1);
  // Integer arguments select the 0 to 255 scale: 51 / 255 is 0.2, and 300 clamps to 1. Writing 1
  // instead of 1.0f therefore means 1 / 255.
  ExpectHsv(ColorHSV(255, 0, 51, 300), 1, 0, 0.2f, 1);
  ExpectHsv(ColorHSV(-5, 102, 255), 0, 0.4f, 1, 1);
  ExpectHsv(ColorHSV(0, 0, 0, 0), 0, 0, 0, 0);
}

TEST(ColorHSV, ConvertsBothWays) {
  // For (0.2, 0.4, 0.3) the largest channel is green and the spread is 0.2, so saturation is 0.2 /
  // 0.4 = 0.5 and hue is (2 + 0.1 / 0.2) / 6 = 5/12. Greys have no spread and take hue 0; black
  // also takes saturation 0.
  const struct {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {{1, 0, 0, 1}, 0, 1, 1},
      {{0, 1, 0, 1}, 1.0f / 3, 1, 1},
      {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
      {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
      {{0, 1, 1, 1}, 0.5f, 1, 1},
      {{1, 0, 1, 1}, 5.0f / 6, 1, 1},
      {{1, 0, 0.5f, 1}, 11.0f / 12, 1, 1},  // below red: the hue wraps to the top of the circle
      {{0.5f, 0.25f, 0.25f, 0.3f}, 0, 0.5f, 0.5f},
      {{0.2f, 0.4f, 0.3f, 0}, 5.0f / 12, 0.5f, 0.4f},
      {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{0, 0, 0, 0.5f}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
    const ColorHSV hsv(c.rgb);
    ExpectHsv(hsv, c.h, c.s, c.v, c.rgb.a);
    ExpectColor(hsv.ToColor(), c.rgb);
    const Color implicitly = hsv;
    EXPECT_EQ(implicitly, hsv.ToColor());
  }
}

TEST(ColorHSV, ConversionToColourDoesNotClamp) {
  ColorHSV grey(0.0f, 0.0f, 0.5f, 0.5f);
  grey.v = 2.0f;
  ExpectColor(grey.ToColor(), {2, 2, 2, 0.5f});

  // Hues written past the circle go round it.
  const struct {
    float h;
    Color want;
  } hues[] = {{1.0f, {1, 0, 0, 1}}, {4.0f / 3, {0, 1, 0, 1}}, {-1.0f / 3, {0, 0, 1, 1}}, {NAN, {1, 0, 0, 1}}};
  // 4/3 lands on 1/3, green, and -1/3 on 2/3, blue. A NaN hue gives red.
  for (const auto& c : hues) {
    ColorHSV hsv(0.0f, 1.0f, 1.0f);
    hsv.h = c.h;
    SCOPED_TRACE(c.h);
    ExpectColor(hsv.ToColor(), c.want);
  }
}

TEST(ColorHSV, BlendTakesTheShorterWayRoundTheHueCircle) {
  // From 0.9 to 0.1 the short way is +0.2, not -0.8: t = 0.25 gives 0.95, and t = 0.75 gives 1.05,
  // which wraps to 0.05.
  const struct {
    float h1, h2, t, want;
  } cases[] = {
      {0.9f, 0.1f, 0.5f, 0.0f},  // through red, not through cyan
      {0.9f, 0.1f, 0.25f, 0.95f},
      {0.9f, 0.1f, 0.75f, 0.05f},
      {0.1f, 0.9f, 0.25f, 0.05f},
      {0.1f, 0.3f, 0.5f, 0.2f},
      {0.3f, 0.1f, 0.5f, 0.2f},
      {0.2f, 0.6f, 0.5f, 0.4f},  // 0.4 apart directly, 0.6 the other way round
      {0.4f, 0.4f, 0.5f, 0.4f},
      {0.1f, 0.3f, -1.0f, 0.1f},  // t clamped
      {0.1f, 0.3f, 2.0f, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h1 << " -> " << c.h2 << " at " << c.t);
    const ColorHSV got = ColorHSV::Lerp(ColorHSV(c.h1, 1.0f, 1.0f), ColorHSV(c.h2, 1.0f, 1.0f), c.t);
    EXPECT_LT(HueDistance(got.h, c.want), kEps) << got.h;
    // These bounds also keep the distance check above meaningful.
    EXPECT_GE(got.h, 0.0f);
    EXPECT_LE(got.h, 1.0f);
  }
}

TEST(ColorHSV, BlendOfSaturationAndValueAndAlwaysOpaque) {
  // Saturation is 0.2 + 0.25 * 0.4 = 0.3 and value is 1 - 0.25 = 0.75. Alpha comes out as 1
  // although both inputs have 0.5.
  const ColorHSV got = ColorHSV::Lerp(ColorHSV(0.5f, 0.2f, 1.0f, 0.5f), ColorHSV(0.5f, 0.6f, 0.0f, 0.5f), 0.25f);
  ExpectHsv(got, 0.5f, 0.3f, 0.75f, 1);

  // Colours go through HSV: red to blue passes magenta, and half-transparent inputs blend opaque.
  const ColorHSV viaColours = ColorHSV::Lerp(Color(1, 0, 0, 0.5f), Color(0, 0, 1, 0.5f), 0.5f);
  // Red is hue 0 and blue 2/3, so the short way is back by 1/3; half of that ends at -1/6, which
  // is 5/6.
  ExpectHsv(viaColours, 5.0f / 6, 1, 1, 1);

  // Fields written out of range are clamped by the blend.
  ColorHSV bright(0.0f, 0.0f, 1.0f);
  bright.v = 3.0f;
  EXPECT_FLOAT_EQ(ColorHSV::Lerp(bright, bright, 0.5f).v, 1.0f);
}

}  // namespace color_hsv_test
}  // namespace Corvane::Utilities
