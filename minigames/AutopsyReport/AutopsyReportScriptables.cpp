/*
 * Turns authored names into engine values and rasterizes the authored pen strokes into a pixel
 * grid. An unknown name is logged and replaced by a fallback, so a mistyped tuning value changes
 * the motion instead of stopping it. Pixels tests texel centres against the stroke segments, and
 * SignArea::Init uses the resulting grid both as the paintable layer and as the counter's
 * reference and mask.
 */
#include "minigames/AutopsyReport/AutopsyReportScriptables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace Corvane::MiniGames::AutopsyReport {

engine::Ease EaseNamed(std::string_view name) {
  // The search steps through the enum's integer values, so an ease declared outside Linear to
  // InOutBounce is not found.
  for (int e = static_cast<int>(engine::Ease::Linear); e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    if (name == engine::ToString(ease)) return ease;
  }
  engine::Debug::LogError("AutopsyReport: no ease named '" + std::string(name) + "'");
  return engine::kDefaultEase;
}

engine::LoopType LoopTypeNamed(std::string_view name) {
  if (name == "Yoyo") return engine::LoopType::Yoyo;
  if (name != "Restart") engine::Debug::LogError("AutopsyReport: no loop type named '" + std::string(name) + "'");
  return engine::LoopType::Restart;
}

namespace {

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // A zero-length segment, such as a one-point stroke, keeps t at 0 and avoids dividing by zero;
  // the distance is then to that point.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

}  // namespace

engine::PixelGrid SignTexture::Pixels() const {
  if (width < 1 || height < 1) return engine::PixelGrid::Filled(1, 1, engine::Color32{0, 0, 0, 0});
  engine::PixelGrid grid = engine::PixelGrid::Filled(width, height, engine::Color32{0, 0, 0, 0});
  const engine::Color32 inked = engine::ToColor32(ToColor(ink));
  const glm::vec2 texels{static_cast<float>(width), static_cast<float>(height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const glm::vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      for (const auto& stroke : strokes) {
        bool on = false;
        for (std::size_t i = 0; i < stroke.size() && !on; ++i) {
          const glm::vec2 a = stroke[i] * texels;
          const glm::vec2 b = (i + 1 < stroke.size() ? stroke[i + 1] : stroke[i]) * texels;
          // On a 64 by 32 texture, UV (0.5, 0.5) is texel point (32, 16). With a stroke width of
          // 3, centre (32.5, 16.5) lies 0.71 away and is inked, while (33.5, 16.5) at 1.58 exceeds
          // 1.5.
          on = DistanceToSegment(centre, a, b) <= strokeWidth / 2;
        }
        if (on) {
          grid.at(x, y) = inked;
          break;
        }
      }
    }
  }
  return grid;
}

}  // namespace Corvane::MiniGames::AutopsyReport
