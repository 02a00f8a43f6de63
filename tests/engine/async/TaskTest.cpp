/*
 * Runs small coroutines to check the life of a task: eager start, resumption, failure, misuse,
 * loss of its handle, and engine shutdown. A coroutine runs in its caller until it awaits
 * something unfinished, and completing the source resumes it inside that call, so a trace shows
 * the exact order. A failure goes to whoever holds the handle, or to the console if nobody read
 * it. Live-frame counters show when a suspended frame is freed, which the tests check across the
 * end of the engine.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace task_test {

using testing::Trace;

Task<int> Immediate(Trace& trace, int value) {
  trace.Add("inner");
  co_return value;
}

Task<int> AddOne(Trace& trace) {
  trace.Add("outer starts");
  // The inner task has already finished when it is awaited, so this coroutine does not suspend and
  // both of its remaining steps come before "call returned".
  int v = co_await Immediate(trace, 41);
  trace.Add("outer resumes");
  co_return v + 1;
}

TEST(Task, RunsEagerlyAndGoesOnAtOnceOverAFinishedTask) {
  Engine e;
  Trace trace;
  auto t = AddOne(trace);
  trace.Add("call returned");
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(t.Result(), 42);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"outer starts", "inner", "outer resumes", "call returned"}));
}

Task<> AwaitSource(CompletionSource<int> source, Trace& trace) {
  trace.Add("waiting");
  // The source was passed by value, yet the copy shares its state with the caller's, whose
  // TrySetResult(5) resumes this await.
  int v = co_await source.Task();
  trace.Add("got " + std::to_string(v));
}

TEST(CompletionSource, ResumesItsAwaiterInsideTrySetResult) {
  Engine e;
  Trace trace;
  CompletionSource<int> source;
  auto t = AwaitSource(source, trace);
  EXPECT_EQ(t.Status(), TaskStatus::Pending);
  trace.Add("set");
  EXPECT_TRUE(source.TrySetResult(5));
  trace.Add("set returned");
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"waiting", "set", "got 5", "set returned"}));
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  // Already ended: every later attempt is refused and changes nothing.
  EXPECT_FALSE(source.TrySetResult(6));
  EXPECT_FALSE(source.TrySetException(InvalidOperationException("late")));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_EQ(source.Task().Result(), 5);
}

Task<std::string> Relay(CompletionSource<> source) {
  try {
    co_await source.Task();
  } catch (const OperationCanceledException&) {
    co_return "canceled";
  }
  co_return "ok";
}

// Catches nothing, so the awaited task's error or cancellation becomes the outcome of this one.
Task<> Rethrow(CompletionSource<> source) { co_await source.Task(); }

TEST(Task, ErrorsAndCancellationCrossTheAwait) {
  Engine e;
  struct Case {
    const char* name;
    std::exception_ptr error;  // null: cancel
    TaskStatus status;
    std::string text;
  };
  const Case cases[] = {
      {"error", std::make_exception_ptr(FormatException("bad digits")), TaskStatus::Faulted,
       "FormatException: bad digits"},
      {"cancel", nullptr, TaskStatus::Canceled, "OperationCanceledException: The operation was canceled."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionSource<> source;
    auto t = Rethrow(source);
    // A null error picks cancellation. Either call resumes the awaiting task before it returns, so
    // the status can be read on the next line.
    c.error ? source.TrySetException(c.error) : source.TrySetCanceled();
    EXPECT_EQ(t.Status(), c.status);
    EXPECT_EQ(ExceptionToString(t.GetException()), c.text);
  }
  CompletionSource<> canceled;
  auto relay = Relay(canceled);
  canceled.TrySetCanceled();
  EXPECT_EQ(relay.Result(), "canceled");
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
}

// Takes a reference so that two coroutines can await the same task object. The refusal arrives as
// an exception at the await, where it can be caught.
Task<> AwaitTwice(Task<>& shared, Trace& trace) {
  try {
    co_await shared;
  } catch (const InvalidOperationException& ex) {
    trace.Add(ex.what());
  }
}

TEST(Task, MisuseGivesInvalidOperationNotACrash) {
  Engine e;
  Trace trace;
  CompletionSource<> source;
  Task<> shared = source.Task();
  auto first = AwaitTwice(shared, trace);
  // The first coroutine is suspended on the task. The second is refused at once, and the first
  // still completes when the source is set below.
  auto second = AwaitTwice(shared, trace);
  ASSERT_EQ(trace.Texts(), (std::vector<std::string>{"The task is already awaited; a task may be awaited only once."}));
  source.TrySetResult();
  EXPECT_TRUE(first.IsCompletedSuccessfully());

  Task<> empty;
  auto third = AwaitTwice(empty, trace);
  EXPECT_EQ(trace.Entries().back().text, "Awaiting an empty task (default-constructed or moved from).");
  // An empty task has no state to report, so even asking whether it is complete throws instead of
  // answering false.
  EXPECT_THROW((void)empty.IsCompleted(), InvalidOperationException);

  CompletionSource<int> pending;
  // Reading the result of a pending task throws; it does not block until a value arrives.
  EXPECT_THROW((void)pending.Task().Result(), InvalidOperationException);
  CompletionSource<int> moved = std::move(pending);
  EXPECT_THROW((void)pending.Task(), ObjectDisposedException);
  EXPECT_TRUE(moved.TrySetResult(1));
}

Task<> FailAfter(CompletionSource<> gate, std::exception_ptr error) {
  co_await gate.Task();
  std::rethrow_exception(error);
}

// The co_return is never reached but makes this function a coroutine. Without it the exception
// would leave the call itself instead of being stored in the task.
Task<> FailAtOnce() {
  throw InvalidOperationException("at once");
  co_return;
}

TEST(Task, ForgottenFailureIsReportedOnceAndCancellationNever) {
  Engine e;
  CompletionSource<> failGate, cancelGate;
  FailAfter(failGate, std::make_exception_ptr(InvalidOperationException("later"))).Forget();
  FailAfter(cancelGate, std::make_exception_ptr(OperationCanceledException())).Forget();
  FailAtOnce().Forget();
  auto& scheduler = e.Get<TaskScheduler>();
  // Only the two tasks waiting at gates count as detached; FailAtOnce had already ended when it
  // was forgotten.
  EXPECT_EQ(scheduler.DetachedTasks(), 2u);
  failGate.TrySetResult();
  cancelGate.TrySetResult();
  EXPECT_EQ(scheduler.DetachedTasks(), 0u);
  // "at once" comes first because it was reported before either gate opened. The
  // OperationCanceledException leaves no entry.
  EXPECT_EQ(e.Console().UnhandledErrors(),
            (std::vector<std::string>{"InvalidOperationException: at once", "InvalidOperationException: later"}));
}

struct Alive {
  explicit Alive(int& count) : count(count) { ++count; }
  ~Alive() { --count; }
  int& count;
};

Task<> HoldWhileWaiting(CompletionSource<> gate, int& alive, Trace& trace) {
  Alive guard(alive);
  co_await gate.Task();
  trace.Add("ran on");
  throw FormatException("nobody reads this");
}

TEST(Task, DroppingTheLastHandleLetsTheCoroutineRunOnAndFreeItself) {
  Engine e;
  int alive = 0;
  Trace trace;
  CompletionSource<> gate;
  { auto t = HoldWhileWaiting(gate, alive, trace); }
  // The handle went out of scope while the coroutine was suspended. The frame lives on and is now
  // counted as a detached task.
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 1u);
  gate.TrySetResult();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"ran on"}));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 0u);
  // Its failure was never read by a handle, so it is reported like a forgotten task's.
  EXPECT_EQ(e.Console().UnhandledErrors(), (std::vector<std::string>{"FormatException: nobody reads this"}));

  // A finished task whose error was read is not reported when dropped.
  { auto t = FailAtOnce(); EXPECT_NE(t.GetException(), nullptr); }
  // The count still stands at the one earlier failure, so the error that was read has added
  // nothing.
  EXPECT_EQ(e.Console().UnhandledErrors().size(), 1u);
}

Task<> WaitForever(CompletionSource<> gate, int& alive, bool& resumed) {
  Alive guard(alive);
  co_await gate.Task();
  resumed = true;
}

// While it waits, this frame also holds the inner task, so one chain adds two to the count.
// Freeing the outer frame has to free the inner one too.
Task<> Chain(CompletionSource<> gate, int& alive, bool& resumed) {
  Alive guard(alive);
  co_await WaitForever(gate, alive, resumed);
  resumed = true;
}

Task<> DelayForever(int& alive, bool& resumed) {
  Alive guard(alive);
  co_await Delay(1000000);
  resumed = true;
}

TEST(TaskScheduler, ShutdownFreesDetachedFramesWithoutResumingThem) {
  int alive = 0;
  bool resumed = false;
  CompletionSource<> chainGate, heldGate;  // both outlive the engine
  Task<> heldPastEngine;
  {
    Engine e;
    Chain(chainGate, alive, resumed).Forget();
    DelayForever(alive, resumed).Forget();
    heldPastEngine = WaitForever(heldGate, alive, resumed);
    e.RunFrames(3);
    // Four frames are alive: Chain, the WaitForever inside it, DelayForever and the one held by a
    // handle. Just one wait is pending, as only the delay is registered with the scheduler; the
    // others wait on gates.
    EXPECT_EQ(alive, 4);
    EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 1u);
  }
  EXPECT_EQ(alive, 1);  // only the frame a live handle still holds
  chainGate.TrySetResult();  // its freed awaiter is no longer registered with it
  EXPECT_FALSE(resumed);
  // Emptying the handle releases the last owner of the suspended frame. The gate set afterwards
  // must then find nothing to resume.
  heldPastEngine = {};  // no engine left to resume it: freed at once
  EXPECT_EQ(alive, 0);
  heldGate.TrySetResult();
  EXPECT_FALSE(resumed);
}


// Keeps a task until its own Shutdown and drops it there, so a coroutine frame loses its last
// handle in the middle of the engine's shutdown.
struct Holder : Facility {
  explicit Holder(Engine&) {}
  void Shutdown() override { held = {}; }
  Task<> held;
};

// Records its own destruction through a pointer that the test must set before the engine ends, as
// the destructor writes through it unchecked.
struct Marker : Facility {
  explicit Marker(Engine&) {}
  ~Marker() override { *gone = true; }
  bool* gone = nullptr;
};

// Copies the marker's flag at the moment it is destroyed. As a local of a coroutine it tells
// whether the marker was already gone when the frame was freed.
struct NoteOnDestroy {
  ~NoteOnDestroy() { *sawMarkerGone = *markerGone; }
  bool* markerGone;
  bool* sawMarkerGone;
};

Task<> HeldByAFacility(CompletionSource<> gate, bool& markerGone, bool& sawMarkerGone) {
  NoteOnDestroy note{&markerGone, &sawMarkerGone};
  co_await gate.Task();
}

TEST(TaskScheduler, AFrameReleasedByAnOlderFacilitysShutdownIsFreedBeforeAnyFacilityIsDestroyed) {
  bool markerGone = false;
  // Starts as true, the opposite of what is expected, so the test passes only if the frame really
  // was destroyed and wrote false.
  bool sawMarkerGone = true;
  CompletionSource<> gate;
  {
    Engine e;
    auto& holder = e.Get<Holder>();       // older than the scheduler: shut down after it
    e.Get<TaskScheduler>();
    e.Get<Marker>().gone = &markerGone;  // newer: destroyed before the scheduler
    // The frame is suspended at a gate that never opens, so it can end only by being released
    // during shutdown.
    holder.held = HeldByAFacility(gate, markerGone, sawMarkerGone);
  }
  EXPECT_TRUE(markerGone);
  EXPECT_FALSE(sawMarkerGone);
}

}  // namespace task_test
}  // namespace engine
