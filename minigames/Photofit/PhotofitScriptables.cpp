/*
 * Turns names into engine enumerators by comparing them with the engine's own name for each value;
 * EaseNamed adds an error log and a default to what FindEase returns.
 */
#include "minigames/Photofit/PhotofitScriptables.h"

#include <string>

#include "engine/core/Log.h"

namespace Corvane::MiniGames::Photofit {

std::optional<engine::Ease> FindEase(std::string_view name) {
  // Relies on the eases being numbered without gaps from Linear to InOutBounce. The match is
  // exact, so "outback" does not find OutBack.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    if (name == engine::ToString(ease)) return ease;
  }
  return std::nullopt;
}

engine::Ease EaseNamed(std::string_view name) {
  if (const auto ease = FindEase(name)) return *ease;
  engine::Debug::LogError("Photofit: no ease named '" + std::string(name) + "'");
  return engine::kDefaultEase;
}

std::optional<engine::HapticPreset> FindHaptic(std::string_view name) {
  // A preset numbered after SoftImpact would not be found until this bound is moved.
  constexpr int kLast = static_cast<int>(engine::HapticPreset::SoftImpact);
  for (int p = static_cast<int>(engine::HapticPreset::Selection); p <= kLast; ++p) {
    const auto preset = static_cast<engine::HapticPreset>(p);
    if (name == engine::ToString(preset)) return preset;
  }
  return std::nullopt;
}

}  // namespace Corvane::MiniGames::Photofit
