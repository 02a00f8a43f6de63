#pragma once
// Handles to live tweens and sequences, with fluent settings:
//
//   Tweens::Scale(transform, 1.2f, 0.25f).SetEase(Ease::OutBack).SetDelay(0.5f)
//       .SetLoops(3, LoopType::Yoyo).OnComplete([] { ... });
//   co_await Tweens::Fade(group, 0, 0.5f).AwaitCompletion(token);
//
// Settings belong before the tween starts (they are read as it runs). A handle stays safe
// to use after its tween has ended: the settings then do nothing.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace detail {
inline std::int64_t SecondsToUs(float seconds) {
  return seconds > 0 ? static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6)) : 0;
}
}  // namespace detail

/// What every handle can say and do, whatever its fluent type.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

  /// Refers to a tween at all.
  bool IsValid() const { return node_ != nullptr; }
  /// Not yet completed, killed or dead with its target.
  bool IsActive() const { return node_ && !node_->Dead() && !node_->completed && node_->Alive(); }
  /// Started: its delay has run out (or its sequence reached it).
  bool IsStarted() const { return node_ && node_->started; }
  bool IsComplete() const { return node_ && node_->completed; }
  /// Length of one pass, seconds.
  float Duration() const { return node_ ? static_cast<float>(node_->durationUs) / 1e6f : 0.0f; }
  /// Seconds since it was first advanced (delay included; top-level tweens only).
  float Elapsed() const { return node_ ? static_cast<float>(node_->elapsedUs) / 1e6f : 0.0f; }
  TweenId Id() const;

  /// Stops where it stands: no callbacks, awaiters end cancelled. A tween inside a
  /// sequence is stopped with its sequence only.
  void Kill() const {
    if (node_ && !node_->parent && !node_->completed) node_->Kill();
  }

  /// Ends when the tween completes; ends cancelled (OperationCanceledException) when it is
  /// killed, when its target is destroyed, or when `token` is cancelled first.
  Task<> AwaitCompletion(CancellationToken token = {}) const;

  const std::shared_ptr<detail::TweenNode>& Node() const { return node_; }

 protected:
  std::shared_ptr<detail::TweenNode> node_;
};

/// The fluent settings, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) {
    if (node_) node_->ease = ease;
    return self();
  }
  /// Seconds before it starts (and reads its start values).
  Self& SetDelay(float seconds) {
    if (node_) node_->delayUs = detail::SecondsToUs(seconds);
    return self();
  }
  /// Passes in all (-1: forever; 0 counts as 1). Yoyo plays every other pass backwards, so
  /// an odd count ends at the end value and an even one back at the start.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (node_) {
      node_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      node_->loopType = type;
    }
    return self();
  }
  Self& SetId(TweenId id) {
    if (node_) node_->SetId(std::move(id));
    return self();
  }
  /// Unscaled time (ignores the time scale and pauses of it). Top-level tweens only.
  Self& SetUpdate(bool unscaledTime) {
    if (node_) node_->unscaled = unscaledTime;
    return self();
  }
  /// Also ends silently when this object is destroyed.
  template <class T>
  Self& SetLink(const Ref<T>& object) {
    if (node_) node_->SetLink([object] { return static_cast<bool>(object); });
    return self();
  }
  /// When its delay has run out, after the start values were read.
  Self& OnStart(std::function<void()> fn) {
    if (node_) node_->SetOnStart(std::move(fn));
    return self();
  }
  /// After every advance, the last one included.
  Self& OnUpdate(std::function<void()> fn) {
    if (node_) node_->SetOnUpdate(std::move(fn));
    return self();
  }
  /// Once the end value is set.
  Self& OnComplete(std::function<void()> fn) {
    if (node_) node_->SetOnComplete(std::move(fn));
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;
};

/// A timeline: children placed by Append/Join/Insert play when the sequence reaches them.
/// Steps are added before it starts (InvalidOperationException afterwards).
/// A child's delay counts inside the sequence; a child looping forever plays once. Put
/// each child together (ease, delay, loops) before adding it. A sequence's own ease
/// (linear by default) reshapes its whole timeline.
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;

  /// After everything so far.
  Sequence& Append(const TweenHandle& tween);
  /// At the same start as the item added last.
  Sequence& Join(const TweenHandle& tween);
  /// At `seconds` from the sequence's start (in parallel with what is there).
  Sequence& Insert(float seconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

  operator Tween() const { return Tween(node_); }

 private:
  detail::SequenceNode* seq() const;
  /// Throws InvalidOperationException once the sequence has started (or for an empty handle).
  void CheckOpen() const;
  void Adopt(const TweenHandle& tween) const;
};

namespace Tweens {

/// Starts a tween node on the current engine's runner and hands back its handle.
Tween Launch(std::shared_ptr<detail::TweenNode> node);
/// An empty sequence, already live.
engine::Sequence Sequence();
/// Stops every tween or sequence with this id where it stands, without callbacks.
int Kill(const TweenId& id);
bool IsTweening(const TweenId& id);
/// Kills every live tween.
void KillAll();
/// The current runner's capacity (see TweenRunner::SetCapacity).
void SetCapacity(int tweens, int sequences);

}  // namespace Tweens
}  // namespace engine
