#pragma once
// The verdict line under each mark's text and the two colours of right and wrong answers, as an
// authored asset (content/resources/CauseOfDeath/...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Color.h"

namespace Corvane::MiniGames::CauseOfDeath {

/// A colour as the asset writes it: four channels from 0 to 1.
struct AuthoredColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
  engine::Color ToColor() const { return {r, g, b, a}; }
  ENGINE_JSON_MEMBERS(AuthoredColor, r, g, b, a)
};

struct HintHelper {
  AuthoredColor correctColor{0.0f, 1.0f, 0.1f, 1.0f};
  AuthoredColor wrongColor{1.0f, 0.13f, 0.0f, 1.0f};
  std::string correctChoiceSuffix = "Most probable cause of death";
  std::string wrongChoiceSuffix = "Least probable cause of death";

  engine::Color CorrectColor() const { return correctColor.ToColor(); }
  engine::Color WrongColor() const { return wrongColor.ToColor(); }
  std::string CorrectColorTag() const { return ColorTag(CorrectColor()); }
  std::string WrongColorTag() const { return ColorTag(WrongColor()); }
  /// A new line, the colour tag and the verdict; the tag is left open.
  std::string CorrectHint() const { return "\n" + CorrectColorTag() + correctChoiceSuffix; }
  std::string WrongHint() const { return "\n" + WrongColorTag() + wrongChoiceSuffix; }

  /// "<color=#RRGGBB>"; alpha is left out.
  static std::string ColorTag(const engine::Color& color);
  static std::string ToHex(const engine::Color& color);
  /// Clamped to 0..1, times 255, truncated.
  static std::uint8_t ToByte(float f);

  /// A new copy of the asset `name`; null (and the resource log line) when missing or unreadable.
  static std::shared_ptr<HintHelper> Load(std::string_view name);

  ENGINE_JSON_MEMBERS(HintHelper, correctColor, wrongColor, correctChoiceSuffix, wrongChoiceSuffix)
};

}  // namespace Corvane::MiniGames::CauseOfDeath
