/*
 * Finds the end children of a transform, removes children, and swaps one UI component for another
 * on the same object. The swaps share a pattern: the values to keep are copied out, the old
 * component is destroyed at once, and its successor is added with an initialiser that writes the
 * values back. After a swap the old component must not be touched, so callers go on with the
 * returned reference.
 */
#include "framework/services/infinitescroll/Extensions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/infinitescroll/InfiniteScroll.h"

namespace Corvane::Framework::InfiniteScroll {

using engine::HorizontalLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::RectTransform;
using engine::Transform;
using engine::VerticalLayoutGroup;

RectTransform* RectTransformExtensions::GetFirstChild(const Transform& rect) {
  // A dynamic_cast of null gives null, so a parent without children needs no check of its own
  // here.
  return dynamic_cast<RectTransform*>(TransformExtensions::GetFirstChild(rect));
}

RectTransform* RectTransformExtensions::GetLastChild(const Transform& rect) {
  return dynamic_cast<RectTransform*>(TransformExtensions::GetLastChild(rect));
}

RectTransform* RectTransformExtensions::GetRectTransform(const engine::Component* component) {
  if (!component) throw engine::ArgumentNullException("component");
  // The const is cast away because callers get a rectangle they may change.
  return dynamic_cast<RectTransform*>(&const_cast<engine::Component*>(component)->transform());
}

RectTransform* RectTransformExtensions::GetRectTransform(const engine::GameObject* gameObject) {
  if (!gameObject) throw engine::ArgumentNullException("gameObject");
  return dynamic_cast<RectTransform*>(&const_cast<engine::GameObject*>(gameObject)->transform());
}

Transform* TransformExtensions::GetFirstChild(const Transform& transform) {
  return transform.childCount() > 0 ? &transform.GetChild(0) : nullptr;
}

Transform* TransformExtensions::GetLastChild(const Transform& transform) {
  return transform.childCount() > 0 ? &transform.GetChild(transform.childCount() - 1) : nullptr;
}

Transform& TransformExtensions::RemoveChildren(Transform& transform, bool destroy) {
  // Runs from the last child down because detaching shortens the list. Going up, with three
  // children, removing child 0 would shift the others and index 1 would then skip one. With
  // `destroy` the children are still counted when this returns, as they go later in the frame.
  for (int i = transform.childCount() - 1; i >= 0; --i) {
    Transform& child = transform.GetChild(i);
    if (destroy) {
      engine::Object::Destroy(child.gameObject());
    } else {
      child.SetParent(nullptr);
    }
  }
  return transform;
}

namespace {

struct GroupSettings {
  engine::RectOffset padding;
  float spacing;
  engine::TextAnchor childAlignment;
  bool controlWidth, controlHeight, scaleWidth, scaleHeight, expandWidth, expandHeight;
};

/// Replaces `from` by a group of type To on the same object, keeping its settings.
template <class To>
To& Replace(HorizontalOrVerticalLayoutGroup& from) {
  const GroupSettings s{from.padding,          from.spacing,           from.childAlignment,
                        from.childControlWidth, from.childControlHeight, from.childScaleWidth,
                        from.childScaleHeight,  from.childForceExpandWidth, from.childForceExpandHeight};
  engine::GameObject& object = from.gameObject();
  // Removed at once, since a deferred Destroy would leave both groups on the object for a while
  // and a lookup by their common base type could find the old one. The settings and the object
  // reference are taken before this, as `from` is gone afterwards.
  engine::Object::DestroyImmediate(from);
  return object.AddComponent<To>([&s](To& group) {
    group.padding = s.padding;
    group.spacing = s.spacing;
    group.childAlignment = s.childAlignment;
    group.childControlWidth = s.controlWidth;
    group.childControlHeight = s.controlHeight;
    group.childScaleWidth = s.scaleWidth;
    group.childScaleHeight = s.scaleHeight;
    group.childForceExpandWidth = s.expandWidth;
    group.childForceExpandHeight = s.expandHeight;
  });
}

}  // namespace

HorizontalLayoutGroup& LayoutGroupExtensions::SwitchToHorizontalLayoutGroup(VerticalLayoutGroup* verticalLayoutGroup) {
  if (!verticalLayoutGroup) throw engine::ArgumentNullException("verticalLayoutGroup");
  return Replace<HorizontalLayoutGroup>(*verticalLayoutGroup);
}

VerticalLayoutGroup& LayoutGroupExtensions::SwitchToVerticalLayoutGroup(HorizontalLayoutGroup* horizontalLayoutGroup) {
  if (!horizontalLayoutGroup) throw engine::ArgumentNullException("horizontalLayoutGroup");
  return Replace<VerticalLayoutGroup>(*horizontalLayoutGroup);
}

HorizontalOrVerticalLayoutGroup& LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(
    HorizontalOrVerticalLayoutGroup* group) {
  // A null group fails both casts and so reaches the throw below, not the null checks of the two
  // called methods.
  if (auto* h = dynamic_cast<HorizontalLayoutGroup*>(group)) return SwitchToVerticalLayoutGroup(h);
  if (auto* v = dynamic_cast<VerticalLayoutGroup*>(group)) return SwitchToHorizontalLayoutGroup(v);
  throw NotSupportedException(
      "The SwitchBetweenHorizontalAndVerticalLayoutGroup method only works with Horizontal and Vertical layout "
      "groups.");
}

InfiniteScroll& ScrollRectExtensions::ToInfiniteScroll(engine::ScrollRect* scrollRect) {
  if (!scrollRect) throw engine::ArgumentNullException("scrollRect");
  // These are copied before the destroy below, after which `scrollRect` is gone. movementType is
  // not among them: OnContentChildrenChanged sets it from the child count.
  const engine::Ref<RectTransform> content = scrollRect->content;
  const engine::Ref<RectTransform> viewport = scrollRect->viewport;
  const bool horizontal = scrollRect->horizontal;
  const bool vertical = scrollRect->vertical;
  const engine::Event<glm::vec2> changed = scrollRect->onValueChanged;
  // With a zero size delta the viewport is exactly as large as the area between its anchors.
  if (RectTransform* view = viewport.Get()) view->SetSizeDelta(glm::vec2(0.0f));
  engine::GameObject& object = scrollRect->gameObject();
  engine::Object::DestroyImmediate(*scrollRect);
  // Awake reads the content and both flags and adds its own listener to onValueChanged, so these
  // values have to be set before it runs.
  return object.AddComponent<InfiniteScroll>([&](InfiniteScroll& scroll) {
    scroll.content = content;
    scroll.viewport = viewport;
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    scroll.onValueChanged = changed;
  });
}

}  // namespace Corvane::Framework::InfiniteScroll
