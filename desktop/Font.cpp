/*
 * Loads a font face through FreeType, rasterises glyphs on demand into a cache, and blends them
 * into a picture. DrawGlyph gets its bitmap from GlyphOf, which calls FreeType only for a
 * combination of code point, height and width it has not met before. The two UTF-8 functions stand
 * apart from the font and convert between strings and the code points that DrawGlyph takes.
 */
#include "desktop/Font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace desktop {

// Owns the FreeType handles. The face goes first because it belongs to the library, and the null
// checks cover a Load that stopped halfway.
struct Font::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  font->ft_ = std::make_unique<Library>();
  if (FT_Init_FreeType(&font->ft_->library) != 0) {
    if (error) *error = "FreeType cannot start";
    return nullptr;
  }
  if (FT_New_Face(font->ft_->library, file.c_str(), 0, &font->ft_->face) != 0) {
    if (error) *error = "cannot load the font '" + file.string() + "'";
    return nullptr;
  }
  return font;
}

// Defined here, where Library is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
Font::~Font() = default;

// A glyph that cannot be rendered is cached too, with empty coverage, so it is not tried again.
// The returned reference stays valid as the cache grows, since map insertions do not move existing
// entries.
const Font::Glyph& Font::GlyphOf(char32_t codePoint, int pixels, int widthPixels) {
  const auto key = std::make_tuple(codePoint, pixels, widthPixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  FT_Face face = ft_->face;
  if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(widthPixels), static_cast<FT_UInt>(pixels)) == 0 &&
      FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
    for (int y = 0; y < glyph.rows; ++y) {
      // FreeType's rows may be padded, so the source steps by pitch while the copy is packed to
      // the glyph's width.
      const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      std::copy(row, row + glyph.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
    }
  }
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

void Font::DrawGlyph(Framebuffer& picture, char32_t codePoint, int pixels, glm::vec2 centre, Rgba colour, int widthPixels) {
  if (pixels < 1 || codePoint == U' ') return;
  const Glyph& glyph = GlyphOf(codePoint, pixels, std::max(0, widthPixels));
  if (glyph.coverage.empty()) return;
  // The metrics come from font units, not from the face's current size, which a cache hit leaves
  // at whatever was rendered last.
  FT_Face face = ft_->face;
  // Ascender and descender in pixels at this size (font units scaled to the em).
  const float unitsPerEm = static_cast<float>(face->units_per_EM);
  const float ascender = static_cast<float>(face->ascender) / unitsPerEm * static_cast<float>(pixels);
  const float descender = static_cast<float>(face->descender) / unitsPerEm * static_cast<float>(pixels);
  // y runs down and the descender is normally negative. With ascender 18 and descender -4 the
  // baseline lies 7 below the centre, so the em box spans 11 pixels either way.
  const float baseline = centre.y + (ascender + descender) / 2.0f;
  const int x0 = static_cast<int>(std::lround(centre.x - static_cast<float>(glyph.width) / 2.0f));
  const int y0 = static_cast<int>(std::lround(baseline)) - glyph.top;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const std::uint8_t c = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)];
      if (c) picture.Blend(x0 + x, y0 + y, colour, static_cast<float>(c) / 255.0f);
    }
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  // A glyph starts at every byte that is not a continuation byte, as the text layer counts
  // them, so a malformed sequence still takes the box the layout gave it.
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::size_t extra = end - i - 1;
    if ((lead & 0xC0) == 0x80) {  // stray continuation bytes at the start: no glyph
      i = end;
      continue;
    }
    const std::size_t expected = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 9;
    // A lead byte with too few or too many continuation bytes becomes one U+FFFD. After a lone
    // 0xC3, a following "A" is still decoded by itself.
    if (expected != extra) {
      out.push_back(U'\uFFFD');
    } else {
      // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
      // continuation bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
      char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
      for (std::size_t k = i + 1; k < end; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[k]) & 0x3F);
      out.push_back(cp);
    }
    i = end;
  }
  return out;
}

// Picks the shortest form that holds the code point, six bits to each continuation byte. U+20AC
// takes three bytes: E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace desktop
