#pragma once
// A text label. There is no font: its size follows a fixed rule so layouts are testable.
//
// Measurement: the text's lines are split at '\n'; a line of n glyphs (UTF-8 code points)
// is n * kGlyphAdvance * fontSize wide, plus characterSpacing / 100 * fontSize between
// neighbouring glyphs (spacing in hundredths of an em); the text is as wide as its widest
// line and lines * kLineHeight * fontSize high. An empty text measures 0 x 0.
// With a wrapWidth above 0 a line wider than it breaks at spaces (a word wider than the whole
// width is cut between glyphs; the spaces at a break take no room), so the measure is the widest
// broken line and the broken lines' height. BreakLines gives those lines, the same for the
// measure and for anything that draws the text.
// With sizeToContent (the default) the Layout stage sizes the rectangle to that measure;
// until then (e.g. in the frame the text was set) the rectangle keeps its old size.
//
// Alignment places the lines inside the rectangle; it does not change the measure.
//
// Rich text (on by default): the tags <color=#RRGGBB> (or #RRGGBBAA), </color>, <b>, </b>,
// <i>, </i>, <size=N> (N a number, optionally followed by %, em or px) and </size> are markup:
// they have no width and are no glyphs, whether or not they are ever closed. Anything else
// between '<' and '>', and a '<' that starts no such tag, is text. Sizes and styles inside
// tags do not change the measure.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
 public:
  ENGINE_CLONEABLE(Text)
  Text() = default;
  Text(const Text&) = default;

  static constexpr float kGlyphAdvance = 0.5f;  // em per glyph
  static constexpr float kLineHeight = 1.2f;    // em per line

  std::string text;
  float fontSize = 36.0f;
  /// Extra space between glyphs, hundredths of an em.
  float characterSpacing = 0.0f;
  /// The Layout stage sizes the rectangle to the measured size.
  bool sizeToContent = true;
  /// Tags are markup (see above); off, they are text like any other.
  bool supportRichText = true;
  /// Where the lines sit in the rectangle: vertically the block of lines, horizontally each line.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Canvas units a line may take before it breaks at a space; 0: lines break only at '\n'.
  float wrapWidth = 0.0f;
  /// Drawn styles (strikethrough); no style changes the measure.
  FontStyles fontStyle = FontStyles::Normal;

  /// The measured size in canvas units.
  glm::vec2 GetPreferredValues() const;
  float preferredWidth() const { return GetPreferredValues().x; }
  float preferredHeight() const { return GetPreferredValues().y; }
  /// Glyphs (code points) in the text, newlines and rich-text tags excluded.
  int glyphCount() const;
  /// The text as shown: without its rich-text tags when rich text is on.
  std::string visibleText() const;

  /// `text` without its rich-text tags.
  static std::string StripRichText(std::string_view text);
  /// One piece of a text: a tag, or one code point (a newline included).
  struct Piece {
    std::string_view text;
    bool isTag = false;
  };
  /// `text` cut into tags (when `richText`) and code points, in order; the pieces joined give
  /// `text` back.
  static std::vector<Piece> Split(std::string_view text, bool richText);
  /// A piece that is a glyph: no tag, no newline, no stray UTF-8 continuation byte.
  static bool IsGlyph(const Piece& piece);

  /// One shown line: `count` glyphs from the text's glyph number `first` (glyphs counted as
  /// glyphCount counts them, from 0).
  struct LineSpan {
    int first = 0;
    int count = 0;
    bool operator==(const LineSpan&) const = default;
  };
  /// The lines of `text` when at most `fit` glyphs fit a line: greedy, as many words as fit.
  static std::vector<LineSpan> BreakLines(std::string_view text, bool richText, std::size_t fit);
  /// How many glyphs of `fontSize` with `characterSpacing` fit `width` canvas units; at least 1.
  static std::size_t GlyphsThatFit(float width, float fontSize, float characterSpacing);
  /// This text's lines as its wrapWidth breaks them (the lines the measure counts).
  std::vector<LineSpan> Lines() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
