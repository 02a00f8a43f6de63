#pragma once
// Glyphs of one TrueType font through FreeType, kept per code point and pixel size.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "desktop/Framebuffer.h"

namespace desktop {

class Font {
 public:
  /// The font the front-end draws with.
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// Loads the font; nullptr, with `error` saying why, when it cannot.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Draws one glyph `pixels` high (its em) with its ink centred on `centre` horizontally and
  /// its em box (ascender to descender) centred vertically. Code points the font lacks draw
  /// its missing-glyph box. `widthPixels` above 0 narrows (or widens) the glyphs to that em
  /// across, their height kept.
  void DrawGlyph(Framebuffer& picture, char32_t codePoint, int pixels, glm::vec2 centre, Rgba colour, int widthPixels = 0);

 private:
  struct Glyph {
    int width = 0, rows = 0;
    /// From the pen (on the baseline) to the bitmap's top-left, pixels, y down.
    int left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
  };
  Font() = default;
  const Glyph& GlyphOf(char32_t codePoint, int pixels, int widthPixels);

  struct Library;
  std::unique_ptr<Library> ft_;
  std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
};

/// The code points of a UTF-8 text, one per glyph the text layer counts (every byte that is
/// not a continuation byte starts one); a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
/// One code point as UTF-8.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace desktop
