/*
 * Handles how tween nodes call back and end, and how a sequence plays its timeline. User callbacks
 * run through Fire, whose false means the node died meanwhile; callers pass that up and stop. A
 * sequence's Render maps the position through its ease, then Seek walks the items, ordered by
 * start, and drives children with Goto. Kill and Settle notify waiters, while Drop discards them
 * uncalled.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"

namespace engine::detail {

std::int64_t TweenNode::TotalUs() const {
  // The delay counts once, not per pass: a delay of 500000, a duration of 1000000 and 3 passes
  // give 3500000. Endless passes give -1.
  const int passes = EffectiveLoops();
  if (passes < 0) return -1;
  return delayUs + durationUs * passes;
}

bool TweenNode::Fire(const std::function<void()>& fn) {
  if (fn) {
    try {
      fn();
    } catch (...) {
      if (auto* engine = Engine::TryCurrent()) engine->ReportUnhandled(std::current_exception(), "tween callback");
    }
  }
  // Tested even after an exception, since the callback may have killed its own tween first.
  return !Dead();
}

// Needs `extras_` to exist, as it is dereferenced untested.
bool TweenNode::Begin() { return Fire(extras_->onStart); }

bool TweenNode::Finish(bool done, bool callbacks) {
  if (Dead()) return false;
  if (callbacks && hasUpdate_ && !Fire(extras_->onUpdate)) return false;
  if (!done) {
    // Lets a child that a sequence has moved back complete, and call onComplete, again.
    completed = false;
    return true;
  }
  if (completed) return true;
  // Set before the callbacks, so inside OnComplete the handle already reports completion and its
  // Kill is skipped.
  completed = true;
  if (!extras_) return true;
  if (callbacks && extras_->onComplete && !Fire(extras_->onComplete)) return false;
  // Waiters hear of the first completion only; a sequence may replay a child.
  auto ready = std::move(extras_->waiters);
  // Emptied before any waiter runs, so one that adds another waiter cannot disturb the loop.
  extras_->waiters.clear();
  for (auto& w : ready) w(true);
  return !Dead();
}

void TweenNode::Kill() {
  if (killed) return;
  // Set before settling, so a waiter that calls Kill again returns at once.
  killed = true;
  Settle(false);
}

void TweenNode::Settle(bool completedNormally) {
  hasUpdate_ = false;
  linked_ = false;
  if (extras_) {
    extras_->onStart = nullptr;
    extras_->onUpdate = nullptr;
    extras_->onComplete = nullptr;
    extras_->linkAlive = nullptr;
    auto pending = std::move(extras_->waiters);
    extras_->waiters.clear();
    for (auto& w : pending) w(completedNormally);
  }
  SettleChildren(completedNormally);
}

void TweenNode::Drop() {
  killed = true;
  hasUpdate_ = false;
  linked_ = false;
  extras_.reset();
  DropChildren();
}

// --- sequences -----------------------------------------------------------------------------

void SequenceNode::Insert(std::int64_t atUs, std::shared_ptr<TweenNode> child) {
  child->parent = this;
  atUs = std::max<std::int64_t>(0, atUs);
  // A child of 1500000 placed at 2000000 stretches a sequence of 3000000 to 3500000.
  durationUs = std::max(durationUs, atUs + child->TotalUs());
  lastStartUs_ = atUs;
  // upper_bound places an item after those with the same start, so ties play in the order added.
  // Seek relies on this sorting to stop early.
  auto pos = std::upper_bound(items_.begin(), items_.end(), atUs,
                              [](std::int64_t t, const Item& item) { return t < item.startUs; });
  items_.insert(pos, Item{atUs, std::move(child), nullptr});
}

void SequenceNode::InsertCallback(std::int64_t atUs, std::function<void()> fn) {
  atUs = std::max<std::int64_t>(0, atUs);
  durationUs = std::max(durationUs, atUs);
  lastStartUs_ = atUs;
  auto pos = std::upper_bound(items_.begin(), items_.end(), atUs,
                              [](std::int64_t t, const Item& item) { return t < item.startUs; });
  items_.insert(pos, Item{atUs, nullptr, std::move(fn)});
}

void SequenceNode::SettleChildren(bool completedNormally) {
  for (auto& item : items_) {
    item.callback = nullptr;
    if (item.child && !item.child->killed) {
      if (completedNormally) {
        item.child->Settle(true);
      } else {
        // Called on the node itself, because TweenHandle::Kill ignores a tween that has a parent.
        item.child->Kill();
      }
    }
  }
}

void SequenceNode::DropChildren() {
  for (auto& item : items_) {
    item.callback = nullptr;
    if (item.child) item.child->Drop();
  }
}

bool SequenceNode::TargetAlive() const {
  for (const auto& item : items_) {
    // One child no longer alive ends the whole sequence, wherever it stands in the timeline.
    if (item.child && !item.child->Alive()) return false;
  }
  return true;
}

std::int64_t SequenceNode::Map(std::int64_t posUs) const {
  if (ease == Ease::Linear || durationUs <= 0) return posUs;
  // With InQuad, halfway through 2000000 the progress is 0.25, so the children see 500000.
  const double s = static_cast<double>(Progress(posUs)) * static_cast<double>(durationUs);
  return static_cast<std::int64_t>(std::llround(s));
}

void SequenceNode::Render(int loop, std::int64_t posUs, bool callbacks) {
  const std::int64_t s = Map(posUs);
  if (loop != lastLoop_) {
    if (loopType == LoopType::Restart) {
      // Finish the pass that was running, then start the new one from the top.
      if (!Seek(durationUs, callbacks)) return;
      // Without this the position would stay at the end, and Seek would take the new pass for a
      // backward move.
      Rewind();
    } else {
      // The previous pass ends at its turning point.
      if (!Seek((lastLoop_ & 1) ? 0 : durationUs, callbacks)) return;
    }
    lastLoop_ = loop;
  }
  Seek(s, callbacks);
}

bool SequenceNode::Seek(std::int64_t s, bool callbacks) {
  // An equal position counts as forward, so callbacks placed at 0 fire again after a rewind.
  const bool forward = s >= positionUs_;
  positionUs_ = s;
  if (forward) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (s < item.startUs) break;
      if (item.child) {
        TweenNode& child = *item.child;
        const std::int64_t t = s - item.startUs;
        // A finished child is left alone past its end, so it neither calls onUpdate again nor
        // overwrites a later tween of the same property.
        if (child.completed && t >= child.TotalUs()) continue;
        if (!child.Goto(t, callbacks)) return false;
      } else if (!item.passed) {
        item.passed = true;
        if (callbacks && !Fire(item.callback)) return false;
      }
    }
  } else {
    // Walks from last to first, so where several children drive one property the earliest writes
    // last and its value stands.
    for (std::size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.child) {
        TweenNode& child = *item.child;
        if (!child.started) continue;
        // A started child that now lies ahead of the position is clamped to its own time 0.
        const std::int64_t t = std::max<std::int64_t>(0, s - item.startUs);
        if (child.completed && t >= child.TotalUs()) continue;
        if (!child.Goto(t, callbacks)) return false;
      } else if (item.passed && s < item.startUs) {
        item.passed = false;  // armed again for the next forward crossing
      }
    }
  }
  return !Dead();
}

void SequenceNode::Rewind() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.passed = false;
    // Silent, and in reverse order for the same reason as a backward Seek.
    if (item.child && item.child->started) item.child->Goto(0, false);
  }
  positionUs_ = 0;
}

}  // namespace engine::detail
