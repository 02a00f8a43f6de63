// Text as the text layer measures it: one glyph per counted code point, drawn in its box.
#include "desktop/Font.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace desktop {
namespace {

TEST(DecodeUtf8, GivesOneCodePointPerGlyphTheTextLayerCounts) {
  const struct {
    const char* text;
    std::u32string expected;
  } cases[] = {
      {"Play", U"Play"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe6\x97\xa5\xe6\x9c\xac", U"\u65e5\u672c"},
      {"\xf0\x9f\x94\x8d!", U"\U0001F50D!"},
      {"a\xff" "b", U"a\uFFFDb"},         // a byte that starts nothing
      {"\xe6\x97" "x", U"\uFFFDx"},       // a sequence cut short
      {"\x80\x80" "a", U"a"},             // stray continuation bytes start no glyph
  };
  engine::Engine engine;
  auto& text = engine::GameObject::Create("Label").AddComponent<engine::Text>();
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    text.text = c.text;
    EXPECT_EQ(static_cast<int>(DecodeUtf8(c.text).size()), text.glyphCount()) << c.text;
  }
}

TEST(Font, DrawsAGlyphWithItsInkCentredOnThePoint) {
  auto font = Font::Load(Font::kDefaultFile);
  ASSERT_NE(font, nullptr) << "the DejaVu fonts are installed by scripts/setup";
  for (const char32_t glyph : {U'I', U'W', U'g'}) {
    Framebuffer picture(60, 60);
    picture.Clear({0, 0, 0, 1});
    font->DrawGlyph(picture, glyph, 30, {30, 30}, {1, 1, 1, 1});
    double sumX = 0, sumY = 0, ink = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const double v = static_cast<double>(picture.PixelAt(x, y) >> 24) / 255.0;
        sumX += v * x, sumY += v * y, ink += v;
      }
    }
    ASSERT_GT(ink, 10.0) << static_cast<char>(glyph);
    EXPECT_NEAR(sumX / ink + 0.5, 30.0, 1.5) << static_cast<char>(glyph);
    // Vertically the em box is centred, so the ink sits within half an em of the point.
    EXPECT_NEAR(sumY / ink + 0.5, 30.0, 15.0) << static_cast<char>(glyph);
  }
}

}  // namespace
}  // namespace desktop
