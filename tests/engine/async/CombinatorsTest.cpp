/*
 * Combines tasks and checks when the combined task ends, with which outcome, and what becomes of
 * the work that did not decide it. Workers wait on gates that the tests open by hand, so
 * completion order is chosen by the test, and resumed code runs inside the call that opens the
 * gate. The shared trace records that order. Work left behind runs to its end, and its late
 * failure must not show up as an unhandled error.
 */
#include "engine/async/Combinators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace {

using testing::Trace;

/// Waits for its gate, notes that it ran on, then ends with `error` (null: success).
Task<> Worker(CompletionSource<> gate, std::string name, std::exception_ptr error, Trace& trace) {
  // The gate is a copy that shares its state with the caller's source, so completing the caller's
  // source resumes this coroutine.
  co_await gate.Task();
  trace.Add(name + " ends");
  if (error) std::rethrow_exception(error);
}

// Turns the outcome of a task into a trace entry at the moment its awaiter resumes, which places
// that moment among the workers' own entries.
Task<> AwaitAndNote(Task<> task, Trace& trace) {
  try {
    co_await std::move(task);
    trace.Add("combined ok");
  } catch (const Exception& ex) {
    trace.Add("combined " + ex.ToString());
  }
}

TEST(WhenAll, FailsWithTheFirstFailureInCompletionOrderWhileTheOthersRunOn) {
  Engine e;
  Trace trace;
  CompletionSource<> a, b, c;
  auto all = AwaitAndNote(WhenAll(Worker(a, "a", nullptr, trace),
                                  Worker(b, "b", std::make_exception_ptr(FormatException("b broke")), trace),
                                  Worker(c, "c", std::make_exception_ptr(IOException("c broke")), trace)),
                          trace);
  // Opening b's gate runs the worker, the combined task and its awaiter before the call returns,
  // so "b set" comes after both of their entries. The combined task does not wait for a and c.
  b.TrySetResult();
  trace.Add("b set");
  c.TrySetResult();
  a.TrySetResult();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"b ends", "combined FormatException: b broke", "b set", "c ends", "a ends"}));
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());  // c's later error was consumed
  EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 0u);
}

TEST(WhenAll, EndsWhenTheLastEndsAndKeepsResultsInTaskOrder) {
  Engine e;
  CompletionSource<int> first, second;
  std::vector<Task<int>> tasks;
  tasks.push_back(first.Task());
  tasks.push_back(second.Task());
  tasks.push_back(Task<int>::FromResult(3));
  auto all = WhenAll(std::move(tasks));
  // The second task ends before the first, yet the results come back as 1, 2, 3: position in the
  // list counts, not order of completion.
  second.TrySetResult(2);
  EXPECT_FALSE(all.IsCompleted());
  first.TrySetResult(1);
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
  // With no tasks there is nothing to wait for, so the combined task is complete from the start.
  EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST(WhenAny, EndsWithTheFirstAndLetsTheOthersRunOn) {
  Engine e;
  Trace trace;
  CompletionSource<> a, b;
  auto any = WhenAny(Worker(a, "a", nullptr, trace), Worker(b, "b", std::make_exception_ptr(IOException("late")), trace),
                     Delay(100000));
  // The delay never ends here, as no frame is stepped. It shows that a task still pending does not
  // hold back the result.
  b.TrySetResult();  // b ends first, failing: WhenAny ends like it
  a.TrySetResult();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"b ends", "a ends"}));
  EXPECT_TRUE(any.IsFaulted());
  EXPECT_EQ(ExceptionToString(any.GetException()), "IOException: late");

  CompletionSource<std::string> slow, fast;
  std::vector<Task<std::string>> named;
  named.push_back(slow.Task());
  named.push_back(fast.Task());
  auto first = WhenAny(std::move(named));
  fast.TrySetResult("fast");
  slow.TrySetResult("slow");
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  // The result pairs the winner's index in the list with its value; "fast" was added second, so
  // its index is 1.
  EXPECT_EQ(first.Result(), (std::pair<int, std::string>{1, "fast"}));
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
}

Task<int> Slow(int ms, int value, Trace& trace) {
  co_await Delay(ms);
  trace.Add("inner ends");
  co_return value;
}

TEST(Timeout, ThrowsTimeoutOnTheDeadlineFrameAndTheInnerWorkGoesOn) {
  struct Case {
    const char* name;
    int innerMs;
    double timeout;
    int endFrame;
    std::string outcome;
  };
  // 100 ms is 6 frames of 16667 µs, 50 ms is 3.
  const Case cases[] = {
      {"inner first", 50, 0.1, 3, "7"},
      {"time-out first", 100, 0.05, 3, "TimeoutException: The operation has timed out."},
  };
  // Three frames make 50001 µs, just past 50 ms, while two make only 33334 µs. Both cases
  // therefore end in frame 3, one by the inner delay and the other by the deadline.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Trace trace;
    auto t = Timeout(Slow(c.innerMs, 7, trace), c.timeout);
    while (!t.IsCompleted()) e.Step();
    EXPECT_EQ(e.GetClock().frameCount, c.endFrame);
    EXPECT_EQ(t.IsFaulted() ? ExceptionToString(t.GetException()) : std::to_string(t.Result()), c.outcome);
    // Carries the 100 ms delay past its end in frame 6, so that "inner ends" appears even after
    // the time-out. The first case's 100 ms deadline passes in these frames as well.
    e.RunFrames(10);
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"inner ends"}));
    EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 0u);  // the timer of an early end is freed too
    EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 0u);
  }
}

TEST(AttachCancellation, EndsCanceledInsideCancelWhileTheInnerWorkGoesOn) {
  Engine e;
  Trace trace;
  CancellationTokenSource cts;
  CompletionSource<> gate;
  auto wrapped = AwaitAndNote(
      AttachCancellation(Worker(gate, "inner", std::make_exception_ptr(IOException("after cancel")), trace), cts.Token()),
      trace);
  trace.Add("cancel");
  // The wrapper ends and its awaiter runs inside Cancel, before "cancel returned" is noted. The
  // inner worker is still waiting at its gate and fails only once that opens.
  cts.Cancel();
  trace.Add("cancel returned");
  gate.TrySetResult();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"cancel", "combined OperationCanceledException: The operation was canceled.",
                          "cancel returned", "inner ends"}));
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());  // the inner failure was consumed

  // Already cancelled: the wrapper ends at once, the inner work still runs.
  CompletionSource<> gate2;
  auto atOnce = AttachCancellation(Worker(gate2, "second", nullptr, trace), cts.Token());
  EXPECT_TRUE(atOnce.IsCanceled());
  gate2.TrySetResult();
  EXPECT_EQ(trace.Entries().back().text, "second ends");

  // Never cancelled: the inner outcome passes through.
  CancellationTokenSource idle;
  CompletionSource<int> value;
  // Nothing cancels this token, so the wrapper has to end with the value task's own result.
  auto passed = AttachCancellation(value.Task(), idle.Token());
  value.TrySetResult(9);
  EXPECT_EQ(passed.Result(), 9);
}

}  // namespace
}  // namespace engine
