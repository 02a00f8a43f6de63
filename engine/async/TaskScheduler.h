#pragma once
// The frame-loop side of tasks: delays, frame waits, polls and end-of-frame waits, run in the
// engine's Tasks and EndOfFrame stages, plus the frames of detached tasks.
//
// Timing: the frame a wait is registered in never counts; a wait is first visited at the task
// stage of a later frame. A delay ends once the scaled (or unscaled) time of the frames after
// its registering one reaches its duration. All waits that end in one task stage resume in
// registration order, inline. A cancel ends a wait at once, inside Cancel().
//
// Cost: next-frame waits sit in a list in registration order, timers in min-heaps keyed by
// deadline and longer frame waits in one keyed by frame, so a frame costs O(ended waits + polls
// + log n), not O(pending waits): only the few timers ending together are sorted. Cancelled
// timers are dropped lazily, and compacted when they outnumber the live ones.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"

namespace engine {

namespace detail {
class WaitEntry;
template <class T>
class WaitNode;
}

class TaskScheduler : public Facility {
 public:
  explicit TaskScheduler(Engine& engine);
  ~TaskScheduler() override;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  /// Drops every pending wait without resuming it and destroys the detached frames.
  void Shutdown() override;

  /// Ends after durationUs microseconds of scaled (or unscaled) time, counted from the next frame.
  Task<> Delay(std::int64_t durationUs, bool unscaled, const CancellationToken& token = {});
  /// Ends at the task stage of frame frameCount + frames (the next frame at least).
  Task<> Frames(int frames, const CancellationToken& token = {});
  /// Frames(1) with a token that cannot cancel.
  Task<> NextFrame();
  /// Ends at this frame's end-of-frame stage (the next frame's when that has begun or passed).
  Task<> EndOfFrame(const CancellationToken& token = {});
  /// Ends when pred() holds: tried now, then once per task stage from the next frame on.
  Task<> Until(std::function<bool()> pred, const CancellationToken& token = {});
  /// As Until; gives false when timeoutUs of scaled time passed first (pred is tried first).
  Task<bool> Until(std::function<bool()> pred, std::int64_t timeoutUs, const CancellationToken& token = {});

  /// Waits registered and not yet ended, cancelled or dropped.
  std::size_t PendingWaits() const { return live_; }
  /// Detached coroutines that have not ended (forgotten, or whose last handle went).
  std::size_t DetachedTasks() const { return orphans_.Size(); }

  /// The scheduler of the running engine, also while it shuts down; null without one.
  static TaskScheduler* ForCurrentEngine();
  /// ForCurrentEngine(), or InvalidOperationException when there is none.
  static TaskScheduler& Current();
  /// Current().NextFrame(), with the scheduler found the short way.
  static Task<> CurrentNextFrame();

 private:
  friend class detail::WaitEntry;
  friend detail::OrphanList* detail::CurrentOrphanList() noexcept;

  enum class Where : std::uint8_t { None, Scaled, Unscaled, NextFrame, Frames, Polls, EndOfFrame };
  struct HeapItem {
    std::int64_t key;
    std::uint64_t seq;
    detail::WaitEntry* entry;
  };
  using Heap = std::vector<HeapItem>;

  template <class T>
  Task<T> Register(detail::WaitNode<T>* node, Where where, std::int64_t key, const CancellationToken& token);
  void Push(Heap& heap, detail::WaitEntry* entry, std::int64_t key);
  [[gnu::noinline]] void GrowNextFrame(detail::WaitEntry* entry);
  void Collect(Heap& heap, std::size_t& dead, std::int64_t now, std::int64_t frame,
               std::vector<detail::WaitEntry*>& due);
  void CompactIfMostlyDead(Heap& heap, std::size_t& dead);
  void Cancel(detail::WaitEntry* entry);
  void End(detail::WaitEntry* entry);
  void Poll(detail::WaitEntry* entry, std::int64_t now);
  void RunTasks();
  void RunEndOfFrame();
  void DropWaits();
  template <class Fn>
  void Guard(Fn&& fn);
  template <class T>
  static Task<T> Never();

  Engine& engine_;
  SubscriptionId tasksStage_ = 0;
  SubscriptionId endOfFrameStage_ = 0;
  bool shutDown_ = false;
  std::uint64_t seq_ = 0;
  std::size_t live_ = 0;
  Heap scaled_;
  Heap unscaled_;
  Heap frames_;
  std::size_t deadScaled_ = 0;
  std::size_t deadUnscaled_ = 0;
  std::size_t deadFrames_ = 0;
  // Waits for the next frame, in registration order: those of one frame follow those of the one before.
  std::vector<detail::WaitEntry*> nextFrame_;
  std::vector<detail::WaitEntry*> nextFrameSpare_;
  std::vector<detail::WaitEntry*> polls_;
  std::vector<detail::WaitEntry*> endOfFrame_;
  std::vector<detail::WaitEntry*> due_;
  std::vector<detail::WaitEntry*> merged_;
  // The wait whose task the task stage is resuming: a next-frame wait registered meanwhile may
  // take its node over.
  detail::WaitEntry* resuming_ = nullptr;
  detail::OrphanList orphans_;
  TaskScheduler* nextLive_ = nullptr;
};

}  // namespace engine
