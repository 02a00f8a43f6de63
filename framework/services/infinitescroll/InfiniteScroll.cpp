/*
 * Keeps a row or column of children endless by carrying the child at one end to the other as the
 * content moves. A layout group first places the children and is then switched off, so that they
 * can be moved by hand, and half of them go ahead of the first to give room on both sides. After
 * that a value change runs OnScroll, which compares the content with previousPosition_ and wraps
 * on the side that opened up. A changed child count lays everything out again through
 * LayoutRefresh, and Update swaps the group when the scroll direction changes.
 */
#include "framework/services/infinitescroll/InfiniteScroll.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/infinitescroll/Extensions.h"

namespace Corvane::Framework::InfiniteScroll {

using engine::HorizontalLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::RectTransform;
using engine::VerticalLayoutGroup;

// --- ChildrenChangedListener -------------------------------------------------------------

void ChildrenChangedListener::OnEnable() { count_ = transform().childCount(); }
// OnEnable has already recorded the count, so LateUpdate sees no change for children that were
// there from the start; this first raise covers them.
void ChildrenChangedListener::Start() { Raise(); }

// Only the count is compared. The wrap reorders siblings without changing their number, so it does
// not set off a new layout; nor does adding one child and removing another in the same frame.
void ChildrenChangedListener::LateUpdate() {
  const int count = transform().childCount();
  if (count == count_) return;
  count_ = count;
  Raise();
}

void ChildrenChangedListener::Raise() { onChildrenChangedEvent.Invoke(); }

// --- InfiniteScrollUtils -----------------------------------------------------------------

void InfiniteScrollUtils::RetryUntil(const std::function<bool()>& predicate, const std::function<void()>& action) {
  if (!predicate) throw engine::ArgumentNullException("predicate");
  if (!action) throw engine::ArgumentNullException("action");
  while (predicate()) action();
}

// --- InfiniteScroll ----------------------------------------------------------------------

namespace {

// The anchored position is where the pivot stands, so an edge lies the pivot's share of the size
// away from it. At x 50 with width 100 and pivot 0.25, the left edge is 25 and the right edge 125.
// Scale is not counted.
float LeftEdge(const RectTransform& r) { return r.anchoredPosition().x - r.rect().width * r.pivot().x; }
float RightEdge(const RectTransform& r) { return r.anchoredPosition().x + r.rect().width * (1.0f - r.pivot().x); }
float TopEdge(const RectTransform& r) { return r.anchoredPosition().y + r.rect().height * (1.0f - r.pivot().y); }
float BottomEdge(const RectTransform& r) { return r.anchoredPosition().y - r.rect().height * r.pivot().y; }

}  // namespace

RectTransform* InfiniteScroll::View() const {
  // Without a viewport the scroll view's own rectangle takes its place.
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&const_cast<InfiniteScroll*>(this)->transform());
}

bool InfiniteScroll::HasMultipleElements() const {
  const RectTransform* c = content.Get();
  return c && c->childCount() > 1;
}

HorizontalOrVerticalLayoutGroup* InfiniteScroll::ContentLayoutGroup() const {
  RectTransform* c = content.Get();
  return c ? c->gameObject().GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr;
}

// Needs a content, which callers check first. An existing group wins over the flags; a new one is
// vertical unless `horizontal` is set, even when neither flag is.
HorizontalOrVerticalLayoutGroup& InfiniteScroll::EnsureLayoutGroup() {
  if (auto* group = ContentLayoutGroup()) return *group;
  const auto centre = [](HorizontalOrVerticalLayoutGroup& g) { g.childAlignment = engine::TextAnchor::MiddleCenter; };
  engine::GameObject& object = content->gameObject();
  if (horizontal) return object.AddComponent<HorizontalLayoutGroup>(centre);
  return object.AddComponent<VerticalLayoutGroup>(centre);
}

float InfiniteScroll::Spacing() const {
  const auto* group = ContentLayoutGroup();
  return group ? group->spacing : 0.0f;
}

