/*
 * Derives rectangles from the parent's rectangle, the anchors, the pivot and the size delta; no
 * rectangle is stored, so each query walks up through the RectTransform parents. Setters of
 * anchors, pivot and size go through Reshape, which holds the anchored position and then lets
 * Reanchor carry the change down to the children. The local position is the stored pose, and
 * anchored positions and offsets are computed from it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

namespace engine {

// A plain Transform as the source leaves the anchors, pivot and size delta as they were.
void RectTransform::CopyPoseFrom(const Transform& other) {
  Transform::CopyPoseFrom(other);
  if (const auto* rt = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = rt->anchorMin_;
    anchorMax_ = rt->anchorMax_;
    pivot_ = rt->pivot_;
    sizeDelta_ = rt->sizeDelta_;
  }
}

Rect RectTransform::ParentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

// In a parent 800 wide, anchors at 0.25 and 0.75 with a size delta of 100 give 400 + 100 = 500.
glm::vec2 RectTransform::SizeIn(const Rect& parentRect) const {
  return parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.position() + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// The origin is the pivot: a width of 100 with a pivot of 0.25 runs from -25 to 75.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const glm::vec2 size = SizeIn(parentRect);
  return Rect(-pivot_ * size, size);
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

bool RectTransform::OwnRect(glm::vec2& min, glm::vec2& max) const {
  const Rect r = rect();
  min = glm::vec2(r.xMin(), r.yMin());
  max = glm::vec2(r.xMax(), r.yMax());
  return true;
}

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3 p = localPosition();
  return glm::vec2(p.x, p.y) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  const glm::vec2 at = AnchorReference(ParentRect()) + value;
  SetLocalPosition(glm::vec3(at.x, at.y, localPosition().z));
}

template <class Change>
void RectTransform::Reshape(Change&& change) {
  // Both values must be read before the change, since they are computed from the fields it alters.
  // The local position still fits the old anchors afterwards, so it is set again from the saved
  // anchored position before the children are visited.
  const Rect before = rect();
  const glm::vec2 anchored = anchoredPosition();
  change();
  SetAnchoredPosition(anchored);
  Reanchor(before);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  Reshape([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  Reshape([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Reshape([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(glm::vec2 value) {
  Reshape([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  // An equal size delta leaves the pose and the children untouched.
  if (value == sizeDelta_) return;
  Reshape([&] { sizeDelta_ = value; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Read the opposite corner first, as it depends on the size about to change. With offsets 0 and
  // 100 and a pivot of 0.5, a new minimum of 20 gives a size delta of 80 and an anchored position
  // of 60, so the maximum is still 60 + 40 = 100.
  const glm::vec2 max = offsetMax();
  const glm::vec2 size = max - value;
  Reshape([&] { sizeDelta_ = size; });
  SetAnchoredPosition(value + size * pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 min = offsetMin();
  const glm::vec2 size = value - min;
  Reshape([&] { sizeDelta_ = size; });
  SetAnchoredPosition(min + size * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parentRect = ParentRect();
  glm::vec2 delta = sizeDelta_;
  const int i = axis == 0 ? 0 : 1;
  // SizeIn solved for the size delta: a width of 600 in a parent 800 wide with anchors 0 and 1
  // needs -200.
  delta[i] = size - parentRect.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::Reanchor(const Rect& before) {
  const Rect after = rect();
  // Ends the recursion where a rectangle kept its shape, for example a child of fixed size whose
  // two anchors coincide.
  if (before == after) return;
  ShapeChanged();
  for (int i = 0; i < childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&GetChild(i));
    if (!child) continue;
    // The parent already has its new shape, so the child's old rectangle has to be computed from
    // `before`; calling rect() here would give the new one.
    const Rect childBefore = child->RectIn(before);
    // If the parent grows from 100 to 200 wide around a centred pivot, a child anchored at the
    // right edge has its reference move from 50 to 100, and so shifts by 50.
    const glm::vec2 shift = child->AnchorReference(after) - child->AnchorReference(before);
    glm::vec3 p = child->localPosition();
    child->SetLocalPosition(glm::vec3(p.x + shift.x, p.y + shift.y, p.z));
    child->Reanchor(childBefore);
  }
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.yMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const glm::mat4 m = localToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
  return corners;
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
  // The plane of the rectangle only: a flat z scale must not make the test singular.
  const glm::mat4 m = localToWorldMatrix();
  const glm::mat2 plane{glm::vec2(m[0]), glm::vec2(m[1])};
  const float det = glm::determinant(plane);
  // A rectangle scaled to nothing or seen edge on has no inverse in the plane, and contains no
  // point.
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 local = glm::inverse(plane) * (world - glm::vec2(m[3]));
  return rect().Contains(local);
}

}  // namespace engine
