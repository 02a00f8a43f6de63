#pragma once
// Eager coroutine tasks: calling an async function runs it up to its first real suspension;
// awaiting a finished task goes on at once; completion, failure and cancellation resume the
// awaiter inline (completing coroutines hand over by symmetric transfer).
//
// Ownership and lifetime (the rule every caller can rely on):
// - A Task handle is move-only and holds a reference to the task's state: the coroutine frame
//   itself, or the shared state of a CompletionSource or a wait.
// - Dropping the last handle of a coroutine that has not ended does NOT stop it. It runs on and
//   frees itself when it ends, exactly as after Forget(). So destroying a Task never cuts a
//   wait short and never leaves a dangling resume.
// - A failure that no handle read (by awaiting, Result() or GetException()) before the last
//   handle went goes to the unhandled-error report (Debug::LogUnhandled); a cancellation never
//   does. Status queries (IsFaulted()...) do not count as reading.
// - Detached frames belong to the current engine's TaskScheduler. At engine shutdown they are
//   destroyed without being resumed. A frame detached after that (or with no engine running)
//   can never be resumed, so it is destroyed at once. Keep that in mind before dropping the
//   last handle of a task from inside its own coroutine body.
// - Anything that keeps a coroutine handle to resume later must let go of it when its awaiter
//   object is destroyed: a suspended frame may be destroyed at shutdown.
// - A task may be awaited by one awaiter; a second await throws InvalidOperationException, as
//   does awaiting or reading an empty (default or moved-from) Task.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/BlockPool.h"
#include "engine/core/errors.h"

namespace engine {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };
const char* ToString(TaskStatus status);

template <class T = void>
class Task;
template <class T = void>
class CompletionSource;

namespace detail {

class OrphanList;
class TaskStateBase;

/// A coroutine frame's place in an OrphanList. Only frames have one, so the states of sources
/// and waits stay small.
struct OrphanLinks {
  TaskStateBase* frame = nullptr;
  OrphanLinks* prev = nullptr;
  OrphanLinks* next = nullptr;
  OrphanList* list = nullptr;
};

// The throws of the inline paths, kept out of line so the hot code stays small.
[[noreturn]] void ThrowAwaitingEmptyTask();
[[noreturn]] void ThrowEmptyTask();
[[noreturn]] void ThrowSourceMovedFrom();
/// Logs that a pending task lost its last completion source while someone still waits on it.
void ReportSourceAbandoned() noexcept;
[[noreturn]] void ThrowAlreadyAwaited();

/// What every task shares: outcome, the one awaiter, reference counts.
class TaskStateBase {
 public:
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  TaskStatus Status() const noexcept { return status_; }
  bool Done() const noexcept { return status_ != TaskStatus::Pending; }
  const std::exception_ptr& Error() const noexcept { return error_; }

  // The reference and resume paths below are inline: they run on every await, and only their
  // rare branches leave the header.
  void AddRef() noexcept { ++refs_; }
  void Release() noexcept {
    if (--refs_ == 0) [[unlikely]] OnLastRelease();
  }
  void AddHandle() noexcept {
    ++handles_;
    ++refs_;
  }
  void ReleaseHandle() noexcept {
    // Handles are counted down only while the outcome is unread: after that nobody asks.
    if (read_ == kUnread) [[unlikely]] {
      ReleaseUnreadHandle();
    } else {
      Release();
    }
  }
  /// A new state's counts: `refs` holders, one of them its only handle. Plain stores: adding to
  /// the counts just zeroed makes the next read of both wait for the writes to land.
  void InitHeld(std::uint32_t refs) noexcept {
    refs_ = refs;
    handles_ = 1;
  }
  /// The outcome was read (or is handed on elsewhere): a failure is not reported.
  void MarkObserved() noexcept { read_ |= kObserved; }

  /// Ends the task with an error; a cancellation error makes it Canceled.
  void SetError(std::exception_ptr error) noexcept;
  /// SetError with the exception being handled (out of line: keeps coroutine bodies lean).
  void SetCurrentError() noexcept;
  /// After the outcome is set: resumes the awaiter, or reports a failure nobody can read.
  /// Touches nothing after the resume, so the awaiter may free this state meanwhile.
  void Finish() {
    if (continuation_) [[likely]] {
      std::exchange(continuation_, {}).resume();
    } else {
      ReportIfUnread();
    }
  }

  /// Claims the one await; false when it is already claimed.
  bool TryBeginAwait() noexcept {
    if (read_ & kAwaited) [[unlikely]] return false;
    read_ = kAwaited | kObserved;
    return true;
  }
  void SetContinuation(std::coroutine_handle<> h) noexcept { continuation_ = h; }
  void DropContinuation() noexcept { continuation_ = {}; }
  /// Throws the task's error, or InvalidOperationException while pending.
  void RethrowIfFailed() const {
    if (status_ != TaskStatus::Succeeded) [[unlikely]] RethrowNotSucceeded();
  }

