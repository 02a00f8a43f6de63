// The native dialog in the window: drawn over the picture while open, each button a box a click
// can find, nothing once it is answered.
#include "desktop/DialogPainter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/NativeDialog.h"

namespace desktop {
namespace dialog_painter_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

glm::vec2 Centre(const PixelRect& r) { return {(r.x0 + r.x1) / 2.0f, (r.y0 + r.y1) / 2.0f}; }

TEST(DialogPainter, DrawsTheOpenDialogAndFindsTheButtonUnderAClick) {
  engine::Engine e;
  auto font = Font::Load(Font::kDefaultFile);
  ASSERT_TRUE(font);
  Framebuffer picture(kWidth, kHeight);
  DialogPainter painter;
  picture.Clear({1, 1, 1, 1});
  painter.Paint(picture, *font);
  EXPECT_FALSE(painter.Showing());
  EXPECT_EQ(picture.PixelAt(2, 2), 0xFFFFFFFFu);

  int answered = -1;
  engine::NativeDialog::Show("Terms", "Please accept the terms of this game before you play it.", {"Accept", "Read"},
                             [&answered](int index) { answered = index; });
  painter.Paint(picture, *font);
  ASSERT_TRUE(painter.Showing());
  // The screen behind is dimmed.
  EXPECT_NE(picture.PixelAt(2, 2), 0xFFFFFFFFu);
  EXPECT_FALSE(painter.ButtonAt({2, 2}));

  // The buttons lie one under the other in the middle of the picture.
  std::optional<int> first;
  std::optional<int> second;
  for (int y = 0; y < kHeight && !second; y += 2) {
    const auto hit = painter.ButtonAt({kWidth / 2.0f, static_cast<float>(y)});
    if (hit && !first) first = hit;
    if (hit && first && *hit != *first) second = hit;
  }
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, 0);
  EXPECT_EQ(*second, 1);

  engine::NativeDialog::Answer(*second);
  e.RunFrames(1);
  EXPECT_EQ(answered, 1);
  painter.Paint(picture, *font);
  EXPECT_FALSE(painter.Showing());
  EXPECT_FALSE(painter.ButtonAt(Centre({0, 0, kWidth, kHeight})));
}

}  // namespace dialog_painter_test
}  // namespace desktop
