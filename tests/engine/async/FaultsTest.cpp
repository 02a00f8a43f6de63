// Failures and misuse inside tasks: each is reported once as an unhandled error and the
// frame (and the rest of its stage) goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace faults_test {

using testing::Trace;

TEST(TaskStage, AFailingWaitOrContinuationIsReportedAndTheStageAndFrameGoOn) {
  struct Case {
    const char* name;
    // A function rather than a task: tasks start running as soon as they are called, so each has
    // to be created after the Engine of its own case.
    std::function<Task<>()> failing;  // fails in frame 1's task stage
    std::string error;
  };
  const Case cases[] = {
      {"continuation throws",
       []() -> Task<> {
         co_await NextFrame();
         throw FormatException("bad save");
       },
       "FormatException: bad save"},
      {"predicate throws at its first poll",
       []() -> Task<> {
         // Returns false in frame 0, so a poll made there passes, and the throw falls into frame
         // 1's task stage. The predicate with a time-out below works the same way.
         std::function<bool()> poll = [] {
           if (Time::frameCount() >= 1) throw InvalidOperationException("poll broke");
           return false;
         };
         co_await WaitUntil(std::move(poll));
       },
       "InvalidOperationException: poll broke"},
      {"predicate with a time-out throws",
       []() -> Task<> {
         std::function<bool()> poll = [] {
           if (Time::frameCount() >= 1) throw InvalidOperationException("timed poll broke");
           return false;
         };
         (void)co_await WaitUntil(std::move(poll), 1.0);
       },
       "InvalidOperationException: timed poll broke"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Trace trace;
    // Forget gives up the handle, so nobody is left to read the failure and it has to reach the
    // console.
    c.failing().Forget();
    // Registered after the failing one: the same stage must still reach it.
    [](Trace& trace) -> Task<> {
      // The trace comes in as a parameter because a coroutine keeps its parameters in its frame. A
      // capture would belong to the lambda object, which is gone before the wait ends.
      co_await NextFrame();
      trace.Add(std::string("later@") + ToString(Engine::Current().CurrentStage()));
    }(trace)
                            .Forget();
    // The Update handler shows that the rest of the frame ran after the failure in the task stage;
    // "update" has to follow "later@Tasks".
    e.AddStageHandler(FrameStage::Update, [&] { trace.Add("update"); });
    e.Step();
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"later@Tasks", "update"}));
    EXPECT_EQ(e.Console().UnhandledErrors(), (std::vector<std::string>{c.error}));
    // The failed task and its wait must both be released, or they would pile up in the scheduler.
    EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 0u);
    EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 0u);
  }
}

// Cancel resumes the waiting coroutines itself, so an exception thrown by one of them could
// otherwise reach the caller of Cancel or keep the next one from waking.
TEST(CancellationTokenSource, AnAwaiterFailingInsideCancelIsReportedAndTheOthersStillEnd) {
  Engine e;
  Trace trace;
  CancellationTokenSource cts;
  [](CancellationToken token) -> Task<> {
    try {
      co_await Delay(1000, token);
    } catch (const OperationCanceledException&) {
      // Leaves the catch block with a new error, so the task ends as failed, not as canceled. A
      // forgotten task that merely ends canceled is not reported.
      throw IOException("cleanup failed");
    }
  }(cts.Token())
                                      .Forget();
  auto second = [](CancellationToken token, Trace& trace) -> Task<> {
    try {
      co_await DelayFrames(100, token);
    } catch (const OperationCanceledException&) {
      trace.Add("second canceled");
    }
  }(cts.Token(), trace);
  e.Step();
  EXPECT_NO_THROW(cts.Cancel());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"second canceled"}));
  EXPECT_EQ(e.Console().UnhandledErrors(), (std::vector<std::string>{"IOException: cleanup failed"}));
  // A further step shows that the engine still runs frames after the failure inside Cancel.
  e.Step();
  EXPECT_EQ(e.GetClock().frameCount, 2);
}

