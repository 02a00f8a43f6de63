#pragma once
// Endless carousels: a scroll view whose content children stand in one row (or column) and are
// carried from one end of it to the other while the player scrolls, so the row never ends.
// Screens place these components in authored templates; no game code refers to them.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Corvane::Framework::InfiniteScroll {

/// On a content: raises its event once at its first frame and whenever its child count has
/// changed since (seen after the frame's updates).
class ChildrenChangedListener : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ChildrenChangedListener)
  engine::Event<> onChildrenChangedEvent;

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Raise();
  int count_ = 0;
};

class InfiniteScrollUtils {
 public:
  /// Runs `action` as long as `predicate` holds; both are required (ArgumentNullException).
  static void RetryUntil(const std::function<bool()>& predicate, const std::function<void()>& action);
};

class InfiniteScroll : public engine::ScrollRect {
 public:
  ENGINE_AUTHORED(InfiniteScroll, content, viewport, horizontal, vertical, movementType)

  /// A content exists and has more than one child.
  bool HasMultipleElements() const;
  /// Where the content stands within one full cycle of the run, in [0, 1).
  float NormalizedInfiniteScroll() const;
  /// Sets the movement (unrestricted with several children, elastic otherwise) and lays the
  /// row out anew.
  virtual void OnContentChildrenChanged();
  /// The two moves of the wrap: the last child goes ahead of the first, or the first behind the last.
  void SetLastChildToFront();
  void SetFirstChildToBack();

  /// The content's horizontal or vertical group; null when it has none.
  engine::HorizontalOrVerticalLayoutGroup* ContentLayoutGroup() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Lays the children out with the group, then turns the group off and moves the last half
  /// of them ahead of the first.
  virtual engine::Routine LayoutRefresh();
  engine::RoutineHandle& layoutRefreshRoutine() { return layoutRefresh_; }
  engine::RectTransform* View() const;

 private:
  engine::Routine FirstFrame();
  engine::HorizontalOrVerticalLayoutGroup& EnsureLayoutGroup();
  void RotateHalf();
  void OnScroll(glm::vec2 normalized);
  void WrapLeft();
  void WrapRight();
  void WrapTop();
  void WrapBottom();
  /// Carries children from one end to the other while the watched end child (first or last) has
  /// not reached the view's edge on this side (`axis` 0 is x; `high` is right or top).
  void WrapEdge(int axis, bool high, bool watchFirst);
  /// A child's pivot in the viewport's space.
  glm::vec2 InView(const engine::RectTransform& child) const;
  void SwitchDirection();
  float Spacing() const;

  glm::vec2 previousPosition_{0.0f};
  bool previousHorizontal_ = false;
  bool previousVertical_ = false;
  bool rotated_ = false;  // a layout refresh has moved the half already
  engine::RoutineHandle layoutRefresh_;
  engine::SubscriptionId scrollSubscription_ = 0;
  engine::SubscriptionId childrenSubscription_ = 0;
};

}  // namespace Corvane::Framework::InfiniteScroll
