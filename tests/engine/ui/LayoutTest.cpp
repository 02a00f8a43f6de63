/*
 * Checks the sizes and positions that UI layout produces, from text measuring and wrapping,
 * through stacked and lined-up groups, to anchored rectangles and canvas scaling. Most tests build
 * objects under a canvas, change sizes or text, and run a frame so that the Layout stage applies
 * the change; one forces a rebuild instead. The expected numbers follow from a glyph advance of
 * half the font size and a line height of 1.2 times it, and from y growing upwards. The group
 * fixtures give each child a different size, so a mixed-up child or axis shows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <algorithm>

#include "UiTestSupport.h"
#include "engine/input/Screen.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace layout_test {

using uitest::MakeCanvas;
using uitest::Rect;
using uitest::UiObject;

struct MeasureCase {
  const char* text;
  float fontSize;
  float spacing;
  glm::vec2 size;
  // Prints the quoted text as the case's name in a failure message.
  friend void PrintTo(const MeasureCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }
};

class TextMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TextMeasure, FollowsTheGlyphRule) {
  Engine engine;
  auto& text = UiObject("T").object().AddComponent<Text>();
  text.text = GetParam().text;
  text.fontSize = GetParam().fontSize;
  text.characterSpacing = GetParam().spacing;
  const glm::vec2 got = text.GetPreferredValues();
  EXPECT_FLOAT_EQ(got.x, GetParam().size.x);
  EXPECT_FLOAT_EQ(got.y, GetParam().size.y);
}

// The last row in numbers: 8 glyphs x 18 = 144 wide, and 1.2 x 36 = 43.2 high.
INSTANTIATE_TEST_SUITE_P(Table, TextMeasure,
                         ::testing::Values(MeasureCase{"", 20, 0, {0, 0}},            // nothing at all
                                           MeasureCase{"abcd", 20, 0, {40, 24}},      // 4 x 0.5 em, 1.2 em high
                                           MeasureCase{"ab\nabcd", 20, 0, {40, 48}},  // widest line, two lines
                                           MeasureCase{"h\xC3\xA9llo", 20, 0, {50, 24}},  // code points, not bytes
                                           MeasureCase{"abcd", 20, 10, {46, 24}},     // 3 gaps of 0.1 em
                                           MeasureCase{"Level 12", 36, 0, {144, 43.2f}}));

// Font size 20: a glyph is 10 units, so a wrap width of 55 fits five glyphs a line.
constexpr float kWrapFont = 20.0f;
// Five glyphs need 50 units and six need 60, so the limit lies clear of both and rounding cannot
// tip it.
constexpr float kFiveGlyphs = 55.0f;

struct WrapCase {
  const char* name;
  const char* text;
  // Each span is a start and a glyph count. Starts count visible glyphs and spaces, but neither
  // tags nor newlines: in "ab\ncd ef gh" the second line starts at 2, not 3.
  std::vector<Text::LineSpan> lines;
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksAtSpacesAndMeasuresTheBrokenLines) {
  Engine engine;
  auto& text = UiObject("T").object().AddComponent<Text>();
  text.text = GetParam().text;
  text.fontSize = kWrapFont;
  text.wrapWidth = kFiveGlyphs;
  const auto lines = text.Lines();
  EXPECT_EQ(lines, GetParam().lines);
  // The measured width must come from the widest broken line, not from the unbroken text.
  int widest = 0;
  for (const auto& line : GetParam().lines) widest = std::max(widest, line.count);
  const glm::vec2 size = text.GetPreferredValues();
  EXPECT_FLOAT_EQ(size.x, static_cast<float>(widest) * Text::kGlyphAdvance * kWrapFont);
  EXPECT_FLOAT_EQ(size.y, static_cast<float>(GetParam().lines.size()) * Text::kLineHeight * kWrapFont);
}

// A break swallows its spaces: "ab   cdefg" ends its first line after 2 glyphs, skips the spaces
// at 2, 3 and 4, and goes on at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TextWrap,
    ::testing::Values(WrapCase{"Fits", "ab cd", {{0, 5}}},
                      WrapCase{"BreaksAtTheLastSpaceThatFits", "ab cd ef", {{0, 5}, {6, 2}}},
                      WrapCase{"SpaceRightAfterAFullLine", "abcde fg", {{0, 5}, {6, 2}}},
                      WrapCase{"SpacesAtABreakTakeNoRoom", "ab   cdefg", {{0, 2}, {5, 5}}},
                      WrapCase{"AWordWiderThanALineIsCut", "abcdefghijk", {{0, 5}, {5, 5}, {10, 1}}},
                      WrapCase{"NewlinesStillBreak", "ab\ncd ef gh", {{0, 2}, {2, 5}, {8, 2}}},
                      WrapCase{"TagsAreNoGlyphs", "<b>ab cd</b> ef", {{0, 5}, {6, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, AWrappedTextIsSizedToItsBrokenLines) {
  Engine engine;
  auto& canvas = MakeCanvas("C");
  auto& label = UiObject("Label", &canvas.transform()).object();
  auto& text = label.AddComponent<Text>();
  text.fontSize = kWrapFont;
  text.wrapWidth = kFiveGlyphs;
  // Any two of these words with their space take 7 glyphs, more than the five that fit, so both
  // spaces break.
  text.text = "one two six";
  engine.Step();
  EXPECT_EQ(Rect(label).rect().size(), glm::vec2(3 * 10, 3 * 24)) << "three lines of three glyphs";
}

TEST(Layout, TextRectanglesAreSizedInTheLayoutStage) {
  Engine engine;
  auto& canvas = MakeCanvas("C");
  auto& label = UiObject("Label", &canvas.transform()).object();
  auto& text = label.AddComponent<Text>();
  text.fontSize = 20;
  glm::vec2 seenInLateUpdate{-1};
  engine.AddStageHandler(FrameStage::Update, [&] { text.text = "abcdef"; });
  // LateUpdate runs after the text changed in Update but before Layout, so it still sees the 100 x
  // 100 a new rectangle starts with.
  engine.AddStageHandler(FrameStage::LateUpdate, [&] { seenInLateUpdate = Rect(label).rect().size(); });
  engine.Step();
  EXPECT_EQ(seenInLateUpdate, glm::vec2(100, 100)) << "the old size until Layout";
  // Six glyphs of 10 units, one line of 24.
  EXPECT_EQ(Rect(label).rect().size(), glm::vec2(60, 24));
}

// A 300 x 400 list with three rows, built afresh for each test; no layout has run until the test
// steps the engine.
class VerticalGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& canvas = MakeCanvas("C");
    auto& list = UiObject("List", &canvas.transform()).object();
    group = &list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 30 units go from the width and 20 from the height.
    group->padding = RectOffset{10, 20, 5, 15};
    group->spacing = 8;
    listRect = &Rect(list);
    listRect->SetSizeDelta({300, 400});
    for (int i = 0; i < 3; ++i) {
      auto& row = UiObject("Row" + std::to_string(i), &list.transform()).object();
      // Rows measure 100 x 50, 120 x 60 and 140 x 70.
      Rect(row).SetSizeDelta({100.0f + 20 * i, 50.0f + 10 * i});
      rows.push_back(&Rect(row));
    }
  }
  /// Top-left corner of a row in the list's rectangle space.
  glm::vec2 TopLeft(const RectTransform& row) const {
    // Qualified because plain Rect names the helper function brought in from uitest here.
    const ::engine::Rect r = row.rect();
    const glm::vec3 p = row.localPosition();
    // rect() is relative to the row's pivot, so the local position is added; the top is yMax as y
    // points up.
    return {p.x + r.xMin(), p.y + r.yMax()};
  }
  Engine engine;
  VerticalLayoutGroup* group = nullptr;
  RectTransform* listRect = nullptr;
  std::vector<RectTransform*> rows;
};

TEST_F(VerticalGroup, StacksChildrenInsideThePaddingWithSpacing) {
  engine.Step();
  // The list is 300 x 400 about its centre: inner area from x -140, top y 195.
  EXPECT_EQ(TopLeft(*rows[0]), glm::vec2(-140, 195));
  EXPECT_EQ(TopLeft(*rows[1]), glm::vec2(-140, 195 - 50 - 8));
  EXPECT_EQ(TopLeft(*rows[2]), glm::vec2(-140, 195 - 50 - 8 - 60 - 8));
  // The widest row sets the width, and the heights add up with two gaps of 8 and the padding: 170
  // x 216.
  EXPECT_EQ(group->GetPreferredSize(), glm::vec2(140 + 30, 50 + 60 + 70 + 16 + 20));
}

TEST_F(VerticalGroup, AlignsTheStackAndControlsChildSizes) {
  // Centring moves the stack only vertically here: the rows are widened to the full inner width,
  // which leaves no room to shift sideways.
  group->childAlignment = TextAnchor::MiddleCenter;
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  engine.Step();
  // Inner area 270 x 380; the stack is 196 high, centred: its top 92 below the inner top.
  for (auto* row : rows) EXPECT_EQ(row->rect().width, 270.0f);
  EXPECT_EQ(TopLeft(*rows[0]), glm::vec2(-140, 195 - 92));
}

TEST_F(VerticalGroup, AFitterSizesTheListAndTheRowsFollowItsTop) {
  auto& fitter = listRect->gameObject().AddComponent<ContentSizeFitter>();
  // Only the height is fitted, so the list stays 300 wide.
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // A badge anchored to the list's top-right corner keeps its place there as the list shrinks.
  auto& badge = UiObject("Badge", &listRect->transform()).object();
  Rect(badge).SetAnchors({1, 1}, {1, 1});
  Rect(badge).SetAnchoredPosition({-5, -5});
  badge.SetActive(false);  // not a stacked row
  engine.Step();
  // 180 of rows, 16 of spacing and 20 of padding.
  EXPECT_EQ(listRect->rect().height, 216.0f);
  EXPECT_EQ(TopLeft(*rows[0]), glm::vec2(-140, 108 - 5));
  EXPECT_EQ(Rect(badge).anchoredPosition(), glm::vec2(-5, -5));
  // The top-right corner is half of 300 x 216 from the centre, (150, 108), so the anchored offset
  // alone did not need to change.
  EXPECT_EQ(Rect(badge).localPosition(), glm::vec3(150 - 5, 108 - 5, 0));
}

// The mirror image of the stack: a row left to right.
class HorizontalGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& canvas = MakeCanvas("C");
    auto& list = UiObject("Row", &canvas.transform()).object();
    group = &list.AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 20, 5, 15};
    group->spacing = 8;
    Rect(list).SetSizeDelta({400, 300});
    for (int i = 0; i < 3; ++i) {
      auto& cell = UiObject("Cell" + std::to_string(i), &list.transform()).object();
      // Cells measure 50 x 100, 60 x 120 and 70 x 140.
      Rect(cell).SetSizeDelta({50.0f + 10 * i, 100.0f + 20 * i});
      cells.push_back(&Rect(cell));
    }
  }
  static glm::vec2 TopLeft(const RectTransform& cell) {
    const ::engine::Rect r = cell.rect();
    const glm::vec3 p = cell.localPosition();
    // Same conversion as in the vertical fixture: pivot-relative edges moved by the local
    // position.
    return {p.x + r.xMin(), p.y + r.yMax()};
  }
  Engine engine;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> cells;
};

TEST_F(HorizontalGroup, LinesChildrenUpInsideThePaddingWithSpacing) {
  engine.Step();
  // The row is 400 x 300 about its centre: inner area from x -190, top y 145.
  EXPECT_EQ(TopLeft(*cells[0]), glm::vec2(-190, 145));
  EXPECT_EQ(TopLeft(*cells[1]), glm::vec2(-190 + 50 + 8, 145));
  EXPECT_EQ(TopLeft(*cells[2]), glm::vec2(-190 + 50 + 8 + 60 + 8, 145));
  // Here widths add up and the tallest cell sets the height: 180 + 16 + 30 = 226 by 160.
  EXPECT_EQ(group->GetPreferredSize(), glm::vec2(50 + 60 + 70 + 16 + 30, 140 + 20));
}

TEST_F(HorizontalGroup, AlignsTheRowAndControlsChildSizes) {
  group->childAlignment = TextAnchor::MiddleCenter;
  group->childControlHeight = true;
  group->childForceExpandHeight = true;
  engine.Step();
  // Inner area 370 x 280; the row is 196 wide, centred: its left 87 after the inner left.
  for (auto* cell : cells) EXPECT_EQ(cell->rect().height, 280.0f);
  // The free width is 370 - 196 = 174, half of it on each side; the top stays at 145 because the
  // cells fill the inner height.
  EXPECT_EQ(TopLeft(*cells[0]), glm::vec2(-190 + 87, 145));
}

TEST(Layout, ARebuildLaysOutAtOnce) {
  Engine engine;
  auto& canvas = MakeCanvas("C");
  auto& box = UiObject("Box", &canvas.transform()).object();
  // The fitter is added before the text it measures, so it has to look the text up when it lays
  // out.
  auto& fitter = box.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& text = box.AddComponent<Text>();
  text.fontSize = 10;
  text.text = "abcdefghij";
  // No frame is stepped in this test, so the size below can only come from this call.
  LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(box));
  EXPECT_EQ(Rect(box).rect().size(), glm::vec2(50, 12));
}

// --- rectangles and canvases -----------------------------------------------------------------

TEST(RectTransform, AnchorsPivotSizeAndOffsetsAgree) {
  Engine engine;
  auto& canvas = MakeCanvas("C");
  auto& panel = UiObject("Panel", &canvas.transform()).object();
  RectTransform& rt = Rect(panel);
  // With the anchors on opposite corners, the offsets are distances from the canvas's edges and
  // sizeDelta is what the size adds to the canvas: -30 - 10 = -40 wide, -40 - 20 = -60 high.
  rt.SetAnchors({0, 0}, {1, 1});  // stretch over the canvas
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  EXPECT_EQ(rt.rect().size(), glm::vec2(1080 - 40, 1920 - 60));
  EXPECT_EQ(rt.offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), glm::vec2(-30, -40));
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(-40, -60));

  // Corner 0 is the bottom left and corner 2 the top right, 1080 - 30 and 1920 - 40.
  const auto corners = rt.GetWorldCorners();  // screen pixels under a root canvas
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(10, 20));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(1050, 1880));

  auto& dot = UiObject("Dot", &canvas.transform()).object();
  Rect(dot).SetAnchoredPosition({100, -50});
  EXPECT_EQ(dot.transform().localPosition(), glm::vec3(100, -50, 0)) << "canvas units from the centre";
  Rect(dot).SetPivot({0, 1});
  EXPECT_EQ(Rect(dot).anchoredPosition(), glm::vec2(100, -50)) << "a pivot change keeps the anchored position";
}

TEST(Canvas, CoversTheScreenInCanvasUnits) {
  Engine engine;
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::dpi(), 440.0f);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::platform(), RuntimePlatform::Android);
  // Before a double colon only namespaces and types are looked up, so this names the namespace
  // although a local variable is called engine.
  EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));

  auto& canvas = MakeCanvas("C");
  canvas.SetScaleFactor(2);
  EXPECT_EQ(canvas.size(), glm::vec2(540, 960));
  EXPECT_EQ(canvas.rectTransform()->rect().size(), glm::vec2(540, 960));
  // The canvas origin is the screen's centre, so the pixel is shifted and then divided: (1080 -
  // 540) / 2 = 270 and (0 - 960) / 2 = -480.
  EXPECT_EQ(canvas.ScreenToCanvasPoint({1080, 0}), glm::vec2(270, -480));
  auto& dot = UiObject("Dot", &canvas.transform()).object();
  Rect(dot).SetAnchoredPosition({100, 50});
  // The opposite way, canvas units are multiplied by the scale factor and added to the centre
  // pixel.
  EXPECT_EQ(glm::vec2(dot.transform().position()), glm::vec2(540 + 200, 960 + 100));

  Screen::SetResolution(1920, 1080);
  Screen::SetPlatform(RuntimePlatform::IPhonePlayer);
  engine.Step();  // the Layout stage places the canvas again
  EXPECT_EQ(canvas.rectTransform()->rect().size(), glm::vec2(960, 540));
  EXPECT_EQ(Screen::platform(), RuntimePlatform::IPhonePlayer);
  // Zero is refused for a screen side, and below for the scale factor, by which the screen size is
  // divided.
  EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentOutOfRangeException);
  EXPECT_THROW(canvas.SetScaleFactor(0), ArgumentOutOfRangeException);
}

TEST(Canvas, TheScreenProfileStartsFreshWithEveryEngine) {
  {
    // The inner block destroys this engine before the next is built, so the changed resolution
    // must not outlive it.
    Engine engine;
    Screen::SetResolution(100, 200);
  }
  Engine engine;
  EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace layout_test
}  // namespace engine
