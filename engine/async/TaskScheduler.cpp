#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <type_traits>

#include "engine/async/BlockPool.h"
#include "engine/core/errors.h"

namespace engine {

namespace detail {

/// One registered wait, as the scheduler sees it. Not polymorphic: the scheduler touches every
/// wait at least three times a round, so it reaches the node by the result kind instead of
/// through virtual calls.
class WaitEntry {
 public:
  void Hold() noexcept;
  /// The scheduler's release; the last one frees the node without a virtual call.
  void Let() noexcept;
  /// Ends the task successfully (the value is the result of a Task<bool>).
  void Resolve(bool value);
  void Fail(std::exception_ptr error);

  std::uint64_t seq = 0;
  std::int64_t regFrame = 0;
  std::int64_t deadline = 0;  // polls with a time-out
  bool hasDeadline = false;
  bool ended = false;
  bool boolResult = false;  // a WaitNode<bool>, else a WaitNode<void>
  TaskScheduler::Where where = TaskScheduler::Where::None;
  std::function<bool()> pred;
  CancellationRegistration registration;

 protected:
  WaitEntry() = default;
  ~WaitEntry() = default;
  WaitEntry(const WaitEntry&) = delete;
  WaitEntry& operator=(const WaitEntry&) = delete;

 private:
  template <class Fn>
  void OnNode(Fn&& fn);
};

template <class T>
class WaitNode final : public TaskState<T>, public WaitEntry {
 public:
  // One per wait, so their blocks are recycled as the completion sources' are.
  static void* operator new(std::size_t size) { return AllocateBlock(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FreeBlockOf(p, size); }

  WaitNode() noexcept { boolResult = std::is_same_v<T, bool>; }

  void HoldNode() noexcept { this->AddRef(); }
  /// A wait is never a running frame, so its last release frees it.
  void LetNode() noexcept {
    if (--this->refs_ == 0) [[unlikely]] delete this;
  }
  /// A wait that succeeded and that only the scheduler still holds can serve as a new one: nobody
  /// can tell it from a fresh node once renewed.
  bool Spare() const noexcept {
    return this->refs_ == 1 && this->status_ == TaskStatus::Succeeded && !this->pred;
  }
  /// Back to a fresh node's state (its error and awaiter are empty, its registration disposed).
  void Renew() noexcept {
    this->status_ = TaskStatus::Pending;
    this->read_ = TaskStateBase::kUnread;
    this->forgotten_ = false;
    ended = false;
  }
  void ResolveNode(bool value) {
    if constexpr (std::is_void_v<T>) {
      (void)value;
      this->SetValue();
    } else {
      this->SetValue(value);
    }
    this->Finish();
  }
  void FailNode(std::exception_ptr error) {
    this->SetError(std::move(error));
    this->Finish();
  }

 protected:
  void Destroy() noexcept override { delete this; }
};

template <class Fn>
void WaitEntry::OnNode(Fn&& fn) {
  if (boolResult) {
    fn(static_cast<WaitNode<bool>&>(*this));
  } else {
    fn(static_cast<WaitNode<void>&>(*this));
  }
}

void WaitEntry::Hold() noexcept {
  OnNode([](auto& node) { node.HoldNode(); });
}
void WaitEntry::Let() noexcept {
  OnNode([](auto& node) { node.LetNode(); });
}
void WaitEntry::Resolve(bool value) {
  OnNode([value](auto& node) { node.ResolveNode(value); });
}
void WaitEntry::Fail(std::exception_ptr error) {
  OnNode([&error](auto& node) { node.FailNode(std::move(error)); });
}

OrphanList* CurrentOrphanList() noexcept {
  try {
    // Once shut down, frames detached by facilities still shutting down are freed at once,
    // while every facility their locals may touch still exists.
    auto* s = TaskScheduler::ForCurrentEngine();
    if (s && !s->shutDown_) return &s->orphans_;
  } catch (...) {
  }
  return nullptr;
}

}  // namespace detail

using detail::WaitEntry;
using detail::WaitNode;

namespace {
// Schedulers alive now, newest first: reached while their engine shuts down, when the engine no
// longer hands out facilities.
TaskScheduler* g_live = nullptr;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  return b > std::numeric_limits<std::int64_t>::max() - a ? std::numeric_limits<std::int64_t>::max() : a + b;
}

bool Later(const auto& a, const auto& b) { return a.key != b.key ? a.key > b.key : a.seq > b.seq; }
auto HeapOrder = [](const auto& a, const auto& b) { return Later(a, b); };
}  // namespace

TaskScheduler::TaskScheduler(Engine& engine) : engine_(engine) {
  tasksStage_ = engine_.AddStageHandler(FrameStage::Tasks, [this] { RunTasks(); });
  endOfFrameStage_ = engine_.AddStageHandler(FrameStage::EndOfFrame, [this] { RunEndOfFrame(); });
  nextLive_ = g_live;
  g_live = this;
}

TaskScheduler::~TaskScheduler() {
  Shutdown();
  for (auto** p = &g_live; *p; p = &(*p)->nextLive_) {
    if (*p == this) {
      *p = nextLive_;
      break;
    }
  }
}

TaskScheduler* TaskScheduler::ForCurrentEngine() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  // Every wait asks: the live schedulers, one per nested engine, are found sooner than the
  // engine's facility by type.
  for (auto* s = g_live; s; s = s->nextLive_) {
    if (&s->engine_ == engine) return s;
  }
  if (!engine->ShuttingDown()) return &engine->Get<TaskScheduler>();
  return nullptr;
}