void InfiniteScroll::Awake() {
  ScrollRect::Awake();
  scrollSubscription_ = onValueChanged += [this](glm::vec2 normalized) { OnScroll(normalized); };
  // Recorded here so that the first Update does not take the authored direction for a change.
  previousHorizontal_ = horizontal;
  previousVertical_ = vertical;
  if (RectTransform* c = content.Get()) {
    // A listener already on the content is reused, so the content does not get a second one.
    auto* listener = c->gameObject().GetComponent<ChildrenChangedListener>();
    if (!listener) listener = &c->gameObject().AddComponent<ChildrenChangedListener>();
    childrenSubscription_ = listener->onChildrenChangedEvent += [this] { OnContentChildrenChanged(); };
  }
}

void InfiniteScroll::Start() {
  ScrollRect::Start();
  StartRoutine(FirstFrame());
}

engine::Routine InfiniteScroll::FirstFrame() {
  if (!content) co_return;
  EnsureLayoutGroup();
  // Gives the group a frame to place the children before it is switched off.
  co_await engine::routine::NextFrame();
  // A layout refresh that ran meanwhile has placed the row and moved its half already; doing
  // it again would turn the row off the viewport.
  if (rotated_ || !content) co_return;
  if (auto* group = ContentLayoutGroup()) group->SetEnabled(false);
  RotateHalf();
}

void InfiniteScroll::OnDestroy() {
  ScrollRect::OnDestroy();
  if (RectTransform* c = content.Get()) {
    if (auto* listener = c->gameObject().GetComponent<ChildrenChangedListener>()) {
      // The listener sits on the content, which may outlive this component; its event would then
      // call into a destroyed object.
      listener->onChildrenChangedEvent -= childrenSubscription_;
    }
  }
}

void InfiniteScroll::OnContentChildrenChanged() {
  // An endless row has to move past the content's bounds, which only the unrestricted movement
  // allows. A lone child has nothing to follow it, so it springs back.
  movementType = HasMultipleElements() ? MovementType::Unrestricted : MovementType::Elastic;
  // The old refresh is stopped first, since two running side by side would each move half of the
  // children.
  if (layoutRefresh_.IsRunning()) StopRoutine(layoutRefresh_);
  if (!gameObject().activeInHierarchy()) return;
  layoutRefresh_ = StartRoutine(LayoutRefresh());
}

engine::Routine InfiniteScroll::LayoutRefresh() {
  if (!content) co_return;
  HorizontalOrVerticalLayoutGroup& group = EnsureLayoutGroup();
  // An earlier refresh left the group off, and the rebuild needs it on.
  group.SetEnabled(true);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  co_await engine::routine::EndOfFrame();
  if (!content) co_return;
  // Looked up again because SwitchDirection may have replaced the group during the wait, which
  // would leave `group` dangling. It has to be off before the half moves, or its next pass would
  // override the positions set by hand.
  if (auto* g = ContentLayoutGroup()) g->SetEnabled(false);
  RotateHalf();
  rotated_ = true;
  // The next OnScroll measures its delta from here.
  previousPosition_ = content->anchoredPosition();
}

// Halves round down: A B C D E becomes E A B C D and then D E A B C, with A in the middle. A
// single child is not moved.
void InfiniteScroll::RotateHalf() {
  const int half = content->childCount() / 2;
  for (int i = 0; i < half; ++i) SetLastChildToFront();
}

// Needs at least two children: a lone one is both first and last and would move by its own size
// plus the spacing.
void InfiniteScroll::SetLastChildToFront() {
  RectTransform* c = content.Get();
  if (!c) return;
  RectTransform* first = RectTransformExtensions::GetFirstChild(*c);
  RectTransform* last = RectTransformExtensions::GetLastChild(*c);
  if (!first || !last) return;
  const float s = Spacing();
  glm::vec2 p = last->anchoredPosition();
  if (dynamic_cast<VerticalLayoutGroup*>(ContentLayoutGroup())) {
    // With the first child at y 0, 100 high, the last 60 high, both pivots 0.5 and spacing 10, the
    // new y is 0 + 50 + 30 + 10 = 90. Its bottom edge is then 60, 10 above the first one's top.
    p.y = first->anchoredPosition().y + first->rect().height * (1.0f - first->pivot().y) +
          last->rect().height * last->pivot().y + s;
  } else {
    p.x = first->anchoredPosition().x - first->rect().width * first->pivot().x -
          last->rect().width * (1.0f - last->pivot().x) - s;
  }
  last->SetAnchoredPosition(p);
  // Sibling order has to follow the positions, because the ends of the row are found as first and
  // last sibling.
  last->SetAsFirstSibling();
}

