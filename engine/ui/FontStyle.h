#pragma once
// Styles a text is drawn with. They change no measure of the text: a style is state a front-end
// draws by and tests read.
namespace engine {

enum class FontStyles : unsigned {
  Normal = 0,
  /// A line through the middle of every glyph.
  Strikethrough = 1u << 6,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
  return static_cast<FontStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyles set, FontStyles style) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(style)) == static_cast<unsigned>(style);
}

}  // namespace engine
