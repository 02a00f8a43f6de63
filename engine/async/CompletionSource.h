#pragma once
// A task completed by hand. Copies share one task (like a reference), so a callback may keep a
// copy; the awaiter is resumed inside the TrySet... call that ends the task. When every copy is
// gone while the task is pending and still held, an error is logged: the task never ends (its
// awaiter is freed at shutdown).
#include <exception>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/errors.h"

namespace engine {

template <class T>
class CompletionSource {
 public:
  CompletionSource() : state_(new detail::SourceState<T>) { state_->AddSource(); }
  CompletionSource(const CompletionSource& other) noexcept : state_(other.state_) {
    if (state_) state_->AddSource();
  }
  CompletionSource(CompletionSource&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  CompletionSource& operator=(CompletionSource other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~CompletionSource() {
    if (state_) state_->ReleaseSource();
  }

  /// A handle to the task; may be taken more than once (the task still has one awaiter).
  engine::Task<T> Task() const { return detail::TaskAccess::Make<T>(Checked()); }

  /// Ends the task with a result; false when it had already ended.
  template <class U = T>
    requires(!std::is_void_v<T>)
  bool TrySetResult(U&& value) {
    return Complete([&](detail::SourceState<T>& s) { s.SetValue(std::forward<U>(value)); });
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    return Complete([](detail::SourceState<T>& s) { s.SetValue(); });
  }
  /// Ends the task with an error (a cancellation error cancels it); false when already ended.
  bool TrySetException(std::exception_ptr error) {
    if (!error) throw ArgumentNullException("error");
    return Complete([&](detail::SourceState<T>& s) { s.SetError(std::move(error)); });
  }
  template <class E>
    requires std::derived_from<std::decay_t<E>, std::exception>
  bool TrySetException(E&& error) {
    return TrySetException(std::make_exception_ptr(std::forward<E>(error)));
  }
  /// Cancels the task (its awaiter gets OperationCanceledException); false when already ended.
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

  bool IsCompleted() const { return Checked()->Done(); }

 private:
  detail::SourceState<T>* Checked() const {
    if (!state_) [[unlikely]] detail::ThrowSourceMovedFrom();
    return state_;
  }
  template <class Set>
  bool Complete(Set&& set) {
    auto* s = Checked();
    if (s->Done()) return false;
    set(*s);
    // The resumed awaiter may destroy this source and free the state: Finish touches neither
    // after the resume, and neither does this.
    s->Finish();
    return true;
  }

  detail::SourceState<T>* state_;
};

}  // namespace engine
