// A full-screen ad in the window: a card over the whole picture with its format's name and a
// close button, whose click closes the ad; nothing once it is closed.
#include "desktop/AdCardPainter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/AdCard.h"
#include "engine/core/Engine.h"

namespace desktop {
namespace ad_card_painter_test {

constexpr int kCardWidth = 540;
constexpr int kCardHeight = 960;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

TEST(AdCardPainter, CoversThePictureWithTheAdsNameAndClosesTheAdFromItsCloseButtonOnly) {
  engine::Engine e;
  auto font = Font::Load(Font::kDefaultFile);
  ASSERT_TRUE(font);
  Framebuffer picture(kCardWidth, kCardHeight);
  AdCardPainter painter;
  picture.Clear({1, 1, 1, 1});
  painter.Paint(picture, *font);
  EXPECT_FALSE(painter.Showing());
  EXPECT_EQ(picture.PixelAt(2, kCardHeight - 2), kWhite);

  int closed = 0;
  engine::AdCard::Open("Rewarded ad", [&closed] { ++closed; });
  painter.Paint(picture, *font);
  ASSERT_TRUE(painter.Showing());
  const std::uint32_t card = picture.PixelAt(2, kCardHeight - 2);
  EXPECT_NE(card, kWhite) << "the whole picture is the card";
  // The title is written across the middle.
  int inked = 0;
  for (int x = 0; x < kCardWidth; ++x) inked += picture.PixelAt(x, kCardHeight / 2) != card ? 1 : 0;
  EXPECT_GT(inked, 0);
  // The close button sits in the top right corner, nowhere else.
  bool found = false;
  for (int y = 0; y < kCardHeight / 8 && !found; ++y) {
    for (int x = kCardWidth * 3 / 4; x < kCardWidth && !found; ++x) found = painter.OnCloseButton({x + 0.5f, y + 0.5f});
  }
  EXPECT_TRUE(found);
  EXPECT_FALSE(painter.OnCloseButton({kCardWidth / 2.0f, kCardHeight / 2.0f}));
  EXPECT_FALSE(painter.OnCloseButton({2, kCardHeight - 2.0f}));

  EXPECT_TRUE(engine::AdCard::Close());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(engine::AdCard::Close());
  picture.Clear({1, 1, 1, 1});
  painter.Paint(picture, *font);
  EXPECT_FALSE(painter.Showing());
  EXPECT_FALSE(painter.OnCloseButton({kCardWidth - 4.0f, 4.0f}));
  EXPECT_EQ(picture.PixelAt(2, kCardHeight - 2), kWhite);
}

}  // namespace ad_card_painter_test
}  // namespace desktop
