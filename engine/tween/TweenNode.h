#pragma once
// The state machine behind every tween and sequence. Game code uses the handles in
// Tween.h; target kinds derive from TweenNode (PropertyNode.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class LoopType : std::uint8_t { Restart, Yoyo };

namespace detail {

class SequenceNode;

/// What most tweens never use, kept apart so the per-frame fields stay close together.
struct TweenExtras {
  /// An id given with SetId (the default is the target object, asked of the node).
  TweenId id;
  bool hasId = false;
  std::function<void()> onStart, onUpdate, onComplete;
  /// An extra object whose destruction ends the tween silently (besides its own target).
  std::function<bool()> linkAlive;
  /// Completion waiters: called once with true on completion, false when killed.
  std::vector<std::function<void(bool)>> waiters;
};

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // --- read on every advance ---------------------------------------------------------------
  std::int64_t elapsedUs = 0;   // top level only: time since creation, the creation frame excluded
  std::int64_t delayUs = 0;
  std::int64_t durationUs = 0;  // one pass
  std::int64_t birthFrame = 0;  // frame during or after which it was made
  SequenceNode* parent = nullptr;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool advanced = false;  // has seen a tween stage

  // --- the rest, through Extras() ------------------------------------------------------------
  TweenExtras& Extras() {
    if (!extras_) extras_ = std::make_unique<TweenExtras>();
    return *extras_;
  }
  /// The id given with SetId, else its target object (none for plain values).
  TweenId Id() const {
    if (extras_ && extras_->hasId) return extras_->id;
    return TweenId::OfInstance(TargetInstance());
  }
  void SetId(TweenId id) {
    auto& extras = Extras();
    extras.id = std::move(id);
    extras.hasId = true;
  }
  bool HasId(const TweenId& id) const {
    if (id.IsNone()) return false;
    if (extras_ && extras_->hasId) return extras_->id == id;
    const auto serial = id.ObjectSerial();
    return serial && serial == TargetInstance();
  }
  void SetOnStart(std::function<void()> fn) { Extras().onStart = std::move(fn); }
  void SetOnUpdate(std::function<void()> fn) {
    hasUpdate_ = static_cast<bool>(fn);
    Extras().onUpdate = std::move(fn);
  }
  void SetOnComplete(std::function<void()> fn) { Extras().onComplete = std::move(fn); }
  void SetLink(std::function<bool()> alive) {
    linked_ = static_cast<bool>(alive);
    Extras().linkAlive = std::move(alive);
  }
  void AddWaiter(std::function<void(bool)> waiter) { Extras().waiters.push_back(std::move(waiter)); }

  /// delay + all passes; -1 when it loops forever.
  std::int64_t TotalUs() const;
  /// Loop count as a sequence child plays it (forever counts once).
  int EffectiveLoops() const { return loops < 0 && parent ? 1 : loops; }

  /// Moves to `t` us after the tween's own start (delay included), applying values and,
  /// when asked, running callbacks. Returns false once it is killed during the call.
  virtual bool Goto(std::int64_t t, bool callbacks) = 0;
  /// One tween stage for a top-level tween at `t`: false (and nothing done) when its
  /// target is gone.
  virtual bool Advance(std::int64_t t) = 0;

  /// False once its target (or any target of a sequence) is gone.
  bool Alive() const { return TargetAlive() && LinkAlive(); }
  /// True when it or a sequence holding it has been killed.
  bool Dead() const;

  /// Stops where it stands: no callbacks; waiters end as cancelled.
  void Kill();
  /// Ends the waiters (true: completed) and drops the callbacks' captures.
  void Settle(bool completedNormally);
  /// Engine shutdown: killed, callbacks and waiters dropped without being called (the task
  /// library destroys waiting frames unresumed at shutdown).
  void Drop();

 protected:
  virtual bool TargetAlive() const { return true; }
  /// Instance id of the target object, 0 when it has none (or it is gone).
  virtual std::int64_t TargetInstance() const { return 0; }
  bool LinkAlive() const { return !linked_ || extras_->linkAlive(); }
  bool WatchesUpdates() const { return hasUpdate_; }
  /// Reads the start values: the first time the tween starts (after its delay).
  virtual void Capture() {}
  /// Shows the pass `loop` at `posUs` in [0, durationUs] on the forward time line.
  virtual void Render(int loop, std::int64_t posUs, bool callbacks) = 0;
  virtual void SettleChildren(bool) {}
  virtual void DropChildren() {}

