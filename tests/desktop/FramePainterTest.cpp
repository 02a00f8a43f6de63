// What a frame shows: canvases in sort order with their group alphas, fills and clips, texts in
// the text layer's boxes, and the scene through the main camera's own projection.
#include "desktop/FramePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/Layers.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Light.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace desktop {
namespace frame_painter_test {

using engine::testing::UiObject;

// A tenth of the 1080 × 1920 screen profile: one picture pixel is ten screen pixels.
constexpr int kWidth = 108;
constexpr int kHeight = 192;
constexpr float kPixel = 10.0f;
const glm::vec2 kScreen{1080.0f, 1920.0f};

// Channels are bytes from 0 to 255, kept as signed ints so that a test can subtract two of them
// without wrapping. Alpha is left out.
struct Rgb {
  int r, g, b;
};

// A pixel is packed with red in the top byte, then green, blue and alpha, so 0xFF8000FF reads as
// {255, 128, 0}. The coordinates are picture pixels with row 0 at the top, not screen units.
Rgb At(const Framebuffer& picture, int x, int y) {
  const std::uint32_t p = picture.PixelAt(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 and so 128. The input is
// expected to lie within 0 to 1; nothing clamps it.
int Byte(float v) { return static_cast<int>(std::lround(v * 255.0f)); }

// The background with `colour` blended over it at `alpha`.
Rgb Over(Rgb colour, float alpha) {
  // Each channel becomes colour * alpha + background * (1 - alpha). At alpha 0 the colour drops
  // out, which is why the tests write Over({0, 0, 0}, 0.0f) when they mean the bare background.
  const Rgba bg = FramePainter::kBackground;
  const auto mix = [alpha](int c, float b) { return Byte(static_cast<float>(c) / 255.0f * alpha + b * (1.0f - alpha)); };
  return {mix(colour.r, bg.r), mix(colour.g, bg.g), mix(colour.b, bg.b)};
}

// The default tolerance of one step absorbs the rounding when a blended float becomes a byte. Pass
// 0 where two painted pixels have to match exactly.
void ExpectNear(Rgb actual, Rgb expected, const std::string& what, int tolerance = 1) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// Googletest builds a new fixture for each test. Tests that loop over cases create an
// engine::Engine of their own per case, then step that one and call painter.Paint themselves,
// because Paint() below steps only the fixture's engine.
class FramePainterTest : public ::testing::Test {
 protected:
  FramePainterTest() : painter(Font::Load(Font::kDefaultFile)), picture(kWidth, kHeight) {}

  // Returns a reference to the fixture's single picture, so a later call overwrites what an
  // earlier reference shows. To compare two frames, read the pixels into Rgb values before
  // painting again.
  const Framebuffer& Paint() {
    // The Layout stage places the canvases and sizes the texts.
    engine.Step();
    painter.Paint(picture);
    return picture;
  }

  // Any component can be the parent, since it only stands for its object. The UiObject is a
  // temporary, while the returned Image is the component on the object it made, so callers can go
  // on changing it, for example its fillAmount.
  engine::Image& FullScreenImage(engine::Component& parent, engine::Color colour, const char* name = "Fill") {
    auto& image = UiObject(name, parent).Size(kScreen).AddImage().Get<engine::Image>();
    image.color = colour;
    return image;
  }

  engine::Engine engine;
  FramePainter painter;
  Framebuffer picture;
};

TEST_F(FramePainterTest, RootCanvasesDrawFromTheLowestSortingOrderUpEqualOrdersInHierarchyOrder) {
  // Both canvases fill the screen, red first and blue second, so the centre pixel shows whichever
  // was drawn last. The pair -2 / -5 checks that orders compare as signed numbers: -2 is the
  // higher one, so the first canvas stays on top. The pair 3 / 3 falls back to hierarchy order,
  // where the later canvas wins.
  const struct {
    int first, second;
    bool secondOnTop;
  } cases[] = {{1, 0, false}, {0, 1, true}, {3, 3, true}, {-2, -5, false}};
  for (const auto& c : cases) {
    engine::Engine local;
    auto& first = UiObject::MakeCanvas("First", c.first);
    FullScreenImage(first, {1, 0, 0, 1});
    auto& second = UiObject::MakeCanvas("Second", c.second);
    FullScreenImage(second, {0, 0, 1, 1});
    local.Step();
    painter.Paint(picture);
    const Rgb expected = c.secondOnTop ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
    ExpectNear(At(picture, kWidth / 2, kHeight / 2), expected, std::to_string(c.first) + " / " + std::to_string(c.second));
  }
}

TEST_F(FramePainterTest, GroupAlphasMultiplyDownAndDisabledCanvasesOrInactiveObjectsHideTheirSubtree) {
  // The shown alpha is the product of the two groups, as in 0.5 x 0.5 = 0.25. A disabled nested
  // canvas or an inactive object gives 0 whatever the alphas are.
  const struct {
    float outer, inner;
    bool nestedCanvasOn, active;
    float shown;  // alpha of the white image over the background; 0: hidden
  } cases[] = {
      {1.0f, 1.0f, true, true, 1.0f},
      {0.5f, 1.0f, true, true, 0.5f},
      {0.5f, 0.5f, true, true, 0.25f},
      {1.0f, 1.0f, false, true, 0.0f},
      {1.0f, 1.0f, true, false, 0.0f},
      {0.0f, 1.0f, true, true, 0.0f},
  };
  for (const auto& c : cases) {
    engine::Engine local;
    auto& canvas = UiObject::MakeCanvas("C");
    auto outer = UiObject("Outer", canvas).Size(kScreen);
    outer.object().AddComponent<engine::CanvasGroup>().alpha = c.outer;
    auto inner = UiObject("Inner", outer.object()).Size(kScreen);
    inner.object().AddComponent<engine::CanvasGroup>().alpha = c.inner;
    // The nested canvas sits on the inner object itself, and the image is its child. Switching the
    // canvas off therefore has to hide the image although its object stays active.
    inner.object().AddComponent<engine::Canvas>().SetEnabled(c.nestedCanvasOn);
    inner.Active(c.active);
    FullScreenImage(inner.Get<engine::CanvasGroup>(), {1, 1, 1, 1});
    local.Step();
    painter.Paint(picture);
    ExpectNear(At(picture, kWidth / 2, kHeight / 2), Over({255, 255, 255}, c.shown),
               "alphas " + std::to_string(c.outer) + " x " + std::to_string(c.inner));
  }
}

TEST_F(FramePainterTest, AFillAmountFillsTheImageFromTheLeftAndAViewportClipsItsContent) {
  auto& canvas = UiObject::MakeCanvas("C");
  // A quarter of the 1080-wide screen is 270 units, or 27 picture pixels. The samples at columns
  // 24 and 30 keep three pixels away from that edge, and row 10 lies above the viewport, which
  // spans rows 76 to 116.
  FullScreenImage(canvas, {0, 1, 0, 1}, "Bar").fillAmount = 0.25f;
  // A 400-pixel viewport in the middle holding content twice the screen's size.
  auto viewport = UiObject("Viewport", canvas).Size({400, 400});
  // Unclipped, this would cover the whole picture, including both samples of the bar.
  auto content = UiObject("Content", viewport.object()).Size(kScreen * 2.0f).AddImage();
  content.Get<engine::Image>().color = {1, 0, 0, 1};
  viewport.object().AddComponent<engine::ScrollRect>([&](engine::ScrollRect& scroll) {
    scroll.viewport = engine::Ref<engine::RectTransform>(viewport.rect());
    scroll.content = engine::Ref<engine::RectTransform>(content.rect());
  });
  const Framebuffer& shot = Paint();
  const int barEnd = static_cast<int>(kScreen.x * 0.25f / kPixel);  // 27
  ExpectNear(At(shot, barEnd - 3, 10), {0, 255, 0}, "inside the fill");
  ExpectNear(At(shot, barEnd + 3, 10), Over({0, 0, 0}, 0.0f), "past the fill");
  ExpectNear(At(shot, kWidth / 2, kHeight / 2), {255, 0, 0}, "content inside the viewport");
  // Row 96 + 25 = 121 is past the viewport's last row of 116, and column 54 is past the bar's end
  // at 27, so neither image may show here.
  ExpectNear(At(shot, kWidth / 2, kHeight / 2 + 25), Over({0, 0, 0}, 0.0f), "content outside the viewport");
}

TEST_F(FramePainterTest, ATextDrawsEachGlyphInTheBoxTheTextLayerMeasures) {
  // Three glyphs 200 units high with an em of spacing: boxes of 100 a glyph, 300 apart, the
  // whole text 700 wide, centred on the screen.
  auto& canvas = UiObject::MakeCanvas("C");
  auto label = UiObject("Label", canvas).AddText("III", 200.0f);
  // The spacing is in hundredths of an em: 100 adds one em, 200 units at this size, after a glyph.
  // The last glyph gets none, so the width is 3 x 100 + 2 x 200 = 700.
  label.Get<engine::Text>().characterSpacing = 100.0f;
  const Framebuffer& shot = Paint();
  // Checked with ASSERT because the columns below are derived from this width and would mean
  // nothing if it were different.
  ASSERT_FLOAT_EQ(label.Get<engine::Text>().preferredWidth(), 700.0f);
  const float left = (kScreen.x - 700.0f) / 2.0f;
  const int row = kHeight / 2;
  for (int glyph = 0; glyph < 3; ++glyph) {
    // The text starts at (1080 - 700) / 2 = 190, so the glyph centres are at 240, 540 and 840
    // units, which are columns 24, 54 and 84.
    const float centre = (left + 50.0f + 300.0f * static_cast<float>(glyph)) / kPixel;
    int brightest = 0;
    for (int x = static_cast<int>(centre) - 2; x <= static_cast<int>(centre) + 2; ++x) {
      brightest = std::max(brightest, At(shot, x, row).r);
    }
    EXPECT_GT(brightest, 200) << "glyph " << glyph << " at x " << centre;
    // Half of the 300-unit step past a centre is the middle of the gap, for example column 39
    // between the first two glyphs.
    const int gap = static_cast<int>(centre + 150.0f / kPixel);
    if (glyph < 2) {
      EXPECT_LT(At(shot, gap, row).r, 100) << "between glyph " << glyph << " and the next";
    }
  }
}

TEST_F(FramePainterTest, RichTextTagsTakeNoBoxAndColourTheGlyphsTheyEnclose) {
  auto& canvas = UiObject::MakeCanvas("C");
  UiObject("Label", canvas).AddText("<b><color=#00FF00>I</color>I</b>", 200.0f);
  const Framebuffer& shot = Paint();
  // Two boxes of 100 units, centred: their middles 50 units either side of the screen's.
  const auto brightestNear = [&shot](float screenX) {
    constexpr int row = kHeight / 2;
    Rgb best{0, 0, 0};
    // The two glyph centres are at 490 and 590 units, so the windows cover columns 47 to 51 and 57
    // to 61. They don't overlap, and neither can pick up the other glyph's colour.
    for (int x = static_cast<int>(screenX / kPixel) - 2; x <= static_cast<int>(screenX / kPixel) + 2; ++x) {
      const Rgb p = At(shot, x, row);
      if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
    }
    return best;
  };
  const Rgb first = brightestNear(kScreen.x / 2 - 50.0f);
  const Rgb second = brightestNear(kScreen.x / 2 + 50.0f);
  EXPECT_GT(first.g, 200);
  EXPECT_LT(first.r, 100) << "the colour tag's green";
  EXPECT_GT(second.r, 200) << "the text's own white after the tag closes";
  EXPECT_GT(second.g, 200);
}

TEST_F(FramePainterTest, TheSceneShowsThroughTheMainCameraWithItsOwnProjectionNearerShapesInFront) {
  auto& eye = engine::GameObject::Create("Main Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  // The camera looks along +z, so smaller z values in front of it are nearer. The crate's collider
  // reaches 1 unit from the origin, which puts its front face at z = -1.
  eye.transform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  auto& crate = engine::GameObject::Create("Crate");
  crate.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
  crate.AddComponent<engine::SpriteRenderer>().color = {1, 0, 0, 1};
  const Framebuffer& shot = Paint();
  const auto pixelOf = [&camera](glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    // WorldToScreenPoint counts y upwards from the bottom of the screen while picture rows count
    // downwards, hence the flip before scaling.
    return glm::ivec2(static_cast<int>(s.x / kPixel), static_cast<int>((kScreen.y - s.y) / kPixel));
  };
  const glm::ivec2 centre = pixelOf({0, 0, -1});
  const glm::ivec2 rightEdge = pixelOf({1, 0, -1});
  const Rgb face = At(shot, centre.x, centre.y);
  EXPECT_GT(face.r, 100);
  // The crate is pure red, so a green of 0 marks the crate and a non-zero green marks the sky. The
  // checks here and below rely on that difference.
  EXPECT_EQ(face.g, 0);
  EXPECT_GT(At(shot, rightEdge.x - 2, centre.y).r, 100) << "inside the front face";
  const Rgb beyond = At(shot, rightEdge.x + 2, centre.y);
  EXPECT_NE(beyond.g, 0) << "past the face's edge: the sky";

  // A ball before the crate hides its middle.
  auto& ball = engine::GameObject::Create("Ball");
  ball.transform().SetPosition({0, 0, -4});
  ball.AddComponent<engine::SphereCollider>().radius = 0.3f;
  ball.AddComponent<engine::SpriteRenderer>().color = {0, 0, 1, 1};
  // This is the same picture as `shot`, now repainted. `face` and `beyond` were copied out earlier
  // and are not affected.
  const Framebuffer& again = Paint();
  const Rgb middle = At(again, centre.x, centre.y);
  EXPECT_EQ(middle.r, 0);
  EXPECT_GT(middle.b, 100);

  // A renderer's material colours the shape.
  auto& paint = engine::GameObject::Create("Painted");
  // At z = -6 this small box is nearer to the camera than the ball, whose front is at -4.3, so its
  // green has to win at the centre pixel.
  paint.transform().SetPosition({0, 0, -6});
  paint.AddComponent<engine::BoxCollider>().size = glm::vec3(0.2f);
  auto green = std::make_shared<engine::Material>("Green");
  green->SetColor(engine::Color(0, 1, 0, 1));
  paint.AddComponent<engine::MeshRenderer>().SetSharedMaterial(green);
  const Rgb painted = At(Paint(), centre.x, centre.y);
  EXPECT_GT(painted.g, 100);
  EXPECT_EQ(painted.r, 0);
  EXPECT_EQ(painted.b, 0);

  // Without a main camera there is no scene, only the background.
  eye.SetActive(false);
  ExpectNear(At(Paint(), centre.x, centre.y), Over({0, 0, 0}, 0.0f), "no camera");
}

// Finds the first label whose content matches exactly, or null. The list describes the latest
// paint, so use the result before painting again; the tests here only compare it with null.
const DrawnLabel* LabelOf(const FramePainter& painter, const std::string& content) {
  for (const auto& label : painter.labels()) {
    if (label.content == content) return &label;
  }
  return nullptr;
}

struct AlignCase {
  engine::TextAnchor anchor;
  int column, row;  // 0 left / top, 1 middle, 2 right / bottom
};
// Googletest finds this by argument-dependent lookup when PrintToString is called, so it has to
// stay in the namespace of AlignCase. Without it a failure trace would show raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << "anchor " << static_cast<int>(c.anchor); }

TEST_F(FramePainterTest, AFixedRectangleBreaksItsLinesByTheLayoutsMeasureAndPlacesThemByItsAlignment) {
  // Glyphs of 100 units (half of 200) in a 500-wide rectangle: five fit a line, so "AAA BBB CCC"
  // is three lines of three, 240 units apart, the block 720 high in a rectangle of 800.
  constexpr float kSize = 200.0f, kWidth = 500.0f, kHeight = 800.0f;
  const AlignCase cases[] = {{engine::TextAnchor::UpperLeft, 0, 0},
                             {engine::TextAnchor::MiddleCenter, 1, 1},
                             {engine::TextAnchor::LowerRight, 2, 2}};
  // In this test kWidth and kHeight are the label's size in screen units and hide the picture size
  // of the same names declared at the top.
  for (const auto& c : cases) {
    engine::Engine local;
    auto& canvas = UiObject::MakeCanvas("C");
    auto& text = UiObject("Label", canvas).Size({kWidth, kHeight}).AddText("AAA BBB CCC", kSize).Get<engine::Text>();
    // With this left on, the text would be sized to its content, and there would be no fixed
    // rectangle to break lines in or to align against.
    text.sizeToContent = false;
    text.alignment = c.anchor;
    local.Step();
    painter.Paint(picture);
    SCOPED_TRACE(testing::PrintToString(c));
    // The loop below indexes the labels by line, so a wrong count has to stop the test here. It
    // also shows that labels do not pile up from one paint to the next.
    ASSERT_EQ(painter.labels().size(), 3u);
    const float line = engine::Text::kLineHeight * kSize, lineWidth = 3 * engine::Text::kGlyphAdvance * kSize;
    // The free space is shared out by column / 2, that is 0, a half or all of it. The rectangle
    // starts at (1080 - 500) / 2 = 290 and leaves 500 - 300 = 200 free, so a line starts at 290,
    // 390 or 490.
    const float left = (kScreen.x - kWidth) / 2.0f + (kWidth - lineWidth) * static_cast<float>(c.column) / 2.0f;
    // The same vertically: the rectangle starts at 560 and leaves 800 - 720 = 80 free, so the
    // block starts at 560, 600 or 640.
    const float top = (kScreen.y - kHeight) / 2.0f + (kHeight - 3 * line) * static_cast<float>(c.row) / 2.0f;
    const char* lines[] = {"AAA", "BBB", "CCC"};
    for (int i = 0; i < 3; ++i) {
      const DrawnLabel& drawn = painter.labels()[static_cast<std::size_t>(i)];
      EXPECT_EQ(drawn.content, lines[i]);
      EXPECT_NEAR(drawn.box.x0, left / kPixel, 1) << lines[i];
      EXPECT_NEAR(drawn.box.x1, (left + lineWidth) / kPixel, 1) << lines[i];
      // Only the middle of the box is compared, so the label's height may differ from the line
      // height. For the lower right case the first middle is 640 + 120 = 760 units, row 76.
      const float middle = top + line * (static_cast<float>(i) + 0.5f);
      EXPECT_NEAR((drawn.box.y0 + drawn.box.y1) / 2.0f, middle / kPixel, 1) << lines[i];
    }
  }
}

TEST_F(FramePainterTest, ATextSizedToItsContentKeepsItsLinesAndAWordWiderThanTheRectangleIsCut) {
  auto& canvas = UiObject::MakeCanvas("C");
  // Sized to its content: one line, whatever the rectangle was given.
  UiObject("Sized", canvas).Size({100, 100}).At({0, 600}).AddText("ONE LINE", 100.0f);
  // Three glyphs of 100 units fit its width.
  auto& cut = UiObject("Cut", canvas).Size({300, 600}).At({0, -400}).AddText("ABCDEFG", 200.0f).Get<engine::Text>();
  // The text is a single word of 700 units in a rectangle 300 wide. It has no space to break at,
  // so it is cut every three glyphs into ABC, DEF and G.
  cut.sizeToContent = false;
  Paint();
  EXPECT_NE(LabelOf(painter, "ONE LINE"), nullptr);
  EXPECT_NE(LabelOf(painter, "ABC"), nullptr);
  EXPECT_NE(LabelOf(painter, "DEF"), nullptr);
  EXPECT_NE(LabelOf(painter, "G"), nullptr);
}

TEST_F(FramePainterTest, ATextWithAWrapWidthDrawsTheLinesItsMeasureBroke) {
  auto& canvas = UiObject::MakeCanvas("C");
  // Glyphs of 50 units: a wrap width of 260 fits five a line.
  auto& text = UiObject("Wrapped", canvas).At({0, 0}).AddText("AB CD EF GHIJ", 100.0f).Get<engine::Text>();
  // "AB CD" takes 250 units and fits; adding " EF" would make 400. "EF GHIJ" would take 350, so
  // GHIJ gets a line of its own.
  text.wrapWidth = 260.0f;
  Paint();
  for (const char* line : {"AB CD", "EF", "GHIJ"}) EXPECT_NE(LabelOf(painter, line), nullptr) << line;
  EXPECT_EQ(LabelOf(painter, "AB CD EF"), nullptr);
}

TEST_F(FramePainterTest, ASpriteNamesItselfOnlyWhereNothingInsideItHasTextOrAPictureOfItsOwn) {
  // In the last case the card gives up its caption but the icon keeps its own, because nothing
  // lies inside the icon. The rule applies to each sprite separately.
  const struct {
    const char* what;
    bool text, picture;
    const char* caption;  // the one caption drawn, or null
  } cases[] = {
      {"alone", false, false, "Badge"},
      {"with a text", true, false, nullptr},
      {"with a picture", false, true, "Icon"},
  };
  for (const auto& c : cases) {
    engine::Engine local;
    auto& canvas = UiObject::MakeCanvas("C");
    // In the larger picture used below, one pixel is two screen units. The card's left edge is at
    // (1080 - 800) / 2 = 140 units, column 70, and its top at 560 units, row 280. Pixel (71, 281)
    // is thus just inside the corner and would show the card if it were square.
    auto card = UiObject("Card", canvas).Size({800, 800}).AddImage();
    card.Get<engine::Image>().sprite = {"Badge", {800, 800}, {400, 400}};
    if (c.text) UiObject("Label", card.object()).At({0, 200}).AddText("Price", 80.0f);
    if (c.picture) {
      auto icon = UiObject("Icon", card.object()).Size({400, 400}).AddImage();
      icon.Get<engine::Image>().sprite = {"Icon", {400, 400}, {200, 200}};
      icon.Get<engine::Image>().color = {0.2f, 0.2f, 0.8f, 1};
    }
    local.Step();
    // At the window's size: a caption is a few screen pixels high, too small for the tenth.
    Framebuffer window(kWidth * 5, kHeight * 5);
    painter.Paint(window);
    std::vector<std::string> captions;
    for (const auto& label : painter.labels()) {
      // Ordinary texts are in the same list, so the "Price" label has to be filtered out by kind.
      if (label.kind == DrawnLabel::Kind::Caption) captions.push_back(label.content);
    }
    const std::vector<std::string> expected = c.caption ? std::vector<std::string>{c.caption} : std::vector<std::string>{};
    EXPECT_EQ(captions, expected) << c.what;
    // Rounded: the card's corner pixel is the background.
    ExpectNear(At(window, 71, 281), Over({0, 0, 0}, 0.0f), std::string(c.what) + ": the rounded corner");
  }
}

TEST_F(FramePainterTest, AnOpaqueImageDrawnOverATextTakesItOutOfTheReport) {
  auto& canvas = UiObject::MakeCanvas("C");
  UiObject("Under", canvas).AddText("HIDDEN", 80.0f);
  UiObject("Beside", canvas).At({0, 700}).AddText("SHOWN", 80.0f);
  // The image is added after both texts, so it is drawn over them. Cut down to 600 high, it
  // reaches 300 units from the centre: it covers HIDDEN in the middle and leaves SHOWN, 700 units
  // away, uncovered. It must keep alpha 1 to count as opaque.
  FullScreenImage(canvas, {0.5f, 0.5f, 0.5f, 1}).rectTransform()->SetSizeDelta({1080, 600});
  Paint();
  EXPECT_EQ(LabelOf(painter, "HIDDEN"), nullptr);
  EXPECT_NE(LabelOf(painter, "SHOWN"), nullptr);
}

TEST_F(FramePainterTest, AButtonShowsDarkerWhilePressedAndFadedWhileItTakesNoTaps) {
  const struct {
    const char* what;
    bool interactable, pressed;
  } cases[] = {{"normal", true, false}, {"pressed", true, true}, {"disabled", false, false}};
  // Stated in bytes so it compares directly with what At returns; the image colour divides by 255
  // to get the same value as floats. The channels differ widely, so that fading towards grey can
  // be measured.
  constexpr Rgb kFace{200, 100, 50};
  for (const auto& c : cases) {
    engine::Engine local;
    auto& canvas = UiObject::MakeCanvas("C");
    auto button = UiObject("Button", canvas).Size({600, 600}).AddImage().AddButton();
    button.Get<engine::Image>().color = {kFace.r / 255.0f, kFace.g / 255.0f, kFace.b / 255.0f, 1};
    button.Get<engine::Button>().interactable = c.interactable;
    local.Step();
    // The step before this lays the button out, so the touch at the screen's centre can land on
    // it. The second step lets the touch take effect, and with no release the button is still held
    // when it is painted.
    if (c.pressed) {
      engine::EventSystem::Current().TouchDown(0, kScreen / 2.0f);
      local.Step();
    }
    painter.Paint(picture);
    const Rgb middle = At(picture, kWidth / 2, kHeight / 2);
    if (!c.interactable) {
      // Grey has equal channels, so fading narrows the gap between red and blue, which is 200 - 50
      // = 150 at full colour. The test fixes no exact faded colour.
      EXPECT_LT(std::abs(middle.r - middle.b), kFace.r - kFace.b) << c.what << ": the colour fades towards grey";
    } else if (c.pressed) {
      EXPECT_LT(middle.r, kFace.r - 20) << c.what;
      EXPECT_LT(middle.g, kFace.g) << c.what;
    } else {
      ExpectNear(middle, kFace, c.what);
    }
  }
}

// An empty mesh name means that the object gets no MeshFilter at all; the renderer's bounds are
// then expected to be drawn as a box.
struct ShapeCase {
  const char* mesh;
  bool cornerFilled;  // the corner of the box the shape fills
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << (c.mesh[0] ? c.mesh : "no mesh"); }

TEST_F(FramePainterTest, ARendererDrawsTheShapeItsMeshNamesInItsMaterialColourAndOnlyWhereTheCameraSees) {
  const ShapeCase cases[] = {{"", true}, {"Cube", true}, {"Sphere", false}, {"Capsule", false}};
  for (const auto& c : cases) {
    engine::Engine local;
    auto& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.transform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    auto& thing = engine::GameObject::Create("Thing");
    auto& renderer = thing.AddComponent<engine::MeshRenderer>();
    // A centre and a full size: the box reaches 1 unit sideways, 2 up and 1 towards the camera, so
    // its front face is at z = -1.
    renderer.localBounds = {glm::vec3(0.0f), {2.0f, 4.0f, 2.0f}};
    auto red = std::make_shared<engine::Material>("Red");
    red->SetColor(engine::Color(1, 0, 0, 1));
    renderer.SetSharedMaterial(red);
    if (c.mesh[0]) thing.AddComponent<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(c.mesh);
    local.Step();
    painter.Paint(picture);
    const auto pixelOf = [&camera](glm::vec3 world) {
      const glm::vec3 s = camera.WorldToScreenPoint(world);
      return glm::ivec2(static_cast<int>(s.x / kPixel), static_cast<int>((kScreen.y - s.y) / kPixel));
    };
    SCOPED_TRACE(testing::PrintToString(c));
    const glm::ivec2 middle = pixelOf({0, 0, -1});
    EXPECT_GT(At(picture, middle.x, middle.y).r, 100);
    EXPECT_EQ(At(picture, middle.x, middle.y).g, 0);
    // Inside the box's front face near its corner, outside a ball or capsule in it.
    const glm::vec2 near(0.93f, 1.93f);
    const glm::ivec2 corner = pixelOf({near.x, near.y, -1});
    // The corner is red, with green 0, if the shape fills its box, and shows the sky, with some
    // green, if it doesn't. One comparison covers both kinds of shape.
    EXPECT_EQ(At(picture, corner.x, corner.y).g == 0, c.cornerFilled);

    // Behind the camera, nothing.
    thing.transform().SetPosition({0, 0, -20});
    // There is no Step between the move and this paint, so the painter has to read the transform
    // as it stands. A point on the axis behind the camera would still project onto the middle
    // pixel, which makes that pixel the one to check.
    painter.Paint(picture);
    EXPECT_NE(At(picture, middle.x, middle.y).g, 0) << "drawn behind the camera";
  }
}

TEST_F(FramePainterTest, AShapeOnALayerTheMainCameraLeavesOutIsNotDrawn) {
  engine::Engine local;
  auto& eye = engine::GameObject::Create("Main Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.transform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  auto& thing = engine::GameObject::Create("Arrow");
  thing.SetLayer(engine::LayerMask::kCursorArrow);
  auto& renderer = thing.AddComponent<engine::MeshRenderer>();
  renderer.localBounds = {glm::vec3(0.0f), glm::vec3(2.0f)};
  auto red = std::make_shared<engine::Material>("Red");
  red->SetColor(engine::Color(1, 0, 0, 1));
  renderer.SetSharedMaterial(red);
  local.Step();
  const glm::vec3 s = camera.WorldToScreenPoint({0, 0, -1});
  const glm::ivec2 middle(static_cast<int>(s.x / kPixel), static_cast<int>((kScreen.y - s.y) / kPixel));
  // Hiding the object gives the colour of this pixel without it, so the last check needs no
  // knowledge of the sky's colour and can demand an exact match.
  thing.SetActive(false);
  painter.Paint(picture);
  const Rgb empty = At(picture, middle.x, middle.y);
  thing.SetActive(true);
  painter.Paint(picture);
  EXPECT_GT(At(picture, middle.x, middle.y).r, 100) << "drawn while the mask holds its layer";
  // Clears only the bit of the object's layer and leaves the others set. The object stays active,
  // so the mask alone has to remove it from the picture.
  camera.cullingMask = ~(1 << engine::LayerMask::kCursorArrow);
  painter.Paint(picture);
  ExpectNear(At(picture, middle.x, middle.y), empty, "left out", 0);
}

TEST_F(FramePainterTest, LightsTintTheShapesTheyReachAndAShapeFarFromEveryLightIsDim) {
  auto& eye = engine::GameObject::Create("Main Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<engine::Camera>();
  auto& thing = engine::GameObject::Create("Thing");
  thing.AddComponent<engine::MeshRenderer>().localBounds = {glm::vec3(0.0f), glm::vec3(2.0f)};
  // Taken before any light exists: the shape then shows at its full white, and this value is the
  // measure for the dim case at the end.
  const Rgb unlit = At(Paint(), kWidth / 2, kHeight / 2);
  EXPECT_GT(unlit.g, 100) << "white without lights";
  auto& lamp = engine::GameObject::Create("Lamp");
  auto& light = lamp.AddComponent<engine::Light>();
  light.color = {1, 0, 0, 1};
  light.range = 5.0f;
  // The lamp is between the camera and the box, 1 unit from the front face at z = -1 and well
  // within its range of 5.
  lamp.transform().SetPosition({0, 0, -2});
  const Rgb tinted = At(Paint(), kWidth / 2, kHeight / 2);
  EXPECT_GT(tinted.r, 2 * tinted.g) << "red where the red light reaches";
  // The box's top is at y = 1, so the lamp is now 49 units away. A light still exists but doesn't
  // reach the box, which must give a dim shape and not the full white of a scene without lights.
  lamp.transform().SetPosition({0, 50, 0});
  const Rgb far = At(Paint(), kWidth / 2, kHeight / 2);
  EXPECT_LT(far.r, unlit.r / 2) << "out of every light's range";
}

}  // namespace frame_painter_test
}  // namespace desktop
