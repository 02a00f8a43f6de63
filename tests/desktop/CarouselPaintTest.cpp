// An endless carousel on the desktop: drawn as any scroll view, its wrapped children clipped to
// the viewport, the snapped child on the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desktop/FramePainter.h"
#include "engine/core/Engine.h"
#include "engine/testing/Touches.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Image.h"
#include "framework/services/infinitescroll/InfiniteScrollSnap.h"

namespace desktop {
namespace carousel_paint_test {

using engine::testing::UiObject;

// A tenth of the 1080 × 1920 screen profile, as the other painter tests.
constexpr int kWidth = 108;
constexpr int kHeight = 192;
constexpr float kPixel = 10.0f;
constexpr float kChild = 200.0f;
constexpr float kView = 600.0f;  // three children wide

int Column(float canvasX) { return static_cast<int>((1080.0f / 2.0f + canvasX) / kPixel); }

/// The pixel shows the colour, each channel within one step.
::testing::AssertionResult Shows(std::uint32_t pixel, float r, float g, float b) {
  const float want[] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    const int got = static_cast<int>((pixel >> (24 - 8 * i)) & 0xFF);
    if (std::abs(got - static_cast<int>(std::lround(want[i] * 255.0f))) > 1) {
      return ::testing::AssertionFailure() << "pixel " << std::hex << pixel;
    }
  }
  return ::testing::AssertionSuccess();
}
::testing::AssertionResult Shows(std::uint32_t pixel, const engine::Color& c) { return Shows(pixel, c.r, c.g, c.b); }

TEST(CarouselPaint, ShowsTheSnappedChildOnTheCentreAndClipsTheWrappedOnes) {
  engine::Engine engine;
  FramePainter painter(Font::Load(Font::kDefaultFile));
  Framebuffer picture(kWidth, kHeight);
  const engine::Color colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}};
  auto& canvas = UiObject::MakeCanvas("C");
  UiObject view("View", canvas);
  view.Size({kView, kChild}).AddImage().Get<engine::Image>().color = engine::Color::Clear();
  UiObject content("Content", view.object());
  content.Anchors({0, 0}, {1, 1}).Size({0, 0});
  for (int i = 0; i < 5; ++i) {
    UiObject(std::to_string(i + 1), content.object()).Size({kChild, kChild}).AddImage().Get<engine::Image>().color =
        colours[i];
  }
  auto& snap = view.object().AddComponent<Corvane::Framework::InfiniteScroll::InfiniteScrollSnap>(
      [&](Corvane::Framework::InfiniteScroll::InfiniteScrollSnap& s) {
        s.content = &content.rect();
        s.viewport = &view.rect();
        s.vertical = false;
      });
  engine.RunFrames(2);
  // Children 2 and 3 fill the left two thirds; a finger carries the row 240 to the left, and
  // child 4, wrapped in behind 3, glides onto the centre.
  const glm::vec2 from(1080.0f / 2.0f, 1920.0f / 2.0f);
  engine::testing::Drag(engine, {from, from + glm::vec2(-240, 0)}, 4);
  ASSERT_TRUE(engine.RunUntil([&] { return !snap.isSnapping(); }, 2.0f));
  engine.Step();
  painter.Paint(picture);
  const int row = kHeight / 2;
  EXPECT_TRUE(Shows(picture.PixelAt(Column(-kChild), row), colours[2])) << "child 3 on the left";
  EXPECT_TRUE(Shows(picture.PixelAt(Column(0), row), colours[3])) << "child 4 on the centre";
  EXPECT_TRUE(Shows(picture.PixelAt(Column(kChild), row), colours[4])) << "child 5 on the right";
  const Rgba bg = FramePainter::kBackground;
  EXPECT_TRUE(Shows(picture.PixelAt(Column(2 * kChild), row), bg.r, bg.g, bg.b)) << "child 1 clipped";
  EXPECT_TRUE(Shows(picture.PixelAt(Column(-2 * kChild), row), bg.r, bg.g, bg.b)) << "child 2 clipped";
}

}  // namespace carousel_paint_test
}  // namespace desktop
