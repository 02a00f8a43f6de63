#pragma once
// Helpers of the endless-carousel kit: end children, switching a layout group between the
// two directions, and turning a plain scroll view into an endless one.
#include "engine/core/errors.h"

namespace engine {
class Component;
class GameObject;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace Corvane::Framework::InfiniteScroll {

class InfiniteScroll;

ENGINE_DECLARE_ERROR(NotSupportedException, engine::SystemException, "Specified method is not supported.")

class RectTransformExtensions {
 public:
  /// Null without children, or when that child is not a rectangle.
  static engine::RectTransform* GetFirstChild(const engine::Transform& rect);
  static engine::RectTransform* GetLastChild(const engine::Transform& rect);
  /// Its transform as a rectangle, or null; a null argument is an ArgumentNullException.
  static engine::RectTransform* GetRectTransform(const engine::Component* component);
  static engine::RectTransform* GetRectTransform(const engine::GameObject* gameObject);
};

class TransformExtensions {
 public:
  static engine::Transform* GetFirstChild(const engine::Transform& transform);
  static engine::Transform* GetLastChild(const engine::Transform& transform);
  /// Destroys (at the frame's Destroy stage) or detaches every child.
  static engine::Transform& RemoveChildren(engine::Transform& transform, bool destroy);
};

class LayoutGroupExtensions {
 public:
  /// Replaces the group by one of the other direction on the same object, with the same
  /// settings, and gives the new one; a null group is an ArgumentNullException.
  static engine::HorizontalLayoutGroup& SwitchToHorizontalLayoutGroup(engine::VerticalLayoutGroup* verticalLayoutGroup);
  static engine::VerticalLayoutGroup& SwitchToVerticalLayoutGroup(engine::HorizontalLayoutGroup* horizontalLayoutGroup);
  /// Either of the two; any other group, or none, is a NotSupportedException.
  static engine::HorizontalOrVerticalLayoutGroup& SwitchBetweenHorizontalAndVerticalLayoutGroup(
      engine::HorizontalOrVerticalLayoutGroup* group);
};

class ScrollRectExtensions {
 public:
  /// Replaces the scroll view by an endless one on the same object with its content, flags,
  /// viewport (its size delta set to zero) and value-changed listeners; a null argument is an
  /// ArgumentNullException.
  static InfiniteScroll& ToInfiniteScroll(engine::ScrollRect* scrollRect);
};

}  // namespace Corvane::Framework::InfiniteScroll
