/*
 * Free wait functions that forward to the running engine's TaskScheduler, which registers, resumes
 * and cancels the waits. Durations are turned into whole microseconds here, while clamping of
 * negative values to zero is partly left to the scheduler. Next-frame waits whose token cannot
 * cancel take a shorter path without token handling. The wait-while forms are wait-until with the
 * predicate negated.
 */
#include "engine/async/Waits.h"

#include <cmath>
#include <limits>

#include "engine/async/TaskScheduler.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

TaskScheduler& Scheduler() { return TaskScheduler::Current(); }

std::int64_t SecondsToUs(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN
  // The product must fit in 64 bits: 9.0e12 s gives 9.0e18 us, just under the limit of about
  // 9.22e18. Longer waits, infinity included, saturate.
  if (seconds >= 9.0e12) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace

Task<> Delay(int milliseconds, CancellationToken token) {
  // Widened before multiplying: 3,000,000 ms is 3,000,000,000 us, too large for a 32-bit int.
  return Scheduler().Delay(static_cast<std::int64_t>(milliseconds) * 1000, false, token);
}

Task<> DelaySeconds(double seconds, CancellationToken token) {
  return Scheduler().Delay(SecondsToUs(seconds), false, token);
}

Task<> DelayUnscaled(int milliseconds, CancellationToken token) {
  return Scheduler().Delay(static_cast<std::int64_t>(milliseconds) * 1000, true, token);
}

Task<> DelayUnscaledSeconds(double seconds, CancellationToken token) {
  return Scheduler().Delay(SecondsToUs(seconds), true, token);
}

// The common next-frame wait has no token to look at or register with.
Task<> NextFrame(CancellationToken token) {
  return token.CanBeCanceled() ? Scheduler().Frames(1, token) : TaskScheduler::CurrentNextFrame();
}

Task<> Yield(CancellationToken token) {
  return token.CanBeCanceled() ? Scheduler().Frames(1, token) : TaskScheduler::CurrentNextFrame();
}

Task<> DelayFrames(int frames, CancellationToken token) {
  if (frames <= 1 && !token.CanBeCanceled()) return TaskScheduler::CurrentNextFrame();
  return Scheduler().Frames(frames, token);
}

Task<> EndOfFrame(CancellationToken token) { return Scheduler().EndOfFrame(token); }

Task<> WaitUntil(std::function<bool()> pred, CancellationToken token) {
  return Scheduler().Until(std::move(pred), token);
}

Task<> WaitWhile(std::function<bool()> pred, CancellationToken token) {
  // Checked before wrapping, since the lambda is never an empty function and would pass the
  // scheduler's own null check, then throw when called.
  if (!pred) return Task<>::FromException(ArgumentNullException("predicate"));
  return Scheduler().Until([pred = std::move(pred)] { return !pred(); }, token);
}

Task<bool> WaitUntil(std::function<bool()> pred, double timeoutSeconds, CancellationToken token) {
  // A zero, negative or NaN time-out still gives pred two tries: now, and at the next frame's task
  // stage.
  return Scheduler().Until(std::move(pred), SecondsToUs(timeoutSeconds), token);
}

Task<bool> WaitWhile(std::function<bool()> pred, double timeoutSeconds, CancellationToken token) {
  if (!pred) return Task<bool>::FromException(ArgumentNullException("predicate"));
  return Scheduler().Until([pred = std::move(pred)] { return !pred(); }, SecondsToUs(timeoutSeconds),
                           token);
}

}  // namespace engine
