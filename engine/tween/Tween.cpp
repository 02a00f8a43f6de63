/*
 * Connects the handles to their nodes and to the current engine's TweenRunner. Launch and Sequence
 * add a node to the runner and wrap that same node in a handle, so later settings reach the node
 * that was added. Steps for a sequence pass CheckOpen or Adopt first, which throw before the
 * timeline changes. Kill, IsTweening and KillAll do nothing without an engine or runner.
 */
#include "engine/tween/Tween.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

TweenId TweenHandle::Id() const { return node_ ? node_->Id() : TweenId(); }

Task<> TweenHandle::AwaitCompletion(CancellationToken token) const {
  // Tested before cancellation, so a completed tween gives a finished task even with a cancelled
  // token or a destroyed target. An empty handle counts as completed.
  if (!node_ || node_->completed) return Task<>::CompletedTask();
  if (node_->Dead() || !node_->Alive() || token.IsCancellationRequested()) return Task<>::FromCanceled();
  auto source = std::make_shared<CompletionSource<>>();
  // The token's callback holds the source weakly, so a long-lived token does not by itself keep it
  // alive.
  auto registration = std::make_shared<CancellationRegistration>(
      token.Register([weak = std::weak_ptr<CompletionSource<>>(source)] {
        if (auto s = weak.lock()) s->TrySetCanceled();
      }));
  // The node's waiter owns the source and the registration until the tween ends. The Try forms are
  // needed because the token may have cancelled the source already.
  node_->AddWaiter([source, registration](bool completed) {
    registration->Dispose();
    if (completed) {
      source->TrySetResult();
    } else {
      source->TrySetCanceled();
    }
  });
  return source->Task();
}

// The cast is unchecked: the handle must wrap a SequenceNode, as Tweens::Sequence makes it.
// Callers run CheckOpen first, which rules out an empty handle.
detail::SequenceNode* Sequence::seq() const { return static_cast<detail::SequenceNode*>(node_.get()); }

void Sequence::CheckOpen() const {
  if (!node_) throw InvalidOperationException("The sequence handle is empty.");
  if (node_->started || node_->advanced || node_->killed || node_->completed) {
    throw InvalidOperationException("A sequence takes new steps only before it starts.");
  }
}

void Sequence::Adopt(const TweenHandle& tween) const {
  CheckOpen();
  const auto& child = tween.Node();
  if (!child) throw ArgumentNullException("tween");
  if (child.get() == node_.get()) throw InvalidOperationException("A sequence cannot hold itself.");
  // SequenceNode::Insert sets this parent, so inserting one tween twice throws the second time.
  if (child->parent) throw InvalidOperationException("The tween is already in a sequence.");
  if (child->started || child->advanced || child->killed || child->completed) {
    throw InvalidOperationException("Only a tween that has not started can join a sequence.");
  }
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  Adopt(tween);
  seq()->Append(tween.Node());
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  Adopt(tween);
  seq()->Join(tween.Node());
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  Adopt(tween);
  // Negative seconds become 0, the sequence's start; 0.25 becomes 250000 microseconds.
  seq()->Insert(detail::SecondsToUs(seconds), tween.Node());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  CheckOpen();
  seq()->AppendInterval(detail::SecondsToUs(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  CheckOpen();
  seq()->AppendCallback(std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  CheckOpen();
  seq()->InsertCallback(detail::SecondsToUs(seconds), std::move(fn));
  return *this;
}

namespace Tweens {

Tween Launch(std::shared_ptr<detail::TweenNode> node) {
  // Add is given the pointer before the next line moves it into the handle.
  Engine::Current().Get<TweenRunner>().Add(node);
  return Tween(std::move(node));
}

engine::Sequence Sequence() {
  auto node = std::make_shared<detail::SequenceNode>();
  Engine::Current().Get<TweenRunner>().Add(node);
  return engine::Sequence(std::move(node));
}

int Kill(const TweenId& id) {
  auto* engine = Engine::TryCurrent();
  if (!engine) return 0;
  auto* runner = engine->TryGet<TweenRunner>();
  return runner ? runner->Kill(id) : 0;
}

bool IsTweening(const TweenId& id) {
  auto* engine = Engine::TryCurrent();
  if (!engine) return false;
  auto* runner = engine->TryGet<TweenRunner>();
  return runner && runner->IsTweening(id);
}

void KillAll() {
  if (auto* engine = Engine::TryCurrent()) {
    if (auto* runner = engine->TryGet<TweenRunner>()) runner->KillAll();
  }
}

void SetCapacity(int tweens, int sequences) { Engine::Current().Get<TweenRunner>().SetCapacity(tweens, sequences); }

}  // namespace Tweens
}  // namespace engine
