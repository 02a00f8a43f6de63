/*
 * Checks a first-match search, a pixel to canvas unit conversion and a clipboard copy, with an
 * engine created first for the last two.
 */
#include "framework/core/utils/Extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"

namespace Corvane::Framework {
namespace {

TEST(Extensions, FindIndexGivesTheFirstMatchOrMinusOne) {
  struct Case {
    std::vector<int> values;
    int index;
  };
  // In {1, 4, 6} both 4 and 6 are even, and the earlier one gives index 1. An empty list and a
  // list without a match both give -1.
  const Case cases[] = {{{}, -1}, {{1, 3, 5}, -1}, {{1, 4, 6}, 1}, {{2, 4}, 0}};
  for (const auto& c : cases) EXPECT_EQ(Extensions::FindIndex(c.values, [](int v) { return v % 2 == 0; }), c.index);
}

TEST(Extensions, HeightForCanvasConvertsScreenPixelsIntoCanvasUnits) {
  engine::Engine engine;
  engine::Screen::SetResolution(1080, 1920);
  auto& canvas = engine::testing::UiObject::MakeCanvas("Canvas");
  struct Case {
    float scaleFactor;
    float pixels;
    float units;
  };
  // Units are pixels divided by the scale factor: 100 / 2 = 50 and 30 / 0.5 = 60.
  const Case cases[] = {{1.0f, 100.0f, 100.0f}, {2.0f, 100.0f, 50.0f}, {0.5f, 30.0f, 60.0f}, {2.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    canvas.SetScaleFactor(c.scaleFactor);
    // Placement is updated after the scale changes and before the conversion reads the canvas.
    canvas.UpdatePlacement();
    EXPECT_FLOAT_EQ(Extensions::HeightForCanvas(canvas, c.pixels), c.units) << c.scaleFactor;
  }
}

TEST(Extensions, CopyToClipboardPutsTheTextOnTheEngineClipboard) {
  engine::Engine engine;
  Extensions::CopyToClipboard("account-42");
  EXPECT_EQ(engine::Clipboard::GetText(), "account-42");
}

}  // namespace
}  // namespace Corvane::Framework
