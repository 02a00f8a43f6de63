/*
 * Records what a routine is waiting for and passes control between nested coroutine frames. A wait
 * object's co_await reaches SuspendRoutine, which stores the wait and the innermost frame in the
 * shared RoutineState. When a frame ends, the final awaiter continues the frame that awaited it,
 * or marks the whole routine finished if there is none.
 */
#include "engine/scene/Routine.h"

#include <cmath>

#include "engine/scene/detail/World.h"

namespace engine {
namespace {
// Negative and NaN inputs both become 0, as neither is > 0; 0.2f gives 200000.
std::int64_t ToUs(float seconds) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds > 0 ? seconds : 0.0f) * 1e6));
}
}  // namespace

namespace detail {

void SuspendRoutine(RoutinePromiseBase& promise, std::coroutine_handle<> leaf, RoutineWait wait) {
  RoutineState* state = promise.state;
  if (!state || state->stopped) return;
  Engine& engine = World::Current().engine_;
  const auto frame = engine.GetClock().frameCount;
  state->leaf = leaf;
  state->wait = std::move(wait);
  state->waiting = true;
  state->startFrame = frame;
  state->elapsedUs = 0;
  if (state->wait.kind == RoutineWaitKind::EndOfFrame) {
    // With frameCount 10, a wait begun before the EndOfFrame stage targets frame 10; one begun in
    // that stage or between frames targets 11.
    const bool beforeEnd = engine.InFrame() && engine.CurrentStage() < FrameStage::EndOfFrame;
    state->endOfFrame = beforeEnd ? frame : frame + 1;
  }
}

bool RoutineStopped(const RoutinePromiseBase& promise) { return !promise.state || promise.state->stopped; }

}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // A stopped routine goes no further up its chain of awaiting routines.
    if (p.state && p.state->stopped) return std::noop_coroutine();
    // Returning the handle resumes the parent by symmetric transfer, so long chains don't grow the
    // stack.
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && state->root && !state->stopped;
}

namespace routine {
Seconds::Seconds(float seconds) {
  wait.kind = detail::RoutineWaitKind::Scaled;
  wait.durationUs = ToUs(seconds);
}
SecondsRealtime::SecondsRealtime(float seconds) {
  wait.kind = detail::RoutineWaitKind::Unscaled;
  wait.durationUs = ToUs(seconds);
}
}  // namespace routine

}  // namespace engine
