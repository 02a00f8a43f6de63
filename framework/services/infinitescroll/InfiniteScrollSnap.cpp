/*
 * Adds paging to the endless scroll view: after a drag the child nearest the view's centre glides
 * there, and a set of dots shows which page it is. Wrapping keeps changing the sibling order, so
 * pages are told apart by originalPageOrder_, recorded when the layout is refreshed, and counted
 * from the page centred at that time. The content is moved through MoveContentTo, whose
 * value-changed event keeps the base class wrapping. A glide is stopped by a new drag or a changed
 * child count.
 */
#include "framework/services/infinitescroll/InfiniteScrollSnap.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SmoothDamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Framework::InfiniteScroll {

using engine::RectTransform;

// --- ScrollIndicator ---------------------------------------------------------------------

void ScrollIndicator::SetIndicatorCount(int count) {
  dots_.clear();
  engine::Transform& own = transform();
  // Removes whatever stands under the indicator, not just the dots made here. It runs backwards
  // because each immediate destroy shortens the list.
  for (int i = own.childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(own.GetChild(i).gameObject());
  const engine::GameObject* dot = indicator.Get();
  if (!dot) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Object::Instantiate(*dot, &own);
    engine::Image* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
    if (image) image->color = inactiveColor;
    // A copy without an image is stored as null, so that an index into `dots_` stays a page index.
    dots_.emplace_back(image);
  }
}

void ScrollIndicator::UpdateIndicator(int activeIndex) {
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    if (engine::Image* image = dots_[i].Get()) {
      image->color = static_cast<int>(i) == activeIndex ? activeColor : inactiveColor;
    }
  }
}

void ScrollIndicator::OnDestroy() {
  for (auto& dot : dots_) {
    if (engine::Image* image = dot.Get()) engine::Object::DestroyImmediate(image->gameObject());
  }
  dots_.clear();
}

// --- InfiniteScrollSnap ------------------------------------------------------------------

int InfiniteScrollSnap::Axis() const {
  // Anything but a vertical group, even no group, counts as a row.
  return dynamic_cast<engine::VerticalLayoutGroup*>(ContentLayoutGroup()) ? 1 : 0;
}

float InfiniteScrollSnap::ViewCentre() const {
  // The rectangle is relative to the view's pivot: 800 wide with pivot 0.5 it starts at -400 and
  // the centre is 0; with pivot 0 the centre is 400. Callers make sure that there is a view.
  const engine::Rect r = View()->rect();
  return Axis() == 0 ? r.x + r.width / 2.0f : r.y + r.height / 2.0f;
}

RectTransform* InfiniteScrollSnap::NearestChild() const {
  RectTransform* view = View();
  const RectTransform* c = content.Get();
  if (!view || !c) return nullptr;
  const int axis = Axis();
  const float centre = ViewCentre();
  RectTransform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < c->childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&c->GetChild(i));
    if (!child) continue;
    const float at = view->InverseTransformPoint(child->position())[axis];
    const float distance = std::fabs(at - centre);
    // Distance is taken from the child's pivot, and on a tie the earlier sibling wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = child;
    }
  }
  return best;
}

glm::vec2 InfiniteScrollSnap::ComputeSnapTarget() const {
  RectTransform* c = content.Get();
  if (!c) return glm::vec2(0.0f);
  const glm::vec2 at = c->anchoredPosition();
  RectTransform* view = View();
  if (!viewport || !view || c->childCount() < 2) return at;
  const RectTransform* nearest = NearestChild();
  if (!nearest) return at;
  const int axis = Axis();
  glm::vec2 target = at;
  // With the centre at 0 and the nearest child at -30, the content has to move by +30.
  target[axis] += ViewCentre() - view->InverseTransformPoint(nearest->position())[axis];
  return target;
}

int InfiniteScrollSnap::GetCurrentOriginalIndex() const {
  if (!content || !viewport || originalPageOrder_.empty()) return 0;
  const RectTransform* nearest = NearestChild();
  if (!nearest) return 0;
  for (std::size_t i = 0; i < originalPageOrder_.size(); ++i) {
    if (originalPageOrder_[i].Get() == nearest) return static_cast<int>(i);
  }
  return 0;
}

int InfiniteScrollSnap::GetActivePageIndex() const {
  if (pageCount_ < 1) return 0;
  // Adding the count keeps the difference from going negative: with five pages, page 2 centred at
  // the refresh and page 0 now, (0 + 5 - 2) % 5 = 3.
  return (GetCurrentOriginalIndex() + pageCount_ - centerPageOriginalIndex_) % pageCount_;
}

