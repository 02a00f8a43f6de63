/*
 * Breaks a text into lines and gives each glyph a colour and a position in the picture. Glyphs
 * flattens the text into coloured glyphs, the text layer's BreakLines returns spans that index
 * that list, and PlaceText aligns the block and each line in the rectangle. Both walk the same
 * text with the same rich text setting, and the indices agree only while they count glyphs alike.
 */
#include "desktop/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "desktop/Font.h"

namespace desktop {
namespace {

struct Glyph {
  char32_t code;
  Rgba colour;
};

Rgba ToRgba(const engine::Color& c, float alpha) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "<color=#RRGGBB>" or "#RRGGBBAA": the colour it names.
std::optional<engine::Color> TagColour(std::string_view tag) {
  constexpr std::string_view kOpen = "<color=#";
  // The prefix test comes first, so back() is never called on an empty tag.
  if (tag.substr(0, kOpen.size()) != kOpen || tag.back() != '>') return std::nullopt;
  const std::string_view hex = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255 for the six-digit form: "<color=#FF8000>" gives 255, 128, 0, 255.
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    const int high = HexDigit(hex[i * 2]), low = HexDigit(hex[i * 2 + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = high * 16 + low;
  }
  return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// The text's glyphs in order, newlines left out, tags turned into colours.
std::vector<Glyph> Glyphs(const engine::Text& text, Rgba colour, float alpha) {
  std::vector<Glyph> glyphs;
  std::vector<Rgba> colours{colour};
  for (const auto& piece : engine::Text::Split(text.text, text.supportRichText)) {
    if (piece.isTag) {
      // The base colour at the bottom is never popped, so a stray closing tag is harmless and
      // back() always has an element.
      if (piece.text == "</color>" && colours.size() > 1) colours.pop_back();
      // A tag replaces the text's colour but is still faded by the text's own alpha.
      if (const auto tagged = TagColour(piece.text)) colours.push_back(ToRgba(*tagged, alpha * std::clamp(text.color.a, 0.0f, 1.0f)));
      continue;
    }
    if (!engine::Text::IsGlyph(piece)) continue;
    const std::u32string code = DecodeUtf8(std::string(piece.text));
    // Each glyph piece must add exactly one entry, so one that does not decode to a single code
    // point becomes the replacement character instead of being dropped.
    glyphs.push_back({code.size() == 1 ? code[0] : U'\uFFFD', colours.back()});
  }
  return glyphs;
}

}  // namespace

float LineWidth(std::size_t glyphs, const TextMetrics& metrics) {
  if (glyphs == 0) return 0.0f;
  const float n = static_cast<float>(glyphs);
  const float box = engine::Text::kGlyphAdvance * metrics.em;
  // The gap lies only between neighbours: 3 glyphs with a box of 10 and an advance of 12 measure
  // 34, not 36.
  return n * box + (n - 1.0f) * (metrics.advance - box);
}

std::vector<PlacedLine> PlaceText(const engine::Text& text, const TextMetrics& metrics, glm::vec2 topLeft, glm::vec2 size,
                                  Rgba colour, float alpha, bool wrap) {
  // A text with a wrap width keeps the lines its measure broke; another breaks at the rectangle
  // only when `wrap`. Either way the text layer breaks them.
  std::size_t fit = static_cast<std::size_t>(-1);
  if (text.wrapWidth > 0.0f) {
    // Measured in the text's own font size rather than picture pixels, so the breaks do not depend
    // on the picture's scale.
    fit = engine::Text::GlyphsThatFit(text.wrapWidth, text.fontSize, text.characterSpacing);
  } else if (wrap && metrics.advance > 0.0f) {
    const float box = engine::Text::kGlyphAdvance * metrics.em;
    const float slack = 0.5f;  // a pixel's rounding of the rectangle never breaks a line
    // The first glyph takes a box and each further one an advance. With width 100, box 10 and
    // advance 12, 90.5 / 12 floors to 7, so 8 glyphs fit, 94 wide. At least one always fits,
    // however narrow the rectangle.
    fit = static_cast<std::size_t>(std::max(1.0f, std::floor((size.x + slack - box) / metrics.advance) + 1.0f));
  }
  const std::vector<Glyph> glyphs = Glyphs(text, colour, alpha);
  std::vector<std::vector<Glyph>> lines;
  for (const auto& span : engine::Text::BreakLines(text.text, text.supportRichText, fit)) {
    const auto first = glyphs.begin() + span.first;
    lines.emplace_back(first, first + span.count);
  }
  if (lines.empty()) return {};

  // The nine anchors run row by row: 5 gives column 2 and row 1, the middle right.
  const auto anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3, row = anchor / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
  const float lineHeight = engine::Text::kLineHeight * metrics.em;
  const float block = lineHeight * static_cast<float>(lines.size());
  // Row 0, 1 or 2 takes none, half or all of the spare height. A block taller than the rectangle
  // makes this negative, so a centred one overflows equally above and below.
  const float top = topLeft.y + (size.y - block) * static_cast<float>(row) / 2.0f;
  std::vector<PlacedLine> placed;
  placed.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float width = LineWidth(lines[i].size(), metrics);
    const float left = topLeft.x + (size.x - width) * static_cast<float>(column) / 2.0f;
    const float middle = top + lineHeight * (static_cast<float>(i) + 0.5f);
    PlacedLine out;
    // The box is one em high, less than the line pitch: at em 20 a line centred on 38 spans 28 to
    // 48, and the next is centred on 62.
    out.box = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(middle - metrics.em / 2.0f)),
               static_cast<int>(std::lround(left + width)), static_cast<int>(std::lround(middle + metrics.em / 2.0f))};
    const float half = engine::Text::kGlyphAdvance * metrics.em / 2.0f;
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      out.glyphs.push_back({lines[i][k].code, lines[i][k].colour, {left + static_cast<float>(k) * metrics.advance + half, middle}});
    }
    placed.push_back(std::move(out));
  }
  return placed;
}

}  // namespace desktop
