#include "framework/core/utils/PixelPointUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

namespace Corvane::Framework {
namespace {

TEST(PixelPointUtils, ScalesPointsByTheRoundedDpiOver160) {
  engine::Engine e;
  const struct {
    float dpi;
    float scale;
  } cases[] = {{163, 1}, {240, 2}, {400, 2}, {480, 3}, {560, 4}, {0, 1}, {-5, 1}};
  for (const auto& c : cases) {
    e.Get<engine::ScreenProfile>().dpi = c.dpi;
    const auto pixels = PixelPointUtils::GetPixelsFromPoints(320, 50);
    EXPECT_EQ(pixels.x, 320 * c.scale) << c.dpi;
    EXPECT_EQ(pixels.y, 50 * c.scale) << c.dpi;
  }
  // Each result is rounded half to even.
  e.Get<engine::ScreenProfile>().dpi = 163;
  EXPECT_EQ(PixelPointUtils::GetPixelsFromPoints(32.5f, 33.5f).x, 32.0f);
  EXPECT_EQ(PixelPointUtils::GetPixelsFromPoints(32.5f, 33.5f).y, 34.0f);
}

TEST(PixelPointUtils, ATabletIsLargeAndLessThanTwiceAsLongAsWide) {
  engine::Engine e;
  auto& screen = e.Get<engine::ScreenProfile>();
  const struct {
    int width, height;
    float dpi;
    bool tablet;
  } cases[] = {
      {1080, 2160, 100, false},  // 2160 / 1080 = 2, whatever its size
      {1536, 2048, 264, true},   // about 9.7 inches
      {1080, 1620, 440, false},  // about 4.4 inches
      {1536, 2048, 0, true},     // no dpi: read at the fallback dpi
      {0, 2048, 264, false},     // no side: no tablet, and no division by it
      {1536, 0, 264, false},
  };
  for (const auto& c : cases) {
    screen.width = c.width;
    screen.height = c.height;
    screen.dpi = c.dpi;
    EXPECT_EQ(PixelPointUtils::IsTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
  }
}

}  // namespace
}  // namespace Corvane::Framework