  /// The shared bodies of Goto and Advance; each final kind instantiates them so its
  /// Capture, Render and target check inline.
  template <class Self>
  [[gnu::always_inline]] static inline bool GotoImpl(Self& self, std::int64_t t, bool callbacks);
  template <class Self>
  static bool AdvanceImpl(Self& self, std::int64_t t) {
    if (!self.Self::TargetAlive() || !self.LinkAlive()) return false;
    GotoImpl(self, t, true);
    return true;
  }

  /// Eased progress of a pass position.
  float Progress(std::int64_t posUs) const {
    if (posUs >= durationUs) return 1.0f;  // also a zero-length tween
    return Evaluate(ease, static_cast<float>(posUs) * inverseDuration_);
  }

 private:
  friend class SequenceNode;
  bool Begin();
  /// After a render: update callback, completion. False when killed meanwhile.
  bool Finish(bool done, bool callbacks);
  /// Calls a user callback, reporting a throw as unhandled; false when that killed it.
  bool Fire(const std::function<void()>& fn);

  float inverseDuration_ = 0;
  bool hasUpdate_ = false;
  bool linked_ = false;
  std::unique_ptr<TweenExtras> extras_;
};

template <class Self>
inline bool TweenNode::GotoImpl(Self& self, std::int64_t t, bool callbacks) {
  if (!self.started) {
    if (t < self.delayUs) return true;
    self.started = true;
    self.inverseDuration_ = self.durationUs > 0 ? 1.0f / static_cast<float>(self.durationUs) : 0.0f;
    self.Self::Capture();
    if (callbacks && self.extras_ && self.extras_->onStart && !self.Begin()) return false;
  }
  const std::int64_t local = t > self.delayUs ? t - self.delayUs : 0;
  const int passes = self.EffectiveLoops();
  bool done = false;
  int loop = 0;
  std::int64_t pos = local;
  if (passes == 1 && local < self.durationUs) {
    // the common case: one pass, under way
  } else if (passes >= 0 && local >= self.durationUs * passes) {
    done = true;
    loop = passes - 1;
    pos = self.durationUs;
  } else if (self.durationUs > 0) {
    const std::int64_t q = local / self.durationUs;
    loop = static_cast<int>(q < (1 << 30) ? q : (1 << 30));
    pos = local - q * self.durationUs;
  } else {
    pos = 0;
  }
  if (self.loopType == LoopType::Yoyo && (loop & 1)) pos = self.durationUs - pos;
  self.Self::Render(loop, pos, callbacks);
  if (!done && !self.killed && !self.parent && !self.hasUpdate_) {
    self.completed = false;
    return true;
  }
  return self.Finish(done, callbacks);
}

/// A timeline of tweens and callbacks, with its own loops and ease (linear by default).
class SequenceNode final : public TweenNode {
 public:
  SequenceNode() { ease = Ease::Linear; }
  bool Goto(std::int64_t t, bool callbacks) override { return GotoImpl(*this, t, callbacks); }
  bool Advance(std::int64_t t) override { return AdvanceImpl(*this, t); }

  void Insert(std::int64_t atUs, std::shared_ptr<TweenNode> child);
  void InsertCallback(std::int64_t atUs, std::function<void()> fn);
  void Append(std::shared_ptr<TweenNode> child) { lastStartUs_ = durationUs; Insert(durationUs, std::move(child)); }
  void Join(std::shared_ptr<TweenNode> child) { Insert(lastStartUs_, std::move(child)); }
  void AppendInterval(std::int64_t us) { durationUs += us; }
  void AppendCallback(std::function<void()> fn) { InsertCallback(durationUs, std::move(fn)); }

 protected:
  friend class TweenNode;
  bool TargetAlive() const override;
  void Render(int loop, std::int64_t posUs, bool callbacks) override;
  void SettleChildren(bool completedNormally) override;
  void DropChildren() override;

 private:
  struct Item {
    std::int64_t startUs;
    std::shared_ptr<TweenNode> child;  // or a callback
    std::function<void()> callback;
    bool passed = false;  // the callback ran in this pass
  };
  std::int64_t Map(std::int64_t posUs) const;
  /// Moves the children from the current position to s. False when killed meanwhile.
  bool Seek(std::int64_t s, bool callbacks);
  void Rewind();

  std::vector<Item> items_;  // kept ordered by start time (stable)
  std::int64_t lastStartUs_ = 0;
  std::int64_t positionUs_ = 0;
  int lastLoop_ = 0;
};

inline bool TweenNode::Dead() const {
  for (const TweenNode* n = this; n; n = n->parent) {
    if (n->killed) return true;
  }
  return false;
}

}  // namespace detail
}  // namespace engine
