/*
 * Measures UI rectangles in another transform's space and uses this to scroll a view until an
 * element sits in its middle. ScrollToCenter asks GetScrollToCenter for the position, which turns
 * the gap between the two centres into a fraction of the scrollable range. Content, target and
 * view are all measured in the view's local space, so scale and rotation between them are
 * accounted for.
 */
#include "template/core/extensions/RectTransformExtensions.h"

#include <algorithm>
#include <string>

#include "engine/core/errors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane {

namespace {

constexpr float kFloatMax = 3.4028235e38f;

// The viewport wins when it is set; otherwise the scroll view's own transform serves, provided it
// is a rect transform.
const engine::RectTransform& View(const engine::ScrollRect& scrollRect) {
  if (const engine::RectTransform* viewport = scrollRect.viewport.Get()) return *viewport;
  const auto* own = dynamic_cast<const engine::RectTransform*>(&scrollRect.transform());
  if (own == nullptr) throw engine::InvalidOperationException("A scroll view needs a rect transform or a viewport.");
  return *own;
}

}  // namespace

std::array<glm::vec3, 4>& RectTransformExtensions::corners() {
  static std::array<glm::vec3, 4> shared{};
  return shared;
}

Bounds RectTransformExtensions::TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target) {
  if (source == nullptr) return {};
  // This is a reference to one static array, so two threads must not measure at the same time.
  auto& c = corners();
  c = source->GetWorldCorners();
  // The box starts inside out, so the first corner sets both ends. Corners from -50 to 150 along x
  // end as centre 50 and size 200.
  glm::vec3 lo(kFloatMax);
  glm::vec3 hi(-kFloatMax);
  for (const glm::vec3& corner : c) {
    const glm::vec3 local = target.InverseTransformPoint(corner);
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

engine::Rect RectTransformExtensions::SimpleRect(const engine::RectTransform& rect) {
  // The rectangle's own x and y offsets are dropped, so the result suits CollidesWith only where
  // the position is the rectangle's centre.
  const glm::vec3 p = rect.position();
  const engine::Rect own = rect.rect();
  return engine::Rect(p.x, p.y, own.width, own.height);
}

float ScrollRectExtensions::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance) {
  if (axis < 0 || axis > 2) {
    throw engine::ArgumentOutOfRangeException("axis", std::to_string(axis), "The axis is 0 (x), 1 (y) or 2 (z).");
  }
  const engine::RectTransform& view = View(scrollRect);
  const engine::Rect viewRect = view.rect();
  const glm::vec3 viewSize{viewRect.width, viewRect.height, 0.0f};
  glm::vec3 contentSize{0.0f};
  if (const engine::RectTransform* content = scrollRect.content.Get()) {
    contentSize = RectTransformExtensions::TransformBoundsTo(content, view).size;
  }
  // Content of 1000 in a view of 400 leaves a range of 600, so a distance of 150 gives 0.25.
  const float range = contentSize[axis] - viewSize[axis];
  // Content that fits the view does not scroll.
  if (!(range > 0.0f)) return 0.0f;
  return distance / range;
}

glm::vec2 ScrollRectExtensions::GetScrollToCenter(const engine::ScrollRect& scrollRect,
                                                  const engine::RectTransform& target) {
  const engine::RectTransform& view = View(scrollRect);
  const glm::vec2 c = view.rect().center();
  const glm::vec3 b = RectTransformExtensions::TransformBoundsTo(&target, view).center;
  const glm::vec2 now = scrollRect.normalizedPosition();
  const float x = now.x - NormalizeScrollDistance(scrollRect, 0, c.x - b.x);
  // With a range of 600, a target 150 below the view's centre and a current position of 0.5, this
  // gives 0.5 - 0.25 = 0.25.
  const float y = now.y - NormalizeScrollDistance(scrollRect, 1, c.y - b.y);
  return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRectExtensions::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform& target) {
  // Both axes are worked out before either is set, as moving the content would change what is
  // measured.
  const glm::vec2 to = GetScrollToCenter(scrollRect, target);
  scrollRect.SetHorizontalNormalizedPosition(std::clamp(to.x, 0.0f, 1.0f));
  scrollRect.SetVerticalNormalizedPosition(std::clamp(to.y, 0.0f, 1.0f));
}

bool RectExtensions::CollidesWith(const engine::Rect& r1, const engine::Rect& r2) {
  const bool beside = r1.x + r1.width / 2 < r2.x - r2.width / 2 || r1.x - r1.width / 2 > r2.x + r2.width / 2 ||
                      r1.y + r1.height / 2 < r2.y - r2.height / 2 || r1.y - r1.height / 2 > r2.y + r2.height / 2;
  return !beside;
}

}  // namespace Corvane
