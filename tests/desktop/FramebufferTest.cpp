// The rasteriser's rules: fills at pixel centres, alpha blending, the clip, and the depth test.
#include "desktop/Framebuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr std::uint32_t kBlackPixel = 0x000000FF;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;

std::vector<int> RowCovered(const Framebuffer& picture, int y) {
  std::vector<int> xs;
  for (int x = 0; x < picture.width(); ++x) {
    if (picture.PixelAt(x, y) != kBlackPixel) xs.push_back(x);
  }
  return xs;
}

TEST(Framebuffer, AConvexFillCoversThePixelsWhoseCentresLieInsideItsLeftAndTopEdgesIncluded) {
  const struct {
    float x0, x1;
    std::vector<int> covered;
  } cases[] = {
      {0.5f, 2.5f, {0, 1}},     // centres 0.5 and 1.5; the right edge at 2.5 is left out
      {0.6f, 2.4f, {1}},        // only the centre 1.5 lies inside
      {-3.0f, 1.0f, {0}},       // off the left side: clipped to the picture
      {3.0f, 3.4f, {}},         // thinner than a pixel, between centres
      {1.0f, 10.0f, {1, 2, 3}}  // past the right side
  };
  for (const auto& c : cases) {
    Framebuffer picture(4, 2);
    picture.Clear(kBlack);
    // Both windings fill the same.
    picture.FillConvex({{c.x0, 0}, {c.x1, 0}, {c.x1, 2}, {c.x0, 2}}, kWhite);
    EXPECT_EQ(RowCovered(picture, 0), c.covered) << c.x0 << ".." << c.x1;
    picture.Clear(kBlack);
    picture.FillConvex({{c.x0, 2}, {c.x1, 2}, {c.x1, 0}, {c.x0, 0}}, kWhite);
    EXPECT_EQ(RowCovered(picture, 1), c.covered) << c.x0 << ".." << c.x1 << " reversed";
  }
}

TEST(Framebuffer, BlendsByAlphaAndDrawsOnlyInsideTheClip) {
  Framebuffer picture(4, 1);
  picture.Clear(kBlack);
  const PixelRect whole = picture.PushClip({1, 0, 3, 1});
  picture.FillConvex({{0, 0}, {4, 0}, {4, 1}, {0, 1}}, {1, 1, 1, 0.5f});
  picture.RestoreClip(whole);
  // 0.5 × 255 rounds to 128; the alpha of an opaque pixel stays opaque.
  EXPECT_EQ(picture.PixelAt(0, 0), kBlackPixel);
  EXPECT_EQ(picture.PixelAt(1, 0), 0x808080FFu);
  EXPECT_EQ(picture.PixelAt(2, 0), 0x808080FFu);
  EXPECT_EQ(picture.PixelAt(3, 0), kBlackPixel);
  picture.FillConvex({{0, 0}, {4, 0}, {4, 1}, {0, 1}}, kWhite);
  EXPECT_EQ(picture.PixelAt(3, 0), kWhitePixel) << "the clip was restored";
}

TEST(Framebuffer, TheNearerTriangleShowsWhicheverIsDrawnFirst) {
  const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (const bool nearFirst : {true, false}) {
    Framebuffer picture(8, 8);
    picture.Clear(kBlack);
    const auto draw = [&picture](float depth, Rgba colour) {
      picture.FillTriangleDepth({0, 0, depth}, {16, 0, depth}, {0, 16, depth}, colour, true);
    };
    if (nearFirst) {
      draw(2.0f, red);
      draw(5.0f, blue);
    } else {
      draw(5.0f, blue);
      draw(2.0f, red);
    }
    EXPECT_EQ(picture.PixelAt(2, 2), 0xFF0000FFu) << (nearFirst ? "near first" : "far first");
    // An edge of the far face is hidden where the near face lies; one on the near face shows.
    picture.LineDepth({0, 3.5f, 5.0f}, {7, 3.5f, 5.0f}, kWhite, true);
    EXPECT_EQ(picture.PixelAt(2, 3), 0xFF0000FFu);
    picture.LineDepth({0, 4.5f, 2.0f}, {7, 4.5f, 2.0f}, kWhite, true);
    EXPECT_EQ(picture.PixelAt(2, 4), kWhitePixel);
  }
}

}  // namespace
}  // namespace desktop
