#pragma once
// Component routines: C++20 coroutines owned by a Behaviour and resumed in the Routines
// stage of the frame. Write one as a member returning engine::Routine and start it with
// StartRoutine(...), which runs it at once up to its first wait:
//
//   engine::Routine Panel::Show() {
//     co_await engine::routine::NextFrame();
//     co_await engine::routine::Seconds(0.2f);
//     std::function<bool()> ready = [this] { return ready_; };  // named: see the co_await rule
//     co_await engine::routine::Until(std::move(ready));
//     co_await Fade();  // a nested routine: waits until it ends
//   }
//
// A routine stops when stopped by handle, by StopAllRoutines, or when its object is
// deactivated or destroyed; its frame (locals included) is destroyed then. Timing follows
// the task waits: the frame of the call does not count; each later Routines stage adds that
// frame's delta; a wait ends when elapsed >= duration (so 0 s ends next frame and time
// scale 0 never ends a scaled wait). Parameters by value; don't write lambdas as routines.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

namespace detail {

struct RoutineState;

enum class RoutineWaitKind { NextFrame, Scaled, Unscaled, Until, While, EndOfFrame };

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::NextFrame;
  std::int64_t durationUs = 0;
  std::function<bool()> predicate;
};

struct RoutinePromiseBase {
  RoutineState* state = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
};

/// Registers the leaf frame's wait with its routine; false when the routine was stopped.
void SuspendRoutine(RoutinePromiseBase& promise, std::coroutine_handle<> leaf, RoutineWait wait);
bool RoutineStopped(const RoutinePromiseBase& promise);

}  // namespace detail

/// The coroutine type of a routine. Created suspended; runs when started or awaited.
class Routine {
 public:
  struct promise_type : detail::RoutinePromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }
  bool Valid() const { return static_cast<bool>(h_); }

  /// Awaiting a routine runs it inside the awaiting one, which goes on when it ends.
  /// Its failure rethrows at the co_await.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      if (detail::RoutineStopped(parent.promise())) return std::noop_coroutine();
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  /// Awaited as a temporary (`co_await Other();`): the temporary owns the child frame.
  NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{h_}; }

 private:
  friend class Behaviour;
  friend struct detail::RoutineState;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() { return std::exchange(h_, {}); }
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Handle of a started routine. Empty when the start failed.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// True when a routine was started (even if it has ended since).
  explicit operator bool() const { return started_; }
  /// True until it ends or is stopped.
  bool IsRunning() const;
  bool operator==(const RoutineHandle& other) const { return !state_.owner_before(other.state_) && !other.state_.owner_before(state_); }

 private:
  friend class Behaviour;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)), started_(true) {}
  std::weak_ptr<detail::RoutineState> state_;
  bool started_ = false;
};

/// Waits for use inside routines only.
namespace routine {

struct WaitBase {
  detail::RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    detail::SuspendRoutine(h.promise(), h, std::move(wait));
    return true;
  }
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's Routines stage.
struct NextFrame : WaitBase {
  NextFrame() { wait.kind = detail::RoutineWaitKind::NextFrame; }
};
/// Seconds of scaled time.
struct Seconds : WaitBase {
  explicit Seconds(float seconds);
};
/// Seconds of unscaled time.
struct SecondsRealtime : WaitBase {
  explicit SecondsRealtime(float seconds);
};
/// Until pred holds: tried at once (no suspension when it holds), then once per Routines stage.
struct Until : WaitBase {
  explicit Until(std::function<bool()> pred) {
    wait.kind = detail::RoutineWaitKind::Until;
    wait.predicate = std::move(pred);
  }
  bool await_ready() const { return wait.predicate && wait.predicate(); }
};
/// While pred holds: tried at once, then once per Routines stage.
struct While : WaitBase {
  explicit While(std::function<bool()> pred) {
    wait.kind = detail::RoutineWaitKind::While;
    wait.predicate = std::move(pred);
  }
  bool await_ready() const { return !wait.predicate || !wait.predicate(); }
};
/// Resumes in the EndOfFrame stage of this frame (of the next one when called in it or between frames).
struct EndOfFrame : WaitBase {
  EndOfFrame() { wait.kind = detail::RoutineWaitKind::EndOfFrame; }
};

}  // namespace routine
}  // namespace engine
