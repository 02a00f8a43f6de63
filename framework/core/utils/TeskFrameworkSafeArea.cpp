#include "framework/core/utils/TeskFrameworkSafeArea.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

constexpr const char* TAG = "TeskFrameworkSafeArea";

}  // namespace

void TeskFrameworkSafeArea::Awake() {
  if (!FindPanel()) {
    TeskLog::LogError(TAG, "Cannot apply safe area - no RectTransform found on " + name());
    engine::Destroy(gameObject());
    return;
  }
  Refresh();
}

void TeskFrameworkSafeArea::Update() {
  if (FindPanel()) Refresh();
}

engine::RectTransform* TeskFrameworkSafeArea::FindPanel() {
  if (panel_) return panel_.Get();
  panel_ = GetComponent<engine::RectTransform>();
  // A new rectangle has anchors of its own: fit it whatever was applied before.
  lastScreenWidth_ = 0;
  lastScreenHeight_ = 0;
  return panel_.Get();
}

void TeskFrameworkSafeArea::Refresh() {
  const engine::Rect r = GetSafeArea();
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const auto orientation = engine::Screen::orientation();
  if (r == lastSafeArea_ && width == lastScreenWidth_ && height == lastScreenHeight_ &&
      orientation == lastOrientation_) {
    return;
  }
  // Anchors are fractions of the screen: without a size there is nothing to fit yet.
  if (width <= 0 || height <= 0) return;
  lastScreenWidth_ = width;
  lastScreenHeight_ = height;
  lastOrientation_ = orientation;
  ApplySafeArea(r);
}

engine::Rect TeskFrameworkSafeArea::GetSafeArea() const {
  // No authoring editor runs this build, so the simulated devices never apply.
  return engine::Screen::safeArea();
}

void TeskFrameworkSafeArea::ApplySafeArea(const engine::Rect& area) {
  lastSafeArea_ = area;
  engine::Rect r = area;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  if (!ConformX) {
    r.x = 0;
    r.width = width;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = height;
  }
  panel_->SetAnchors({r.x / width, r.y / height}, {(r.x + r.width) / width, (r.y + r.height) / height});
  if (Logging) {
    TeskLog::Log(TAG, fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                  name(), r.x, r.y, r.width, r.height, engine::Screen::width(),
                                  engine::Screen::height()));
  }
}

}  // namespace Corvane::Framework