// Both helpers take a reference so that they await the very object the test has misused. The
// exception is thrown inside the coroutine and is kept by its task.
Task<> AwaitSourceTask(CompletionSource<int>& source) { (void)co_await source.Task(); }
Task<> AwaitTask(Task<>& task) { co_await task; }

TEST(Task, MisuseInAForgottenTaskIsLoggedClearlyAndNothingElseBreaks) {
  struct Case {
    const char* name;
    std::function<void()> misuse;  // starts a forgotten task that misuses a source or task
    std::string error;
  };
  Engine e;
  CompletionSource<int> source;
  // The move leaves "source" without its state, which the first case relies on; "taken" now owns
  // it and has to keep working.
  CompletionSource<int> taken = std::move(source);
  Task<> empty;
  CompletionSource<> gate;
  Task<> shared = gate.Task();
  AwaitTask(shared).Forget();  // the one allowed await
  const Case cases[] = {
      {"awaiting a moved-from source", [&] { AwaitSourceTask(source).Forget(); },
       "ObjectDisposedException: The completion source was moved from."},
      {"awaiting an empty task", [&] { AwaitTask(empty).Forget(); },
       "InvalidOperationException: Awaiting an empty task (default-constructed or moved from)."},
      {"awaiting a task twice", [&] { AwaitTask(shared).Forget(); },
       "InvalidOperationException: The task is already awaited; a task may be awaited only once."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one engine, so the console is cleared for each to compare exactly one error.
    e.Console().Clear();
    // The misuse must not throw at the call: it ends the forgotten task, and the console gets the
    // message.
    EXPECT_NO_THROW(c.misuse());
    EXPECT_EQ(e.Console().UnhandledErrors(), (std::vector<std::string>{c.error}));
    e.Step();
  }
  // The sound parts still work: the taken source and the first awaiter of the shared task.
  EXPECT_TRUE(taken.TrySetResult(1));
  e.Console().Clear();
  // Resumes the first awaiter of the shared task. The refused second await must not have replaced
  // or removed it.
  EXPECT_TRUE(gate.TrySetResult());
  EXPECT_TRUE(e.Console().UnhandledErrors().empty());
  EXPECT_EQ(e.Get<TaskScheduler>().DetachedTasks(), 0u);
}

// Counts live coroutine frames. A guard that is a local of a coroutine is destroyed with the
// frame, even one that is never resumed, so the count tells a freed frame from a leaked one.
struct Alive {
  explicit Alive(int& count) : count(count) { ++count; }
  ~Alive() { --count; }
  int& count;
};

TEST(CompletionSource, ATaskWhoseSourcesAreAllGoneIsReportedNeverResumesAndIsFreedAtShutdown) {
  // Both variables are declared outside the engine's scope because the coroutine's guard still
  // writes to the count while the engine shuts down.
  int alive = 0;
  bool resumed = false;
  {
    Engine e;
    engine::testing::LogRecorder log(e);
    {
      CompletionSource<int> unawaited;  // nobody holds its task: nothing to report
    }
    EXPECT_EQ(log.CountErrors(), 0u);
    {
      CompletionSource<int> source;
      [](Task<int> task, int& alive, bool& resumed) -> Task<> {
        // The guard exists before the first suspension, so the frame is counted while it waits.
        Alive guard(alive);
        (void)co_await std::move(task);
        resumed = true;
      }(source.Task(), alive, resumed)
                                              .Forget();
    }
    e.RunFrames(5);
    // The source is gone but the frame is still there: losing the source is logged at once, while
    // the frame is kept until shutdown.
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "CompletionSource destroyed while its task was pending: the awaiter can never resume."});
  }
  // The engine's shutdown destroyed the suspended frame, which ran the guard's destructor without
  // running the line after the await.
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(resumed);
}

}  // namespace faults_test
}  // namespace engine