TaskScheduler& TaskScheduler::Current() {
  if (auto* s = ForCurrentEngine()) return *s;
  // Either no engine at all, or one whose scheduler is already gone in shutdown.
  Engine::Current();
  throw InvalidOperationException("The engine is shutting down; no wait can start.");
}

Task<> TaskScheduler::CurrentNextFrame() {
  // The newest scheduler is nearly always the running engine's.
  TaskScheduler* s = g_live;
  if (!s || &s->engine_ != Engine::TryCurrent()) [[unlikely]] s = &Current();
  return s->NextFrame();
}

void TaskScheduler::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  engine_.RemoveStageHandler(FrameStage::Tasks, tasksStage_);
  engine_.RemoveStageHandler(FrameStage::EndOfFrame, endOfFrameStage_);
  DropWaits();
  orphans_.DestroyAll();  // frames these free in turn are freed at once (see CurrentOrphanList)
}

void TaskScheduler::DropWaits() {
  std::vector<WaitEntry*> all;
  for (auto* heap : {&scaled_, &unscaled_, &frames_}) {
    for (auto& item : *heap) all.push_back(item.entry);
    heap->clear();
  }
  all.insert(all.end(), nextFrame_.begin(), nextFrame_.end());
  all.insert(all.end(), polls_.begin(), polls_.end());
  all.insert(all.end(), endOfFrame_.begin(), endOfFrame_.end());
  nextFrame_.clear();
  polls_.clear();
  endOfFrame_.clear();
  deadScaled_ = deadUnscaled_ = deadFrames_ = 0;
  for (auto* e : all) {
    e->where = Where::None;
    if (!e->ended) {
      e->ended = true;
      --live_;
      e->registration.Dispose();
    }
  }
  for (auto* e : all) e->Let();
}

template <class T>
Task<T> TaskScheduler::Never() {
  return detail::TaskAccess::Make<T>(new detail::SourceState<T>);
}

template <class Fn>
void TaskScheduler::Guard(Fn&& fn) {
  try {
    fn();
  } catch (...) {
    engine_.ReportUnhandled(std::current_exception(), "Tasks");
  }
}

