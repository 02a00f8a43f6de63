/*
 * Turns authored strings, numbers and yaws into values the line-up can use: names into eases and
 * loop types, a channel list into a colour, a yaw into a facing. The name lookups answer an
 * unknown name with none, and the button's readers put a fallback in its place, so their callers
 * get a usable value whatever the asset holds.
 */
#include "minigames/PoliceLineup/PoliceLineupScriptables.h"

namespace Corvane::MiniGames::PoliceLineup {

const char* ToString(CurrentRotation rotation) {
  switch (rotation) {
    case CurrentRotation::Forward: return "Forward";
    case CurrentRotation::Left: return "Left";
    case CurrentRotation::Right: return "Right";
    case CurrentRotation::Backward: return "Backward";
  }
  return "?";
}

// Band edges count: 90 reads as Right and 290 as Left, while 95 and 260 fall just outside and give
// none.
std::optional<CurrentRotation> FacingOfYaw(float yaw) {
  // First matching band wins; the gaps between bands keep the facing of the last band passed.
  if (yaw > 80.0f && yaw < 95.0f) return CurrentRotation::Right;
  if (yaw > 350.0f && yaw <= 359.9f) return CurrentRotation::Backward;
  if (yaw > 260.0f && yaw <= 290.0f) return CurrentRotation::Left;
  if (yaw > 170.0f && yaw <= 190.0f) return CurrentRotation::Forward;
  return std::nullopt;
}

std::optional<engine::Ease> EaseNamed(std::string_view name) {
  // Compares exact, case-sensitive names across the enum's range, so an ease placed outside Linear
  // to InOutBounce would not be found.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    if (name == engine::ToString(ease)) return ease;
  }
  return std::nullopt;
}

std::optional<engine::LoopType> LoopTypeNamed(std::string_view name) {
  if (name == "Restart") return engine::LoopType::Restart;
  if (name == "Yoyo") return engine::LoopType::Yoyo;
  return std::nullopt;
}

engine::Color ClueScriptable::Color() const {
  // A list of 0.5 and 0.2 gives 0.5, 0.2, 1, 1; entries past the fourth are ignored.
  const auto at = [&](std::size_t i) { return i < color.size() ? color[i] : 1.0f; };
  return {at(0), at(1), at(2), at(3)};
}

engine::Ease ButtonBaseScriptable::AppearEase() const { return EaseNamed(appearEase).value_or(engine::kDefaultEase); }
engine::Ease ButtonBaseScriptable::DisappearEase() const {
  return EaseNamed(disappearEase).value_or(engine::kDefaultEase);
}
engine::Ease ButtonBaseScriptable::ScaleEase() const { return EaseNamed(scaleEase).value_or(engine::kDefaultEase); }
engine::LoopType ButtonBaseScriptable::ScaleLoopType() const {
  return LoopTypeNamed(loopType).value_or(engine::LoopType::Restart);
}

}  // namespace Corvane::MiniGames::PoliceLineup
