#pragma once
// Frame-loop waits of the current engine (see TaskScheduler.h for the timing rules):
// the calling frame never counts, a 0 wait ends next frame, a wait at time scale 0 does not
// advance, a token already cancelled ends the wait cancelled at once and a cancel during it
// ends it at once, inside Cancel(); the awaiter then gets OperationCanceledException.
// Negative durations count as 0. Throws InvalidOperationException when no engine is running.
#include <functional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace engine {

/// Milliseconds of scaled time.
Task<> Delay(int milliseconds, CancellationToken token = {});
/// Seconds of scaled time.
Task<> DelaySeconds(double seconds, CancellationToken token = {});
/// Milliseconds of unscaled time.
Task<> DelayUnscaled(int milliseconds, CancellationToken token = {});
/// Seconds of unscaled time.
Task<> DelayUnscaledSeconds(double seconds, CancellationToken token = {});
/// Ends at the next frame's task stage.
Task<> NextFrame(CancellationToken token = {});
/// Same as NextFrame.
Task<> Yield(CancellationToken token = {});
/// Ends at the task stage of frame F + frames, F being the calling frame (at least F + 1).
Task<> DelayFrames(int frames, CancellationToken token = {});
/// Ends at this frame's end-of-frame stage (the next frame's when called during or after it).
Task<> EndOfFrame(CancellationToken token = {});
/// Ends when pred() holds: tried at once, then once per task stage. A throw fails the task.
Task<> WaitUntil(std::function<bool()> pred, CancellationToken token = {});
/// Ends when pred() no longer holds.
Task<> WaitWhile(std::function<bool()> pred, CancellationToken token = {});
/// As WaitUntil, for at most timeoutSeconds of scaled time: true when pred held, false on the
/// time-out. Within a frame pred is tried before the time-out.
Task<bool> WaitUntil(std::function<bool()> pred, double timeoutSeconds, CancellationToken token = {});
/// As WaitWhile, for at most timeoutSeconds of scaled time: true when pred stopped holding,
/// false on the time-out. Within a frame pred is tried before the time-out.
Task<bool> WaitWhile(std::function<bool()> pred, double timeoutSeconds, CancellationToken token = {});

}  // namespace engine