void InfiniteScroll::SetFirstChildToBack() {
  RectTransform* c = content.Get();
  if (!c) return;
  RectTransform* first = RectTransformExtensions::GetFirstChild(*c);
  RectTransform* last = RectTransformExtensions::GetLastChild(*c);
  if (!first || !last) return;
  const float s = Spacing();
  glm::vec2 p = first->anchoredPosition();
  if (dynamic_cast<VerticalLayoutGroup*>(ContentLayoutGroup())) {
    p.y = last->anchoredPosition().y - last->rect().height * last->pivot().y -
          first->rect().height * (1.0f - first->pivot().y) - s;
  } else {
    // Mirror of the other move: a last child at x 400, 100 wide, and a first one 60 wide, with
    // centred pivots and spacing 10, give 400 + 50 + 30 + 10 = 490.
    p.x = last->anchoredPosition().x + last->rect().width * (1.0f - last->pivot().x) +
          first->rect().width * first->pivot().x + s;
  }
  first->SetAnchoredPosition(p);
  first->SetAsLastSibling();
}

glm::vec2 InfiniteScroll::InView(const RectTransform& child) const {
  // The world position includes how far the content has scrolled, which the child's anchored
  // position does not.
  RectTransform* view = View();
  return view ? glm::vec2(view->InverseTransformPoint(child.position())) : glm::vec2(child.position());
}

void InfiniteScroll::OnScroll(glm::vec2) {
  if (!HasMultipleElements()) return;
  const glm::vec2 delta = content->anchoredPosition() - previousPosition_;
  // Though switched off, the group still tells the direction by its type.
  auto* group = ContentLayoutGroup();
  if (dynamic_cast<HorizontalLayoutGroup*>(group)) {
    // Content moving right opens a gap on the left, so that side is filled; in a column, moving up
    // opens one at the bottom.
    if (delta.x > 0) WrapLeft();
    if (delta.x < 0) WrapRight();
  } else if (dynamic_cast<VerticalLayoutGroup*>(group)) {
    if (delta.y > 0) WrapBottom();
    if (delta.y < 0) WrapTop();
  }
  previousPosition_ = content->anchoredPosition();
}

// Each wrap stops once a move gains nothing (children without size and no spacing), which
// would otherwise repeat for ever.
void InfiniteScroll::WrapLeft() { WrapEdge(0, false, true); }
void InfiniteScroll::WrapRight() { WrapEdge(0, true, false); }
// A column runs downwards, so its first child is on the high side of y, while a row's first child
// is on the low side of x. That is why the two flags agree here and differ for left and right.
void InfiniteScroll::WrapTop() { WrapEdge(1, true, true); }
void InfiniteScroll::WrapBottom() { WrapEdge(1, false, false); }

void InfiniteScroll::WrapEdge(int axis, bool high, bool watchFirst) {
  RectTransform* view = View();
  // The view's and the watched child's outer edge on this side; `sign` points outwards.
  const float sign = high ? 1.0f : -1.0f;
  const auto outer = [axis, high](glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    return high ? position[axis] + size[axis] * (1.0f - pivot[axis]) : position[axis] - size[axis] * pivot[axis];
  };
  const float edge = outer(view->anchoredPosition(), view->rect().size(), view->pivot());
  // Starts infinitely far inwards, so that the first check counts as a gain. The gain test below
  // is a negated comparison, so an edge that is not a number ends the loop too.
  float lastEdge = -sign * std::numeric_limits<float>::infinity();
  InfiniteScrollUtils::RetryUntil(
      [&] {
        const RectTransform* child = watchFirst ? RectTransformExtensions::GetFirstChild(*content)
                                                : RectTransformExtensions::GetLastChild(*content);
        if (!child) return false;
        const float childEdge = outer(InView(*child), child->rect().size(), child->pivot());
        // A move that gains nothing (children of no size) ends the wrap.
        if (!(sign * (childEdge - lastEdge) > 0.0f)) return false;
        lastEdge = childEdge;
        // On the left, with the view's edge at -200 and the child's at -150, this gives 50 and
        // another child is carried over. If the new first child's edge is at -260, it gives -60
        // and the loop ends.
        return sign * (edge - childEdge) > 0.0f;
      },
      [this, watchFirst] {
        if (watchFirst)
          SetLastChildToFront();
        else
          SetFirstChildToBack();
      });
}