 protected:
  TaskStateBase() = default;
  virtual ~TaskStateBase() = default;
  /// Frees the state (deletes it, or destroys the coroutine frame it lives in).
  virtual void Destroy() noexcept = 0;
  void ReportIfUnread() noexcept {
    if (forgotten_ && !(read_ & kObserved) && status_ == TaskStatus::Faulted) [[unlikely]] ReportUnread();
  }

  // Coroutine frames only.
  void StartFrame() noexcept { running_ = true; }
  /// A coroutine frame's orphan links; null for other states.
  virtual OrphanLinks* Links() noexcept { return nullptr; }
  std::coroutine_handle<> OnFinalSuspend(OrphanLinks& links) noexcept;
  struct FinalAwaiter {
    TaskStateBase* self;
    OrphanLinks* links;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return self->OnFinalSuspend(*links); }
    void await_resume() const noexcept {}
  };

  TaskStatus status_ = TaskStatus::Pending;
  // How the outcome is read: an await also reads it.
  static constexpr std::uint8_t kUnread = 0, kObserved = 1, kAwaited = 2;
  std::uint8_t read_ = kUnread;
  bool forgotten_ = false;
  bool running_ = false;
  // A running coroutine holds its frame without a count: running_ stands for it.
  std::uint32_t refs_ = 0;     // every holder, handles among them
  std::uint32_t handles_ = 0;  // exact only while the outcome is unread
  std::exception_ptr error_;
  std::coroutine_handle<> continuation_;

 private:
  friend class OrphanList;
  void OnLastRelease() noexcept;
  void OnOrphaned() noexcept;
  void ReleaseUnreadHandle() noexcept;
  void ReportUnread() noexcept;
  void RethrowNotSucceeded() const;
};

/// Frames that run on with nobody holding them; the scheduler destroys what is left at shutdown.
class OrphanList {
 public:
  OrphanList() = default;
  OrphanList(const OrphanList&) = delete;
  OrphanList& operator=(const OrphanList&) = delete;
  ~OrphanList();
  void Adopt(OrphanLinks& frame) noexcept;
  void Remove(OrphanLinks& frame) noexcept;
  /// Destroys every frame, including frames orphaned by the destruction of others.
  void DestroyAll() noexcept;
  std::size_t Size() const { return size_; }

 private:
  OrphanLinks* head_ = nullptr;
  std::size_t size_ = 0;
};

/// Where frames detached now go; null when no engine can resume them any more.
OrphanList* CurrentOrphanList() noexcept;

template <class T>
class TaskState : public TaskStateBase {
 public:
  template <class U>
  void SetValue(U&& value) {
    value_.emplace(std::forward<U>(value));
    status_ = TaskStatus::Succeeded;
  }
  /// The result; throws the error when the task failed.
  T& Value() {
    RethrowIfFailed();
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
 public:
  void SetValue() noexcept { status_ = TaskStatus::Succeeded; }
  void Value() const { RethrowIfFailed(); }
};

/// Heap state behind completion sources and pre-completed tasks; its blocks are recycled.
template <class T>
class SourceState final : public TaskState<T> {
  std::uint32_t sources_ = 0;

 public:
  static void* operator new(std::size_t size) { return AllocateBlock(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FreeBlockOf(p, size); }
  // Over-aligned results bypass the pool.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    DeleteBlock(p, size, align);
  }

  /// Release by a holder that knows the state's class (a source is never a running frame), so
  /// freeing it takes no virtual call.
  void ReleaseKnown() noexcept {
    if (--this->refs_ == 0) [[unlikely]] delete this;
  }
  void AddSource() noexcept {
    ++sources_;
    ++this->refs_;
  }
  /// Release by a source: the last one going while the task is pending and still held means
  /// its awaiter can never resume, which is reported.
  void ReleaseSource() noexcept {
    if (--sources_ == 0 && !this->Done() && this->refs_ > 1) [[unlikely]] ReportSourceAbandoned();
    ReleaseKnown();
  }

 protected:
  void Destroy() noexcept override { delete this; }
};

template <class T>
class TaskPromiseBase : public TaskState<T> {
 public:
  std::suspend_never initial_suspend() const noexcept { return {}; }
  TaskStateBase::FinalAwaiter final_suspend() noexcept { return {this, &links_}; }
  void unhandled_exception() noexcept { this->SetCurrentError(); }

 protected:
  OrphanLinks* Links() noexcept final { return &links_; }

 private:
  OrphanLinks links_{this};
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
 public:
  Task<T> get_return_object() noexcept;
  template <class U = T>
  void return_value(U&& value) {
    this->SetValue(std::forward<U>(value));
  }