template <class T>
Task<T> TaskScheduler::Register(WaitNode<T>* node, Where where, std::int64_t key, const CancellationToken& token) {
  node->seq = ++seq_;
  node->regFrame = engine_.GetClock().frameCount;
  node->where = where;
  node->InitHeld(2);  // the container and the task returned
  ++live_;
  switch (where) {
    case Where::Scaled: Push(scaled_, node, key); break;
    case Where::Unscaled: Push(unscaled_, node, key); break;
    case Where::NextFrame: nextFrame_.push_back(node); break;
    case Where::Frames: Push(frames_, node, key); break;
    case Where::Polls: polls_.push_back(node); break;
    case Where::EndOfFrame: endOfFrame_.push_back(node); break;
    case Where::None: break;
  }
  auto task = detail::TaskAccess::Adopt<T>(node);
  if (token.CanBeCanceled()) {
    WaitEntry* entry = node;
    node->registration = token.Register([this, entry] { Cancel(entry); });
  }
  return task;
}

void TaskScheduler::Push(Heap& heap, WaitEntry* entry, std::int64_t key) {
  heap.push_back(HeapItem{key, entry->seq, entry});
  std::push_heap(heap.begin(), heap.end(), HeapOrder);
}

Task<> TaskScheduler::Delay(std::int64_t durationUs, bool unscaled, const CancellationToken& token) {
  if (token.IsCancellationRequested()) return Task<>::FromCanceled();
  if (shutDown_) return Never<void>();
  const auto& clock = engine_.GetClock();
  // The registering frame's delta is already in the clock, so only later frames count.
  const auto key = SaturatingAdd(unscaled ? clock.unscaledTimeUs : clock.timeUs, std::max<std::int64_t>(0, durationUs));
  return Register<void>(new WaitNode<void>, unscaled ? Where::Unscaled : Where::Scaled, key, token);
}

Task<> TaskScheduler::Frames(int frames, const CancellationToken& token) {
  if (token.IsCancellationRequested()) return Task<>::FromCanceled();
  if (shutDown_) return Never<void>();
  const auto frame = engine_.GetClock().frameCount;
  const auto target = frame + std::max(1, frames);
  return Register<void>(new WaitNode<void>, target == frame + 1 ? Where::NextFrame : Where::Frames, target, token);
}

Task<> TaskScheduler::NextFrame() {
  if (shutDown_) [[unlikely]] return Never<void>();
  // A task resumed from a wait mostly waits again at once: its old node serves, not a new one.
  WaitNode<void>* node = nullptr;
  if (resuming_ && !resuming_->boolResult) {
    auto* old = static_cast<WaitNode<void>*>(resuming_);
    if (old->Spare()) {
      old->Renew();
      node = old;
      resuming_ = nullptr;  // the scheduler's hold on it passes to the list
    }
  }
  if (!node) node = new WaitNode<void>;
  node->seq = ++seq_;
  node->regFrame = engine_.GetClock().frameCount;
  node->where = Where::NextFrame;
  node->InitHeld(2);
  ++live_;
  if (nextFrame_.size() == nextFrame_.capacity()) [[unlikely]] {
    GrowNextFrame(node);
  } else {
    nextFrame_.push_back(node);
  }
  return detail::TaskAccess::Adopt<void>(node);
}

// Out of line, so the common push above saves no registers for it.
void TaskScheduler::GrowNextFrame(WaitEntry* entry) { nextFrame_.push_back(entry); }

Task<> TaskScheduler::EndOfFrame(const CancellationToken& token) {
  if (token.IsCancellationRequested()) return Task<>::FromCanceled();
  if (shutDown_) return Never<void>();
  return Register<void>(new WaitNode<void>, Where::EndOfFrame, 0, token);
}

