#include "engine/async/Task.h"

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

void TaskStateBase::Release() noexcept {
  if (--refs_ == 0) {
    Destroy();
    return;
  }
  // Only the running coroutine's own reference is left: nobody can await or read it any more.
  if (running_ && refs_ == 1) OnOrphaned();
}

void TaskStateBase::ReleaseHandle() noexcept {
  if (--handles_ == 0 && !observed_ && !awaited_) {
    forgotten_ = true;
    if (Done()) ReportIfUnread();
  }
  Release();
}

void TaskStateBase::SetError(std::exception_ptr error) noexcept {
  status_ = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  error_ = std::move(error);
}

void TaskStateBase::ReportIfUnread() noexcept {
  if (!forgotten_ || observed_ || status_ != TaskStatus::Faulted) return;
  observed_ = true;
  try {
    Debug::LogUnhandled(error_, "Task");
  } catch (...) {
    // Reporting must not take the frame loop down.
  }
}

void TaskStateBase::Finish() {
  if (continuation_) {
    std::exchange(continuation_, {}).resume();
  } else {
    ReportIfUnread();
  }
}

void TaskStateBase::BeginAwait() {
  if (awaited_) throw InvalidOperationException("The task is already awaited; a task may be awaited only once.");
  awaited_ = true;
  observed_ = true;
}

void TaskStateBase::RethrowIfFailed() const {
  if (status_ == TaskStatus::Pending) throw InvalidOperationException("The task has not completed yet.");
  if (error_) std::rethrow_exception(error_);
}

std::coroutine_handle<> TaskStateBase::OnFinalSuspend() noexcept {
  running_ = false;
  if (orphanList_) orphanList_->Remove(this);
  auto next = std::exchange(continuation_, {});
  if (!next) ReportIfUnread();
  if (--refs_ == 0) Destroy();  // nobody holds it: the frame goes now (nothing below touches it)
  return next ? next : std::noop_coroutine();
}

void TaskStateBase::OnOrphaned() noexcept {
  if (auto* list = CurrentOrphanList()) {
    list->Adopt(this);
  } else {
    Destroy();
  }
}

// --- OrphanList ---------------------------------------------------------------------------

OrphanList::~OrphanList() { DestroyAll(); }

void OrphanList::Adopt(TaskStateBase* frame) noexcept {
  if (frame->orphanList_) return;
  frame->orphanList_ = this;
  frame->orphanPrev_ = nullptr;
  frame->orphanNext_ = head_;
  if (head_) head_->orphanPrev_ = frame;
  head_ = frame;
  ++size_;
}

void OrphanList::Remove(TaskStateBase* frame) noexcept {
  if (frame->orphanList_ != this) return;
  if (frame->orphanPrev_) {
    frame->orphanPrev_->orphanNext_ = frame->orphanNext_;
  } else {
    head_ = frame->orphanNext_;
  }
  if (frame->orphanNext_) frame->orphanNext_->orphanPrev_ = frame->orphanPrev_;
  frame->orphanPrev_ = frame->orphanNext_ = nullptr;
  frame->orphanList_ = nullptr;
  --size_;
}

void OrphanList::DestroyAll() noexcept {
  while (head_) {
    auto* frame = head_;
    Remove(frame);
    frame->running_ = false;
    frame->Destroy();  // may orphan the frames it was awaiting; they join the list
  }
}

}  // namespace detail
}  // namespace engine
