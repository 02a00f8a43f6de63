/*
 * Measures UI objects and places stacked children. Measuring recurses: LayoutUtility asks an
 * object's layout group, the group asks LayoutUtility about its children, and a branch ends at a
 * text or a plain rectangle. The vertical group uses these sizes to measure itself and, in
 * SetLayout, to resize and move its children. The fitter gives its own rectangle the measured
 * size, and registers with UiSystem while it is enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

template <class T>
T* Enabled(const GameObject& object) {
  for (T* c : object.GetComponents<T>()) {
    if (c->enabled()) return c;
  }
  return nullptr;
}

using detail::AlignX;
using detail::AlignY;

}  // namespace

// The order matters: an object with both an enabled group and an enabled text is measured by its
// group.
glm::vec2 LayoutUtility::GetPreferredSize(const RectTransform& rect) {
  const GameObject& object = rect.gameObject();
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(object)) return group->GetPreferredSize();
  if (auto* text = Enabled<Text>(object)) return text->GetPreferredValues();
  return rect.rect().size();
}

glm::vec2 VerticalLayoutGroup::GetPreferredSize() const {
  const auto children = detail::LaidOutChildren(transform());
  float width = 0;
  float height = 0;
  for (auto* child : children) {
    const glm::vec2 preferred = LayoutUtility::GetPreferredSize(*child);
    const glm::vec2 current = child->rect().size();
    width = std::max(width, childControlWidth ? preferred.x : current.x);
    height += childControlHeight ? preferred.y : current.y;
  }
  // Spacing goes between children, so three children 20 high and 5 apart measure 70 before
  // padding. The check also keeps the unsigned size() - 1 from wrapping when there are no
  // children.
  if (children.size() > 1) height += spacing * static_cast<float>(children.size() - 1);
  return glm::vec2(width + padding.horizontal(), height + padding.vertical());
}

void VerticalLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self) return;
  const auto children = detail::LaidOutChildren(*self);
  if (children.empty()) return;
  const Rect area = self->rect();
  const float innerWidth = area.width - padding.horizontal();
  const float innerHeight = area.height - padding.vertical();

  std::vector<glm::vec2> sizes;
  sizes.reserve(children.size());
  float total = spacing * static_cast<float>(children.size() - 1);
  for (auto* child : children) {
    const glm::vec2 preferred = LayoutUtility::GetPreferredSize(*child);
    glm::vec2 size = child->rect().size();
    if (childControlWidth) size.x = childForceExpandWidth ? innerWidth : preferred.x;
    if (childControlHeight) size.y = preferred.y;
    sizes.push_back(size);
    total += size.y;
  }
  // Shares out leftover height equally. With an inner height of 300 and two children of 100 spaced
  // 20 apart, total is 220, so each grows by 40 and the stack fills 300 exactly.
  if (childControlHeight && childForceExpandHeight && total < innerHeight) {
    const float extra = (innerHeight - total) / static_cast<float>(children.size());
    for (auto& s : sizes) s.y += extra;
    total = innerHeight;
  }

  // y points up, so the stack starts at the top edge and works down. The unused height, scaled by
  // AlignY, lowers the start.
  float top = area.yMax() - padding.top - (innerHeight - total) * AlignY(childAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const glm::vec2 size = sizes[i];
    if (childControlWidth) child.SetSizeWithCurrentAnchors(0, size.x);
    if (childControlHeight) child.SetSizeWithCurrentAnchors(1, size.y);
    const float left = area.xMin() + padding.left + (innerWidth - size.x) * AlignX(childAlignment);
    const glm::vec2 pivot = child.pivot();
    const glm::vec3 p = child.localPosition();
    // The local position is the child's pivot, not its corner. With top at 100, a height of 40 and
    // a pivot of 0.5, y becomes 80. z is kept.
    child.SetLocalPosition(glm::vec3(left + size.x * pivot.x, top - size.y * (1.0f - pivot.y), p.z));
    top -= size.y + spacing;
  }
}


// With neither an enabled group nor an enabled text, the preferred size is the current one, so
// fitting keeps the size.
void ContentSizeFitter::SetLayoutHorizontal() {
  if (horizontalFit != FitMode::PreferredSize) return;
  if (auto* rt = dynamic_cast<RectTransform*>(&transform())) {
    rt->SetSizeWithCurrentAnchors(0, LayoutUtility::GetPreferredSize(*rt).x);
  }
}

void ContentSizeFitter::SetLayoutVertical() {
  if (verticalFit != FitMode::PreferredSize) return;
  if (auto* rt = dynamic_cast<RectTransform*>(&transform())) {
    rt->SetSizeWithCurrentAnchors(1, LayoutUtility::GetPreferredSize(*rt).y);
  }
}

void ContentSizeFitter::OnEnable() { UiSystem::Current().RegisterLayout(*this); }
void ContentSizeFitter::OnDisable() {
  // TryCurrent can give null, and then there is nothing to unregister from.
  if (auto* ui = UiSystem::TryCurrent()) ui->UnregisterLayout(*this);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { UiSystem::Current().RebuildNow(root); }

}  // namespace engine
