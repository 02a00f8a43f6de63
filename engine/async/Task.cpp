/*
 * Settles what happens to a task's state when its outcome arrives or its holders leave. Dropping
 * the last reference frees an idle state, while a running coroutine's frame moves to the current
 * orphan list, or is destroyed if there is none. A frame that finishes leaves that list, hands
 * control to its awaiter and frees itself if unheld. A fault is reported once, whether the last
 * unread handle goes before or after the end.
 */
#include "engine/async/Task.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

const char* ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::Pending: return "Pending";
    case TaskStatus::Succeeded: return "Succeeded";
    case TaskStatus::Faulted: return "Faulted";
    case TaskStatus::Canceled: return "Canceled";
  }
  return "?";
}

namespace detail {

void ThrowAwaitingEmptyTask() {
  throw InvalidOperationException("Awaiting an empty task (default-constructed or moved from).");
}

void ThrowEmptyTask() { throw InvalidOperationException("The task is empty (default-constructed or moved from)."); }

void ReportSourceAbandoned() noexcept {
  auto* engine = Engine::TryCurrent();
  // Shutdown destroys suspended frames along with the sources they hold, so pending tasks are
  // expected then.
  if (engine && engine->ShuttingDown()) return;
  try {
    Debug::LogError("CompletionSource destroyed while its task was pending: the awaiter can never resume.");
  } catch (...) {
  }
}

void ThrowSourceMovedFrom() {
  throw ObjectDisposedException("CompletionSource", "The completion source was moved from.");
}

void TaskStateBase::OnLastRelease() noexcept {
  if (running_) {
    // Only the running coroutine holds it now: nobody can await or read it any more.
    OnOrphaned();
  } else {
    Destroy();
  }
}

void TaskStateBase::ReleaseUnreadHandle() noexcept {
  // If the task is still pending, forgotten_ makes its later end do the reporting. The report must
  // precede Release(), which may free this state.
  if (--handles_ == 0) {
    forgotten_ = true;
    if (Done()) ReportIfUnread();
  }
  Release();
}

void TaskStateBase::SetError(std::exception_ptr error) noexcept {
  // Classify before the move below empties error.
  status_ = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  error_ = std::move(error);
}

void TaskStateBase::SetCurrentError() noexcept { SetError(std::current_exception()); }

void TaskStateBase::ReportUnread() noexcept {
  // Marked first, so a second pass through ReportIfUnread stays silent.
  read_ |= kObserved;
  try {
    Debug::LogUnhandled(error_, "Task");
  } catch (...) {
    // Reporting must not take the frame loop down.
  }
}

void ThrowAlreadyAwaited() {
  throw InvalidOperationException("The task is already awaited; a task may be awaited only once.");
}

void TaskStateBase::RethrowNotSucceeded() const {
  if (status_ == TaskStatus::Pending) throw InvalidOperationException("The task has not completed yet.");
  if (error_) std::rethrow_exception(error_);
}

std::coroutine_handle<> TaskStateBase::OnFinalSuspend(OrphanLinks& links) noexcept {
  running_ = false;
  if (links.list) links.list->Remove(links);
  // Taken out before Destroy() can free this object. A suspended awaiter holds its own reference,
  // so refs_ is at least 1 and the result survives until it is read.
  auto next = std::exchange(continuation_, {});
  if (!next) ReportIfUnread();
  if (refs_ == 0) Destroy();  // nobody holds it: the frame goes now (nothing below touches it)
  return next ? next : std::noop_coroutine();
}

void TaskStateBase::OnOrphaned() noexcept {
  OrphanList* list = CurrentOrphanList();
  if (OrphanLinks* links = Links(); list && links) {
    list->Adopt(*links);
  } else {
    Destroy();
  }
}

// --- OrphanList ---------------------------------------------------------------------------

OrphanList::~OrphanList() { DestroyAll(); }

void OrphanList::Adopt(OrphanLinks& frame) noexcept {
  if (frame.list) return;
  frame.list = this;
  frame.prev = nullptr;
  frame.next = head_;
  if (head_) head_->prev = &frame;
  head_ = &frame;
  ++size_;
}

void OrphanList::Remove(OrphanLinks& frame) noexcept {
  // Unlinked frames have a null list, so removing twice is harmless and size_ stays exact.
  if (frame.list != this) return;
  if (frame.prev) {
    frame.prev->next = frame.next;
  } else {
    head_ = frame.next;
  }
  if (frame.next) frame.next->prev = frame.prev;
  frame.prev = frame.next = nullptr;
  frame.list = nullptr;
  --size_;
}

void OrphanList::DestroyAll() noexcept {
  // Rereads head_ each round, since a destroyed frame can push new ones there.
  while (head_) {
    auto* links = head_;
    Remove(*links);
    links->frame->running_ = false;
    links->frame->Destroy();  // may orphan the frames it was awaiting; they join the list
  }
}

}  // namespace detail
}  // namespace engine
