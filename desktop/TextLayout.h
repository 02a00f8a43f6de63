#pragma once
// A text's glyphs placed in its rectangle by the text layer's measure (half an em a glyph,
// spacing between neighbours, 1.2 em a line): its own lines, each broken where it is wider than
// the rectangle, and the block aligned as the text asks. Colour tags colour what they enclose.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "desktop/Framebuffer.h"
#include "engine/ui/Text.h"

namespace desktop {

struct PlacedGlyph {
  char32_t code;
  Rgba colour;
  /// The middle of the glyph's box, picture pixels.
  glm::vec2 centre;
};

struct PlacedLine {
  std::vector<PlacedGlyph> glyphs;
  /// The line's box as the layer measures it: its glyph boxes across, one em high.
  PixelRect box;
};

struct TextMetrics {
  /// Picture pixels per em.
  float em = 0;
  /// From one glyph's box to the next's (half an em plus the spacing).
  float advance = 0;
};

/// Every line of `text` as it is drawn in `rect` (picture pixels, top-left origin), in `colour`
/// (the alpha multiplies the tags' colours). Lines are broken at spaces, or inside a word wider
/// than the rectangle, only when `wrap`; a text with a wrap width keeps the lines its measure breaks.
std::vector<PlacedLine> PlaceText(const engine::Text& text, const TextMetrics& metrics, glm::vec2 topLeft, glm::vec2 size,
                                  Rgba colour, float alpha, bool wrap);

/// The width the layer gives `glyphs` glyphs.
float LineWidth(std::size_t glyphs, const TextMetrics& metrics);

}  // namespace desktop
