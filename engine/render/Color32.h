#pragma once
// A colour of four 8-bit channels, as image and mesh data store it.
#include <cstdint>

#include "engine/ui/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  /// Each channel divided by 255.
  constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
