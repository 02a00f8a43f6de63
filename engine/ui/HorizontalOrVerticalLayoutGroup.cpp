/*
 * Measures and lays out a horizontal row of children, and keeps layout groups registered with the
 * UiSystem while enabled. Measuring and laying out start from the same child list, so both count
 * the same children. SetLayout first settles all sizes, since the row's total width decides where
 * the first child starts, and then resizes and places the children in one pass from the left.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace detail {

std::vector<RectTransform*> LaidOutChildren(const Transform& parent) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < parent.childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&parent.GetChild(i));
    // Looks at the child's own flag only, so an inactive ancestor does not empty the list.
    if (child && child->gameObject().activeSelf()) out.push_back(child);
  }
  return out;
}

float AlignX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.0f;
    // Left anchors end up here.
    default: return 0.0f;
  }
}

float AlignY(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.0f;
    // Upper anchors end up here.
    default: return 0.0f;
  }
}

}  // namespace detail

void HorizontalOrVerticalLayoutGroup::OnEnable() { UiSystem::Current().RegisterLayout(*this); }
void HorizontalOrVerticalLayoutGroup::OnDisable() {
  if (auto* ui = UiSystem::TryCurrent()) ui->UnregisterLayout(*this);
}

glm::vec2 HorizontalLayoutGroup::GetPreferredSize() const {
  const auto children = detail::LaidOutChildren(transform());
  float width = 0;
  float height = 0;
  for (auto* child : children) {
    const glm::vec2 preferred = LayoutUtility::GetPreferredSize(*child);
    const glm::vec2 current = child->rect().size();
    width += childControlWidth ? preferred.x : current.x;
    height = std::max(height, childControlHeight ? preferred.y : current.y);
  }
  // The check matters: size() is unsigned, so subtracting 1 from an empty list would wrap to a
  // huge count.
  if (children.size() > 1) width += spacing * static_cast<float>(children.size() - 1);
  return glm::vec2(width + padding.horizontal(), height + padding.vertical());
}

void HorizontalLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self) return;
  const auto children = detail::LaidOutChildren(*self);
  if (children.empty()) return;
  const Rect area = self->rect();
  const float innerWidth = area.width - padding.horizontal();
  const float innerHeight = area.height - padding.vertical();

  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  // Subtracting 1 cannot wrap, as an empty list has returned above.
  float total = spacing * static_cast<float>(children.size() - 1);
  for (auto* child : children) {
    const glm::vec2 preferred = LayoutUtility::GetPreferredSize(*child);
    glm::vec2 size = child->rect().size();
    if (childControlWidth) size.x = preferred.x;
    // Expanding has an effect only when the height is controlled, and gives each child the full
    // inner height instead of a share.
    if (childControlHeight) size.y = childForceExpandHeight ? innerHeight : preferred.y;
    sizes.push_back(size);
    total += size.x;
  }
  if (childControlWidth && childForceExpandWidth && total < innerWidth) {
    // The spare width is split evenly, whatever the children's own widths: with 200 inside, a
    // total of 140 and two children, each grows by 30.
    const float extra = (innerWidth - total) / static_cast<float>(children.size());
    for (auto& s : sizes) s.x += extra;
    total = innerWidth;
  }

  // A 140-wide row in 200 starts 30 in when centred and 60 in when right-aligned. A row wider than
  // the area makes the difference negative, so a centred one sticks out equally on both sides.
  float left = area.xMin() + padding.left + (innerWidth - total) * detail::AlignX(childAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const glm::vec2 size = sizes[i];
    // Sizes are set before the position is read and written, so the position below is the last
    // word on where the child lies.
    if (childControlWidth) child.SetSizeWithCurrentAnchors(0, size.x);
    if (childControlHeight) child.SetSizeWithCurrentAnchors(1, size.y);
    // Y grows upward, so padding and the alignment offset are subtracted from the top edge.
    const float top = area.yMax() - padding.top - (innerHeight - size.y) * detail::AlignY(childAlignment);
    const glm::vec2 pivot = child.pivot();
    const glm::vec3 p = child.localPosition();
    // The position is that of the pivot, not of a corner: a child 100 wide with pivot x 0.5 and
    // its left edge at 20 goes to x = 70. Depth is kept.
    child.SetLocalPosition(glm::vec3(left + size.x * pivot.x, top - size.y * (1.0f - pivot.y), p.z));
    left += size.x + spacing;
  }
}

}  // namespace engine
