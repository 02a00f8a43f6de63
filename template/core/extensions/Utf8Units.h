#pragma once
// Walking UTF-8 text by code point and measuring it in UTF-16 units, the unit the game's
// text lengths are given in. A malformed byte counts as one code point of its own.
#include <cstddef>
#include <string_view>

namespace Corvane::utf8units {

/// Bytes of the code point starting at `text[i]`, and the code point.
inline std::size_t Decode(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 1;
  if (i + len > text.size()) len = 1;
  if (len == 1) {
    cp = b0;
    return 1;
  }
  cp = b0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = b0;
      return 1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

template <class Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = Decode(text, i, cp);
    visit(cp, text.substr(i, len));
    i += len;
  }
}

/// Bytes of the longest prefix holding at most `units` UTF-16 units.
inline std::size_t PrefixBytes(std::string_view text, int units) {
  std::size_t i = 0;
  int used = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t len = Decode(text, i, cp);
    const int cost = cp > 0xFFFF ? 2 : 1;
    if (used + cost > units) break;
    used += cost;
    i += len;
  }
  return i;
}

}  // namespace Corvane::utf8units