void InfiniteScrollSnap::OnDrag(engine::PointerEventData& data) {
  InfiniteScroll::OnDrag(data);
  // A glide still running would pull against the drag.
  if (content && content->childCount() > 1 && snapRoutine_.IsRunning()) StopSnap();
}

void InfiniteScrollSnap::OnEndDrag(engine::PointerEventData& data) {
  const bool several = content && content->childCount() > 1;
  InfiniteScroll::OnEndDrag(data);
  if (several) StartSnap();
}

// A move by code is a value change too, so the row wraps under a glide as under a drag.
void InfiniteScrollSnap::MoveContentTo(glm::vec2 anchored) {
  if (content->anchoredPosition() == anchored) return;
  content->SetAnchoredPosition(anchored);
  onValueChanged.Invoke(normalizedPosition());
}

void InfiniteScrollSnap::StopSnap() {
  if (snapRoutine_.IsRunning()) StopRoutine(snapRoutine_);
  isSnapping_ = false;
}

void InfiniteScrollSnap::StartSnap() {
  // Two glides at once would both move the content.
  StopSnap();
  snapRoutine_ = StartRoutine(SmoothSnap());
}

void InfiniteScrollSnap::CancelSnap() {
  if (isSnapping_) StopSnap();
}

engine::Routine InfiniteScrollSnap::SmoothSnap() {
  if (!content || content->childCount() < 2) co_return;
  isSnapping_ = true;
  // Taken once for the whole glide. It stays valid while the row wraps, because wrapping moves the
  // children and not the content.
  const glm::vec2 target = ComputeSnapTarget();
  // SmoothDamp updates this on each call, so it has to live as long as the glide.
  glm::vec2 velocity(0.0f);
  constexpr float kArrived = 0.1f;
  while (content && glm::distance(content->anchoredPosition(), target) > kArrived) {
    const glm::vec2 next =
        engine::SmoothDamp(content->anchoredPosition(), target, velocity, snapSmoothTime, engine::Time::deltaTime());
    MoveContentTo(next);
    co_await engine::routine::NextFrame();
  }
  if (!content) co_return;
  // The loop ends within 0.1 of the target; this covers the rest exactly.
  MoveContentTo(target);
  isSnapping_ = false;
  if (ScrollIndicator* dots = scrollIndicator.Get(); dots && pageCount_ >= 1) dots->UpdateIndicator(GetActivePageIndex());
}

// Does the base version's work without calling it. The page count and dots are updated even while
// inactive, and a running glide is stopped because its target belongs to the old layout.
void InfiniteScrollSnap::OnContentChildrenChanged() {
  movementType = HasMultipleElements() ? MovementType::Unrestricted : MovementType::Elastic;
  pageCount_ = content ? content->childCount() : 0;
  if (ScrollIndicator* dots = scrollIndicator.Get()) dots->SetIndicatorCount(pageCount_);
  if (!gameObject().activeInHierarchy()) return;
  StopSnap();
  if (layoutRefreshRoutine().IsRunning()) StopRoutine(layoutRefreshRoutine());
  layoutRefreshRoutine() = StartRoutine(LayoutRefresh());
}

engine::Routine InfiniteScrollSnap::LayoutRefresh() {
  co_await InfiniteScroll::LayoutRefresh();
  if (!content || content->childCount() <= 1) co_return;
  pageCount_ = content->childCount();
  originalPageOrder_.clear();
  for (int i = 0; i < content->childCount(); ++i) {
    // Recorded after the base has moved half of the children, so A B C D E is stored as D E A B C.
    // A child that is no rectangle becomes null and keeps the indices in step.
    originalPageOrder_.emplace_back(dynamic_cast<RectTransform*>(&content->GetChild(i)));
  }
  if (ScrollIndicator* dots = scrollIndicator.Get()) dots->SetIndicatorCount(pageCount_);
  co_await engine::routine::NextFrame();
  if (!content) co_return;
  MoveContentTo(ComputeSnapTarget());
  // Read after the move, when the centred page is the nearest one. It becomes the zero point of
  // GetActivePageIndex, which is why dot 0 is lit next.
  centerPageOriginalIndex_ = GetCurrentOriginalIndex();
  if (ScrollIndicator* dots = scrollIndicator.Get()) dots->UpdateIndicator(0);
}

}  // namespace Corvane::Framework::InfiniteScroll