Task<> TaskScheduler::Until(std::function<bool()> pred, const CancellationToken& token) {
  if (!pred) return Task<>::FromException(ArgumentNullException("predicate"));
  if (token.IsCancellationRequested()) return Task<>::FromCanceled();
  try {
    if (pred()) return Task<>::CompletedTask();
  } catch (...) {
    return Task<>::FromException(std::current_exception());
  }
  if (shutDown_) return Never<void>();
  auto* node = new WaitNode<void>;
  node->pred = std::move(pred);
  return Register<void>(node, Where::Polls, 0, token);
}

Task<bool> TaskScheduler::Until(std::function<bool()> pred, std::int64_t timeoutUs,
                                 const CancellationToken& token) {
  if (!pred) return Task<bool>::FromException(ArgumentNullException("predicate"));
  if (token.IsCancellationRequested()) return Task<bool>::FromCanceled();
  try {
    if (pred()) return Task<bool>::FromResult(true);
  } catch (...) {
    return Task<bool>::FromException(std::current_exception());
  }
  if (shutDown_) return Never<bool>();
  auto* node = new WaitNode<bool>;
  node->pred = std::move(pred);
  node->hasDeadline = true;
  node->deadline = SaturatingAdd(engine_.GetClock().timeUs, std::max<std::int64_t>(0, timeoutUs));
  return Register<bool>(node, Where::Polls, 0, token);
}

void TaskScheduler::End(WaitEntry* entry) {
  entry->ended = true;
  --live_;
  entry->registration.Dispose();
}

void TaskScheduler::Cancel(WaitEntry* entry) {
  if (entry->ended) return;
  End(entry);
  // Timers stay in their heap until popped or compacted; polls and end-of-frame waits leave
  // their list on its next pass.
  switch (entry->where) {
    case Where::Scaled: ++deadScaled_; break;
    case Where::Unscaled: ++deadUnscaled_; break;
    case Where::Frames: ++deadFrames_; break;
    default: break;
  }
  entry->Hold();
  Guard([&] { entry->Fail(std::make_exception_ptr(OperationCanceledException())); });
  entry->Let();
  CompactIfMostlyDead(scaled_, deadScaled_);
  CompactIfMostlyDead(unscaled_, deadUnscaled_);
  CompactIfMostlyDead(frames_, deadFrames_);
}

void TaskScheduler::CompactIfMostlyDead(Heap& heap, std::size_t& dead) {
  if (dead < 64 || dead * 2 < heap.size()) return;
  std::vector<WaitEntry*> gone;
  std::erase_if(heap, [&](const HeapItem& item) {
    if (!item.entry->ended) return false;
    gone.push_back(item.entry);
    return true;
  });
  std::make_heap(heap.begin(), heap.end(), HeapOrder);
  dead = 0;
  for (auto* e : gone) {
    e->where = Where::None;
    e->Let();
  }
}

void TaskScheduler::Collect(Heap& heap, std::size_t& dead, std::int64_t now, std::int64_t frame,
                            std::vector<WaitEntry*>& due) {
  while (!heap.empty()) {
    const HeapItem& top = heap.front();
    if (top.entry->ended) {
      --dead;
    } else if (top.key > now || top.entry->regFrame >= frame) {
      // Anything due behind a wait of this frame was registered this frame too (seq order).
      break;
    }
    WaitEntry* entry = top.entry;
    std::pop_heap(heap.begin(), heap.end(), HeapOrder);
    heap.pop_back();
    entry->where = Where::None;
    due.push_back(entry);  // ended ones are skipped and released with the rest
  }
}

void TaskScheduler::Poll(WaitEntry* entry, std::int64_t now) {
  entry->Hold();
  bool met = false;
  std::exception_ptr error;
  try {
    met = entry->pred();
  } catch (...) {
    error = std::current_exception();
  }
  if (!entry->ended) {  // pred may have cancelled its own wait
    if (error) {
      End(entry);
      Guard([&] { entry->Fail(error); });
    } else if (met || (entry->hasDeadline && now >= entry->deadline)) {
      End(entry);
      Guard([&] { entry->Resolve(met); });
    }
  }
  entry->Let();
}

