#include "engine/async/Waits.h"

#include <cmath>
#include <limits>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"

namespace engine {
namespace {

TaskScheduler& Scheduler() {
  if (auto* s = TaskScheduler::ForCurrentEngine()) return *s;
  // Either no engine at all, or one whose scheduler is already gone in shutdown.
  Engine::Current();
  throw InvalidOperationException("The engine is shutting down; no wait can start.");
}

std::int64_t SecondsToUs(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN
  if (seconds >= 9.0e12) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace

Task<> Delay(int milliseconds, CancellationToken token) {
  return Scheduler().Delay(static_cast<std::int64_t>(milliseconds) * 1000, false, std::move(token));
}

Task<> DelaySeconds(double seconds, CancellationToken token) {
  return Scheduler().Delay(SecondsToUs(seconds), false, std::move(token));
}

Task<> DelayUnscaled(int milliseconds, CancellationToken token) {
  return Scheduler().Delay(static_cast<std::int64_t>(milliseconds) * 1000, true, std::move(token));
}

Task<> DelayUnscaledSeconds(double seconds, CancellationToken token) {
  return Scheduler().Delay(SecondsToUs(seconds), true, std::move(token));
}

Task<> NextFrame(CancellationToken token) { return Scheduler().Frames(1, std::move(token)); }

Task<> Yield(CancellationToken token) { return Scheduler().Frames(1, std::move(token)); }

Task<> DelayFrames(int frames, CancellationToken token) { return Scheduler().Frames(frames, std::move(token)); }

Task<> EndOfFrame(CancellationToken token) { return Scheduler().EndOfFrame(std::move(token)); }

Task<> WaitUntil(std::function<bool()> pred, CancellationToken token) {
  return Scheduler().Until(std::move(pred), std::move(token));
}

Task<> WaitWhile(std::function<bool()> pred, CancellationToken token) {
  if (!pred) return Task<>::FromException(ArgumentNullException("predicate"));
  return Scheduler().Until([pred = std::move(pred)] { return !pred(); }, std::move(token));
}

Task<bool> WaitUntil(std::function<bool()> pred, double timeoutSeconds, CancellationToken token) {
  return Scheduler().Until(std::move(pred), SecondsToUs(timeoutSeconds), std::move(token));
}

Task<bool> WaitWhile(std::function<bool()> pred, double timeoutSeconds, CancellationToken token) {
  if (!pred) return Task<bool>::FromException(ArgumentNullException("predicate"));
  return Scheduler().Until([pred = std::move(pred)] { return !pred(); }, SecondsToUs(timeoutSeconds),
                           std::move(token));
}

}  // namespace engine
