#include "framework/core/utils/TeskFrameworkSafeArea.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Framework {

void TeskFrameworkSafeArea::Awake() {
  panel_ = GetComponent<engine::RectTransform>();
  if (!panel_) {
    engine::Debug::LogError("Cannot apply safe area - no RectTransform found on " + name());
    engine::Destroy(gameObject());
    return;
  }
  Refresh();
}

void TeskFrameworkSafeArea::Update() {
  if (panel_) Refresh();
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
    engine::Debug::Log(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                   name(), r.x, r.y, r.width, r.height, engine::Screen::width(),
                                   engine::Screen::height()));
  }
}

}  // namespace Corvane::Framework