 protected:
  void Destroy() noexcept override { std::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept { SetValue(); }

 protected:
  void Destroy() noexcept override { std::coroutine_handle<TaskPromise>::from_promise(*this).destroy(); }
};

/// Awaits a task state; Move hands the result over instead of copying it. Holds its own
/// reference, so the state outlives the awaited Task object while suspended.
template <class T, bool Move>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(TaskState<T>* state) noexcept : state_(state) {
    if (state_) state_->AddRef();
  }
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  ~TaskAwaiter() {
    if (!state_) return;
    // The continuation is ours or empty (one awaiter; a refused second one has let go of the
    // state): clear it in case our frame is destroyed while waiting.
    state_->DropContinuation();
    state_->Release();
  }

  bool await_ready() {
    if (!state_) [[unlikely]] ThrowAwaitingEmptyTask();
    if (!state_->TryBeginAwait()) [[unlikely]] {
      std::exchange(state_, nullptr)->Release();
      ThrowAlreadyAwaited();
    }
    return state_->Done();
  }
  void await_suspend(std::coroutine_handle<> h) noexcept { state_->SetContinuation(h); }
  T await_resume() {
    if constexpr (std::is_void_v<T>) {
      state_->Value();
    } else if constexpr (Move) {
      return std::move(state_->Value());
    } else {
      return state_->Value();
    }
  }

 private:
  TaskState<T>* state_;
};

struct TaskAccess;

}  // namespace detail

/// An eager coroutine task (see the file comment for ownership). [[nodiscard]]: a dropped task
/// is a bug more often than not; say Forget() when fire-and-forget is meant.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using value_type = T;

  /// An empty task: not awaitable; IsValid() is false.
  Task() noexcept = default;
  Task(Task&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::exchange(other.state_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (state_) state_->ReleaseHandle();
  }

  bool IsValid() const noexcept { return state_ != nullptr; }
  TaskStatus Status() const { return Checked()->Status(); }
  /// Ended in any way (succeeded, faulted or canceled).
  bool IsCompleted() const { return Checked()->Done(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  /// The result of an ended task; throws its error if it failed, InvalidOperationException while
  /// pending. Counts as reading the outcome.
  decltype(auto) Result() const {
    auto* s = Checked();
    s->MarkObserved();
    if constexpr (std::is_void_v<T>) {
      s->Value();
    } else {
      return static_cast<const T&>(s->Value());
    }
  }
  /// The error of a faulted or canceled task, else null. Counts as reading the outcome.
  std::exception_ptr GetException() const {
    auto* s = Checked();
    s->MarkObserved();
    return s->Error();
  }

  /// Lets the task run on by itself: it frees itself when it ends; a failure other than
  /// cancellation goes to the unhandled-error report. The handle becomes empty.
  void Forget() noexcept { Reset(); }

  detail::TaskAwaiter<T, false> operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(state_); }
  detail::TaskAwaiter<T, true> operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(state_); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  static Task FromResult(std::type_identity_t<U> value) {
    auto* s = new detail::SourceState<T>;
    s->SetValue(std::move(value));
    return Task(s);
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    auto* s = new detail::SourceState<T>;
    s->SetValue();
    return Task(s);
  }
  /// A task failed with `error` (a cancellation error gives a canceled task).
  static Task FromException(std::exception_ptr error) {
    if (!error) throw ArgumentNullException("error");
    auto* s = new detail::SourceState<T>;
    s->SetError(std::move(error));
    return Task(s);
  }
  template <class E>
    requires std::derived_from<std::decay_t<E>, std::exception>
  static Task FromException(E&& error) {
    return FromException(std::make_exception_ptr(std::forward<E>(error)));
  }
  static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceledException())); }

 private:
  friend class detail::TaskPromise<T>;
  friend struct detail::TaskAccess;
  explicit Task(detail::TaskState<T>* state) noexcept : state_(state) { state_->AddHandle(); }
  // A state that already counts this handle.
  struct Adopted {};
  Task(detail::TaskState<T>* state, Adopted) noexcept : state_(state) {}

  detail::TaskState<T>* Checked() const {
    if (!state_) [[unlikely]] detail::ThrowEmptyTask();
    return state_;
  }
  void Reset() noexcept {
    if (auto* s = std::exchange(state_, nullptr)) s->ReleaseHandle();
  }

  detail::TaskState<T>* state_ = nullptr;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  this->StartFrame();
  return Task<T>(this);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  StartFrame();
  return Task<void>(this);
}

/// Engine-internal access to a task's state.
struct TaskAccess {
  template <class T>
  static Task<T> Make(TaskState<T>* state) noexcept {
    return Task<T>(state);
  }
  /// The handle of a state whose counts already include it (see TaskStateBase::InitHeld).
  template <class T>
  static Task<T> Adopt(TaskState<T>* state) noexcept {
    return Task<T>(state, typename Task<T>::Adopted{});
  }
  /// Lets the task run on with its outcome consumed (never reported): for wrappers whose inner
  /// work goes on after they ended.
  template <class T>
  static void Discard(Task<T>& task) noexcept {
    if (!task.state_) return;
    task.state_->MarkObserved();
    task.Reset();
  }
};

}  // namespace detail
}  // namespace engine
