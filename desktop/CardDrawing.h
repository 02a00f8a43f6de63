#pragma once
// What the painters of full-screen cards (native dialogs, shown ads) draw with: filled boxes and
// single lines of glyphs.
#include <cstddef>
#include <string>

#include "desktop/Font.h"
#include "desktop/Framebuffer.h"

namespace desktop {

inline void FillRect(Framebuffer& picture, const PixelRect& r, Rgba colour) {
  picture.FillConvex({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, colour);
}

/// One line of glyphs half an em apart, centred on `centreX`.
inline void DrawLine(Framebuffer& picture, Font& font, const std::string& line, int em, float centreX, float centreY,
                     Rgba colour) {
  const float advance = em * 0.55f;
  const float left = centreX - advance * static_cast<float>(line.size()) / 2;
  for (std::size_t i = 0; i < line.size(); ++i) {
    font.DrawGlyph(picture, static_cast<unsigned char>(line[i]), em,
                   {left + advance * (static_cast<float>(i) + 0.5f), centreY}, colour);
  }
}

}  // namespace desktop
