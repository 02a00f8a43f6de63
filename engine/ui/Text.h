#pragma once
// A text label. There is no font: its size follows a fixed rule so layouts are testable.
//
// Measurement: the text's lines are split at '\n'; a line of n glyphs (UTF-8 code points)
// is n * kGlyphAdvance * fontSize wide, plus characterSpacing / 100 * fontSize between
// neighbouring glyphs (spacing in hundredths of an em); the text is as wide as its widest
// line and lines * kLineHeight * fontSize high. An empty text measures 0 x 0.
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

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