void TaskScheduler::RunTasks() {
  const Clock& clock = engine_.GetClock();
  const auto frame = clock.frameCount;

  // Next-frame waits registered this frame, before this stage, sit at the end and wait a frame more.
  std::vector<WaitEntry*> ready;
  ready.swap(nextFrame_);
  nextFrame_.swap(nextFrameSpare_);
  std::size_t readyEnd = ready.size();
  while (readyEnd > 0 && ready[readyEnd - 1]->regFrame >= frame) --readyEnd;
  nextFrame_.insert(nextFrame_.end(), ready.begin() + static_cast<std::ptrdiff_t>(readyEnd), ready.end());
  ready.resize(readyEnd);
  // Their `where` stays NextFrame: a cancel reads it only to count dead heap entries.

  // Timers come off their heaps in deadline order: only those ending now are sorted.
  std::vector<WaitEntry*> due;
  due.swap(due_);
  due.clear();
  Collect(scaled_, deadScaled_, clock.timeUs, frame, due);
  Collect(unscaled_, deadUnscaled_, clock.unscaledTimeUs, frame, due);
  Collect(frames_, deadFrames_, frame, frame, due);
  const auto bySeq = [](const WaitEntry* a, const WaitEntry* b) { return a->seq < b->seq; };
  std::sort(due.begin(), due.end(), bySeq);
  std::vector<WaitEntry*> merged;
  const std::vector<WaitEntry*>* resumed = &ready;
  if (!due.empty()) {
    if (ready.empty()) {
      resumed = &due;
    } else {
      merged.swap(merged_);
      merged.clear();
      std::merge(ready.begin(), ready.end(), due.begin(), due.end(), std::back_inserter(merged), bySeq);
      resumed = &merged;
    }
  }

  // Polls are in registration order; those registered this frame sit at the end and wait.
  std::size_t pollEnd = polls_.size();
  while (pollEnd > 0 && polls_[pollEnd - 1]->regFrame >= frame) --pollEnd;

  // Everything visited this stage runs in registration order. Waits registered meanwhile are
  // appended (next-frame waits, polls) or pushed (timers) and so not visited before the next frame.
  const auto now = clock.timeUs;
  const std::vector<WaitEntry*>& ends = *resumed;
  std::size_t i = 0, j = 0;
  while (i < ends.size() || j < pollEnd) {
    if (j < pollEnd && (i == ends.size() || polls_[j]->seq < ends[i]->seq)) {
      WaitEntry* p = polls_[j++];
      if (!p->ended) Poll(p, now);
    } else {
      WaitEntry* d = ends[i++];
      if (!d->ended) {
        End(d);
        resuming_ = d;
        Guard([&] { d->Resolve(true); });
        if (!resuming_) continue;  // it serves a wait registered meanwhile
        resuming_ = nullptr;
      }
      d->Let();  // at once: its block serves the next wait registered
    }
  }
  ready.clear();
  due.clear();
  merged.clear();
  if (nextFrameSpare_.capacity() < ready.capacity()) nextFrameSpare_.swap(ready);
  if (due_.capacity() < due.capacity()) due_.swap(due);
  if (merged_.capacity() < merged.capacity()) merged_.swap(merged);

  std::vector<WaitEntry*> gone;
  std::erase_if(polls_, [&](WaitEntry* p) {
    if (!p->ended) return false;
    gone.push_back(p);
    return true;
  });
  for (auto* p : gone) {
    p->where = Where::None;
    p->Let();
  }
}

void TaskScheduler::RunEndOfFrame() {
  std::vector<WaitEntry*> batch;
  batch.swap(endOfFrame_);
  for (auto* e : batch) e->where = Where::None;
  for (auto* e : batch) {
    if (e->ended) continue;
    End(e);
    Guard([&] { e->Resolve(true); });
  }
  for (auto* e : batch) e->Let();
}

}  // namespace engine
