/*
 * Scrolls by moving the content's local position while the viewport stays put. Drags and
 * normalized positions both become a displacement in viewport space and end in MoveContent, which
 * applies the movement limits, converts the displacement to the content's parent space and raises
 * onValueChanged. Positions are measured afresh from the content's corners, so moves made by other
 * code are taken into account.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

Rect ScrollRect::ContentInView() const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return Rect();
  // Starting from an empty, inverted box lets the first corner set both bounds. Taking all four
  // corners gives the enclosing box even when the content is rotated against the viewport.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& corner : c->GetWorldCorners()) {
    const glm::vec3 p = view->InverseTransformPoint(corner);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return Rect(lo, hi - lo);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  RectTransform* view = View();
  if (!view || !content) return glm::vec2(0.0f);
  const Rect v = view->rect();
  const Rect c = ContentInView();
  glm::vec2 out;
  for (int i = 0; i < 2; ++i) {
    const float hidden = c.size()[i] - v.size()[i];
    if (hidden <= 0) {
      // Content that fits has no range to divide by, so the result is just one end or the other.
      out[i] = v.min()[i] > c.min()[i] ? 1.0f : 0.0f;
    } else {
      out[i] = (v.min()[i] - c.min()[i]) / hidden;
    }
  }
  return out;
}

// The axes move one after the other, so a change on both raises onValueChanged twice.
void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetAxis(0, value.x);
  SetAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* view = View();
  if (!view || !content) return;
  const Rect v = view->rect();
  const Rect c = ContentInView();
  const float hidden = c.size()[axis] - v.size()[axis];
  if (hidden <= 0) return;
  value = std::clamp(value, 0.0f, 1.0f);
  glm::vec2 delta(0.0f);
  // The content's minimum belongs value * hidden below the viewport's. With a viewport from 0 to
  // 100 and content 300 wide, 200 is hidden, and a value of 0.25 puts the minimum at -50.
  delta[axis] = (v.min()[axis] - value * hidden) - c.min()[axis];
  MoveContent(delta);
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  const Rect v = view->rect();
  const Rect r = ContentInView();
  for (int i = 0; i < 2 && movementType != MovementType::Unrestricted; ++i) {
    if (r.size()[i] <= v.size()[i]) {
      delta[i] = 0;
      continue;
    }
    // Keep the content over the whole viewport: min at or below, max at or above.
    const float lo = v.max()[i] - r.max()[i];
    // The content is larger than the viewport here, so lo < hi as std::clamp needs. A viewport
    // from 0 to 100 over content from -50 to 250 allows moves from -150 to 50.
    const float hi = v.min()[i] - r.min()[i];
    delta[i] = std::clamp(delta[i], lo, hi);
  }
  if (delta == glm::vec2(0.0f)) return;
  // Converted as a vector, since this is a displacement and not a point. Without a parent, world
  // space is already the content's local space.
  const glm::vec3 world = view->TransformVector(glm::vec3(delta, 0.0f));
  const Transform* parent = c->parent();
  const glm::vec3 local = parent ? parent->InverseTransformVector(world) : world;
  c->SetLocalPosition(c->localPosition() + local);
  // The content has moved by now. An exception from a handler is caught here, so it does not break
  // off the drag or setter that caused the move.
  try {
    onValueChanged.Invoke(normalizedPosition());
  } catch (...) {
    if (auto* engine = Engine::TryCurrent()) {
      engine->ReportUnhandled(std::current_exception(), "ScrollRect.onValueChanged");
    }
  }
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = View();
  if (!view) return;
  glm::vec3 d = view->InverseTransformVector(glm::vec3(data.delta, 0.0f));
  // Axes are switched off after the conversion, so they are the viewport's own axes even when it
  // is rotated.
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  MoveContent(glm::vec2(d));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
