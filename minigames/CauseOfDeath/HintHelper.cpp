/*
 * Turns colours into the hex tags that tint the verdict text, and loads the asset that holds them.
 */
#include "minigames/CauseOfDeath/HintHelper.h"

#include <algorithm>
#include <cstdio>

#include "engine/resources/Resources.h"

namespace Corvane::MiniGames::CauseOfDeath {

std::uint8_t HintHelper::ToByte(float f) {
  // NaN clamps to 0 as well, so the conversion below is always in range.
  const float clamped = f >= 0.0f ? std::min(f, 1.0f) : 0.0f;
  // The cast drops the fraction: 0.13 gives 33.15, so 33, written as 21 in hex.
  return static_cast<std::uint8_t>(clamped * 255.0f);
}

std::string HintHelper::ToHex(const engine::Color& color) {
  // Seven characters and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
  return text;
}

std::string HintHelper::ColorTag(const engine::Color& color) { return "<color=" + ToHex(color) + ">"; }

std::shared_ptr<HintHelper> HintHelper::Load(std::string_view name) { return engine::Resources::Load<HintHelper>(name); }

}  // namespace Corvane::MiniGames::CauseOfDeath
