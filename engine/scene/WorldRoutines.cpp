/*
 * Resumes suspended routines, fires delayed calls and tears both down. RunRoutines serves every
 * wait kind except end of frame, which RunEndOfFrame takes, and both hand a due routine to
 * ResumeRoutine. A routine that finishes or is stopped goes through EndRoutine, which empties its
 * root; the entry itself stays in routines_ until CompactRoutines runs after the walk, so indices
 * hold while callbacks run.
 */
#include "engine/scene/detail/World.h"

#include <algorithm>

#include "engine/scene/detail/ObjectTable.h"

namespace engine {

using detail::RoutineState;

// --- routines and delayed calls ---------------------------------------------------------------
void World::ResumeRoutine(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> handle) {
  auto keep = state;
  keep->waiting = false;
  keep->running = true;
  ++depth_;
  handle.resume();
  --depth_;
  keep->running = false;
  // A stop requested from inside the routine only set the flag; now that the coroutine is
  // suspended, its frame may be destroyed.
  if (keep->finished || keep->stopped) EndRoutine(*keep);
}

void World::EndRoutine(RoutineState& state) {
  if (!state.root) return;
  // The promise lives in the coroutine frame, so the error is copied out before destroy. A stopped
  // routine's error is dropped.
  std::exception_ptr error = state.finished && !state.stopped ? state.root.promise().error : nullptr;
  if (state.owner) {
    --state.owner->routineCount_;
    state.owner = nullptr;
  }
  // Emptied before destroy: destructors of the routine's locals may call back in here, and a null
  // root makes that second call return at once.
  auto root = std::exchange(state.root, {});
  state.leaf = {};
  state.waiting = false;
  state.stopped = true;
  ++depth_;
  root.destroy();
  --depth_;
  if (error) engine_.ReportUnhandled(error, "routine");
}

// The owner's count drops at once, even if the frame has to wait; clearing owner keeps EndRoutine
// from subtracting again.
void World::StopRoutine(RoutineState& state) {
  if (!state.root || state.stopped) return;
  state.stopped = true;
  state.waiting = false;
  if (state.owner) {
    --state.owner->routineCount_;
    state.owner = nullptr;
  }
  // From inside itself: it ends when it next suspends, in ResumeRoutine.
  if (!state.running) EndRoutine(state);
}

void World::StopRoutinesOf(Component& owner) {
  for (std::size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    auto state = routines_[i];
    if (state->owner == &owner) StopRoutine(*state);
  }
}

void World::CancelInvokesOf(Component& owner) {
  for (auto& call : invokes_) {
    if (call.owner == &owner && !call.done) {
      // Marked, not erased, because RunRoutines may be walking invokes_ by index.
      call.done = true;
      call.fn = nullptr;
    }
  }
  owner.invokeCount_ = 0;
}

void World::RunRoutines() {
  const auto& clock = engine_.GetClock();
  // Routines started during the pass lie beyond n and wait for the next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto state = routines_[i];
    if (!state->root || !state->waiting || state->running || state->stopped) continue;
    const auto kind = state->wait.kind;
    if (kind == detail::RoutineWaitKind::EndOfFrame || clock.frameCount <= state->startFrame) continue;
    bool resume = false;
    switch (kind) {
      case detail::RoutineWaitKind::NextFrame:
        resume = true;
        break;
      case detail::RoutineWaitKind::Scaled:
        // With a 50000 us wait and 16000 us frames, the sum reads 16000, 32000, 48000, 64000, so
        // the fourth pass resumes it.
        state->elapsedUs += clock.deltaUs;
        resume = state->elapsedUs >= state->wait.durationUs;
        break;
      case detail::RoutineWaitKind::Unscaled:
        state->elapsedUs += clock.unscaledDeltaUs;
        resume = state->elapsedUs >= state->wait.durationUs;
        break;
      case detail::RoutineWaitKind::Until:
      case detail::RoutineWaitKind::While: {
        ++depth_;
        try {
          const bool holds = state->wait.predicate();
          resume = kind == detail::RoutineWaitKind::Until ? holds : !holds;
        } catch (...) {
          engine_.ReportUnhandled(std::current_exception(), "routine wait");
          StopRoutine(*state);
        }
        --depth_;
        break;
      }
      case detail::RoutineWaitKind::EndOfFrame:
        break;
    }
    // Checked again because the predicate may have stopped its own routine.
    if (resume && state->root && !state->stopped && state->waiting) ResumeRoutine(state, state->leaf);
  }
  const std::size_t m = invokes_.size();
  for (std::size_t i = 0; i < m; ++i) {
    if (invokes_[i].done || clock.frameCount <= invokes_[i].startFrame) continue;
    invokes_[i].elapsedUs += clock.deltaUs;
    if (invokes_[i].elapsedUs < invokes_[i].durationUs) continue;
    // Settled before the call: fn may add calls, which can reallocate invokes_, or cancel its
    // owner's, which resets the count.
    invokes_[i].done = true;
    auto fn = std::move(invokes_[i].fn);
    Behaviour* owner = invokes_[i].owner;
    --owner->invokeCount_;
    Call(*owner, "delayed call", fn);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const DelayedCall& c) { return c.done; }),
                 invokes_.end());
  CompactRoutines();
  FlushGraveyard();
}

void World::RunEndOfFrame() {
  const auto frame = engine_.GetClock().frameCount;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto state = routines_[i];
    if (!state->root || !state->waiting || state->running || state->stopped) continue;
    // A wait with endOfFrame 12 is passed over in frame 11 and resumed in frame 12.
    if (state->wait.kind != detail::RoutineWaitKind::EndOfFrame || state->endOfFrame > frame) continue;
    ResumeRoutine(state, state->leaf);
  }
  CompactRoutines();
  FlushGraveyard();
}

void World::CompactRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->root; }),
                  routines_.end());
}

}  // namespace engine