void InfiniteScroll::Update() {
  ScrollRect::Update();
  if (HasMultipleElements()) SwitchDirection();
}

void InfiniteScroll::SwitchDirection() {
  // The two flags work as a choice of one. If the row was horizontal and `vertical` is now set as
  // well, the newly set one wins and `horizontal` is cleared. If both were cleared, the former
  // direction comes back.
  if (horizontal && vertical) {
    horizontal = !previousHorizontal_;
    vertical = !previousVertical_;
  } else if (!horizontal && !vertical) {
    horizontal = previousHorizontal_;
    vertical = previousVertical_;
  }
  auto* group = ContentLayoutGroup();
  const bool toVertical = vertical && !previousVertical_ && dynamic_cast<HorizontalLayoutGroup*>(group);
  const bool toHorizontal = horizontal && !previousHorizontal_ && dynamic_cast<VerticalLayoutGroup*>(group);
  if (toVertical || toHorizontal) {
    // The switch destroys the old group, so `group` must not be used from here on.
    HorizontalOrVerticalLayoutGroup& switched = LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(group);
    RectTransform& c = *content;
    c.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    c.SetPivot(glm::vec2(0.5f));
    c.SetSizeDelta(glm::vec2(0.0f));
    // Done at once because the children's edges are read just below.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    if (engine::Application::isPlaying()) {
      switched.SetEnabled(false);
      const RectTransform* first = RectTransformExtensions::GetFirstChild(c);
      const RectTransform* last = RectTransformExtensions::GetLastChild(c);
      if (first && last) {
        const glm::vec2 size = c.rect().size();
        if (toHorizontal) {
          // Brings the middle of the run to the middle of the parent. A run 1000 long that starts
          // at the left edge of content 800 wide gives 400 - 500 = -100. In a column y points up,
          // so the signs are reversed and the result is 100.
          c.SetAnchoredPosition(glm::vec2(size.x / 2.0f - (RightEdge(*last) - LeftEdge(*first)) / 2.0f, 0.0f));
        } else {
          c.SetAnchoredPosition(glm::vec2(0.0f, (TopEdge(*first) - BottomEdge(*last)) / 2.0f - size.y / 2.0f));
        }
      }
      // Without this the jump would count as scrolling at the next value change.
      previousPosition_ = c.anchoredPosition();
    }
  }
  previousHorizontal_ = horizontal;
  previousVertical_ = vertical;
}

float InfiniteScroll::NormalizedInfiniteScroll() const {
  const RectTransform* c = content.Get();
  if (!c) return 0.0f;
  const RectTransform* first = RectTransformExtensions::GetFirstChild(*c);
  const RectTransform* last = RectTransformExtensions::GetLastChild(*c);
  if (!first || !last) return 0.0f;
  const bool column = dynamic_cast<VerticalLayoutGroup*>(ContentLayoutGroup()) != nullptr;
  const float length = column ? std::fabs(TopEdge(*first) - BottomEdge(*last)) : std::fabs(RightEdge(*last) - LeftEdge(*first));
  // One cycle has a gap after its last child too: five children of 200 with spacing 20 are 1080
  // long but repeat every 1100.
  const float period = length + Spacing();
  // A zero period would make fmod and the division below yield no number.
  if (period <= 0.0f) return 0.0f;
  const glm::vec2 at = c->anchoredPosition();
  const glm::vec2 size = c->rect().size();
  const float leading = column ? at.y + size.y * (1.0f - c->pivot().y) : at.x - size.x * c->pivot().x;
  const float f = std::fmod(std::fabs(leading), period);
  const float along = column ? at.y : at.x;
  // With period 1100, a row's content 800 wide with a centred pivot at x -100 has its leading edge
  // at -500, giving 500 / 1100, about 0.45. At x 100 the edge is at -300 and the result is 1 - 300
  // / 1100, about 0.73.
  return along > 0.0f ? 1.0f - f / period : f / period;
}

}  // namespace Corvane::Framework::InfiniteScroll
