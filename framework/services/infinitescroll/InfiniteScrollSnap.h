#pragma once
// Page snapping for the endless carousel: when a drag ends the child nearest to the
// viewport's centre glides to it, and a row of page dots shows which page that is.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "framework/services/infinitescroll/InfiniteScroll.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Corvane::Framework::InfiniteScroll {

/// The page dots: copies of one dot template under its own transform.
class ScrollIndicator : public engine::Behaviour {
 public:
  /// One dot, holding an image.
  engine::Ref<engine::GameObject> indicator;
  engine::Color activeColor = engine::Color::White();
  engine::Color inactiveColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
  ENGINE_AUTHORED(ScrollIndicator, indicator, activeColor, inactiveColor)

  /// Destroys every child of its transform and makes `count` dots, all inactive.
  void SetIndicatorCount(int count);
  /// Colours the dot at `activeIndex` active and the others inactive.
  void UpdateIndicator(int activeIndex);
  const std::vector<engine::Ref<engine::Image>>& dots() const { return dots_; }

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::Image>> dots_;
};

class InfiniteScrollSnap : public InfiniteScroll {
 public:
  /// Seconds of the glide's smoothing.
  float snapSmoothTime = 0.2f;
  engine::Ref<ScrollIndicator> scrollIndicator;
  ENGINE_AUTHORED(InfiniteScrollSnap, content, viewport, horizontal, vertical, movementType, snapSmoothTime,
                  scrollIndicator)

  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnContentChildrenChanged() override;

  /// Stops a running glide and starts one toward the nearest child.
  void StartSnap();
  void CancelSnap();
  /// Index in the recorded page order of the child nearest to the viewport's centre (0 when
  /// there is none).
  int GetCurrentOriginalIndex() const;
  /// The page the dots show for the centred child.
  int GetActivePageIndex() const;
  /// Where the content stands with the nearest child on the viewport's centre.
  glm::vec2 ComputeSnapTarget() const;

  bool isSnapping() const { return isSnapping_; }
  int pageCount() const { return pageCount_; }
  int centerPageOriginalIndex() const { return centerPageOriginalIndex_; }
  const std::vector<engine::Ref<engine::RectTransform>>& originalPageOrder() const { return originalPageOrder_; }

 protected:
  engine::Routine LayoutRefresh() override;

 private:
  engine::Routine SmoothSnap();
  void StopSnap();
  void MoveContentTo(glm::vec2 anchored);
  /// The scroll axis: 1 with a vertical group, else 0.
  int Axis() const;
  /// The viewport rect's centre along the axis, in its own space.
  float ViewCentre() const;
  engine::RectTransform* NearestChild() const;

  bool isSnapping_ = false;
  engine::RoutineHandle snapRoutine_;
  int pageCount_ = 0;
  std::vector<engine::Ref<engine::RectTransform>> originalPageOrder_;
  int centerPageOriginalIndex_ = 0;
};

}  // namespace Corvane::Framework::InfiniteScroll
