/*
 * Finds an ease by comparing the given name with the printed name of each enum value.
 */
#include "minigames/LieDetector/LieDetectorScriptables.h"

#include <string>

#include "engine/core/Log.h"

namespace Corvane::MiniGames::LieDetector {

engine::Ease EaseNamed(std::string_view name) {
  // Needs the enum to be gapless; an ease outside these two bounds is never found.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    if (name == engine::ToString(ease)) return ease;
  }
  engine::Debug::LogError("LieDetector: no ease named '" + std::string(name) + "'");
  return engine::kDefaultEase;
}

}  // namespace Corvane::MiniGames::LieDetector
