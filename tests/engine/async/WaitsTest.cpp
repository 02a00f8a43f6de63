/*
 * Steps an Engine frame by frame and checks in which frame and stage a wait ends, in what order
 * waiting coroutines resume, and how cancellation, time-outs and bad input end a wait. The waits
 * take no engine argument, so a test needs a live Engine before it calls one. A coroutine here
 * runs at once up to its first unfinished co_await, so calling it is what registers its wait;
 * stepping the engine then resumes it. What happened is read back from task status, from the frame
 * count or from a Trace whose text order is the resume order.
 */
#include "engine/async/Waits.h"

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

// Gives frame and stage as one string, such as "3 Tasks"; the expected texts below depend on this
// exact form.
std::string At(const Engine& e) {
  return std::to_string(e.GetClock().frameCount) + " " + ToString(e.CurrentStage());
}

/// Frames stepped until t ends; -1 when it has not within `limit`.
int FramesUntilDone(Engine& e, const Task<>& t, int limit = 600) {
  // The task is looked at before each step, so a finished task gives 0 and the result equals the
  // steps taken. Giving up costs one step more than `limit`: with 600 the engine has moved 601
  // frames when -1 comes back.
  for (int frames = 0; frames <= limit; ++frames) {
    if (t.IsCompleted()) return frames;
    e.Step();
  }
  return -1;
}

// Each case runs on an engine of its own and compares the number of steps until the delay's task
// ends. The time is a sum of whole frames, so a delay ends in the first frame whose sum reaches
// it: 17 ms is more than one frame of 16667 µs and takes two.
TEST(Delay, EndsOnThePinnedFrame) {
  struct Case {
    const char* name;
    int ms;
    float timeScale;
    bool unscaled;
    bool callInUpdate;  // the registering frame must not count either way
    int frames;         // frames after the call; -1: never
  };
  // dt 1/60 s rounds to 16667 µs, so 12 frames are 200004 µs >= 200 ms; at scale 0.5 a frame
  // adds 8334 µs.
  const Case cases[] = {
      {"0 ms ends next frame", 0, 1.0f, false, false, 1},
      {"0 ms from Update ends next frame", 0, 1.0f, false, true, 1},
      {"16 ms fits in one frame", 16, 1.0f, false, false, 1},
      {"17 ms needs two", 17, 1.0f, false, false, 2},
      {"200 ms", 200, 1.0f, false, false, 12},
      {"200 ms from Update", 200, 1.0f, false, true, 12},
      {"1000 ms", 1000, 1.0f, false, false, 60},
      {"200 ms at scale 0.5", 200, 0.5f, false, false, 24},
      {"200 ms unscaled at scale 0.5", 200, 0.5f, true, false, 12},
      {"100 ms at scale 0 never", 100, 0.0f, false, false, -1},
      {"100 ms unscaled at scale 0", 100, 0.0f, true, false, 6},
      {"0 ms at scale 0: nothing to wait for", 0, 0.0f, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.SetTimeScale(c.timeScale);
    // One frame passes before the wait is registered, so the expected counts run from the call and
    // not from the engine's start.
    e.Step();
    Task<> t;
    std::string endedAt;
    auto wait = [&] {
      // The lambda captures nothing and takes references as parameters: the closure is a temporary
      // that is gone after this statement, while parameters live in the coroutine frame until it
      // ends. Captures would dangle at the first resume.
      t = [](Engine& e, const Case& c, std::string& endedAt) -> Task<> {
        // Not `co_await (a ? b : c)`: g++ 12 destroys temporaries of a conditional it never built.
        Task<> delay = c.unscaled ? DelayUnscaled(c.ms) : Delay(c.ms);
        co_await std::move(delay);
        endedAt = ToString(e.CurrentStage());
      }(e, c, endedAt);
    };
    int frames;
    if (c.callInUpdate) {
      // The handler assigns t in the middle of this one step, and that frame is not counted. It
      // must be removed before the counting starts, or each later Update would replace t with a
      // new wait.
      auto id = e.AddStageHandler(FrameStage::Update, wait);
      e.Step();
      e.RemoveStageHandler(FrameStage::Update, id);
      frames = FramesUntilDone(e, t);
    } else {
      wait();
      frames = FramesUntilDone(e, t);
    }
    EXPECT_EQ(frames, c.frames);
    // A delay that never ends leaves endedAt unset, so the stage is checked just for the cases
    // that finish.
    if (c.frames >= 0) {
      EXPECT_EQ(endedAt, "Tasks");
    }
  }
}

// Takes a wait that its caller has already registered and records how it ends. Cancellation
// reaches the coroutine as an exception thrown from co_await, so exactly one of the two texts is
// added.
Task<> RecordCancel(Task<> wait, Trace& trace) {
  try {
    co_await std::move(wait);
    trace.Add("ended");
  } catch (const OperationCanceledException&) {
    trace.Add("canceled");
  }
}

TEST(Delay, CancelledTokenEndsItAtOnceAndCancelDuringItEndsItInsideCancel) {
  Engine e;
  auto& scheduler = e.Get<TaskScheduler>();
  CancellationTokenSource already;
  already.Cancel();
  auto t = Delay(1000, already.Token());
  // With a token cancelled beforehand the task comes back already canceled, and no wait is left
  // for the scheduler to visit.
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_EQ(scheduler.PendingWaits(), 0u);

  Trace trace;
  CancellationTokenSource cts;
  auto waiting = RecordCancel(DelaySeconds(10, cts.Token()), trace);
  auto waitingUnscaled = RecordCancel(DelayUnscaled(10000, cts.Token()), trace);
  // Five frames are about 83 ms, far from the 10 s both waits ask for, so nothing but the cancel
  // can end them.
  e.RunFrames(5);
  EXPECT_EQ(scheduler.PendingWaits(), 2u);
  trace.Add("cancel");
  cts.Cancel();
  trace.Add("cancel returned");
  // Both "canceled" texts lie between the two markers: Cancel() resumes the waiting coroutines
  // itself and returns after they have run, without needing a step.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"cancel", "canceled", "canceled", "cancel returned"}));
  EXPECT_EQ(scheduler.PendingWaits(), 0u);
}

TEST(Delay, CancellingManyTimersLeavesTheRestOnTime) {
  Engine e;
  auto& scheduler = e.Get<TaskScheduler>();
  CancellationTokenSource cancelled;
  std::vector<Task<>> kept;
  std::vector<int> due;
  // Interleaved so the dead outnumber the live and the heap is compacted under the survivors.
  for (int i = 0; i < 200; ++i) {
    // Delays fall from 3400 ms to 17 ms, so registration order is the reverse of the order in
    // which they end. Every fourth is kept, which makes 50 live timers against 150 cancelled ones.
    const int ms = 17 * (200 - i);
    if (i % 4 == 0) {
      kept.push_back(Delay(ms));
      // Adding 16666 before the integer division rounds up. For 68 ms it is 84666 / 16667 = 5, and
      // indeed four frames give 66668 µs, too little, while five give 83335 µs.
      due.push_back((ms * 1000 + 16666) / 16667);  // the first frame count whose 16667 µs steps reach it
    } else {
      (void)Delay(ms, cancelled.Token());
    }
  }
  cancelled.Cancel();
  EXPECT_EQ(scheduler.PendingWaits(), kept.size());
  // The longest timer, 3400 ms, is due in frame 204, so 300 frames cover them all. Comparing in
  // each frame catches a timer that ends early as well as one that ends late.
  for (int frame = 1; frame <= 300; ++frame) {
    e.Step();
    for (std::size_t k = 0; k < kept.size(); ++k) {
      ASSERT_EQ(kept[k].IsCompleted(), frame >= due[k]) << "timer " << k << " frame " << frame;
    }
  }
  EXPECT_EQ(scheduler.PendingWaits(), 0u);
}

// Chains five waits, so each one starts in the stage where the one before it ended. EndOfFrame
// awaited from the task stage still ends in the same frame, whereas DelayFrames(2) awaited at the
// end of frame 1 ends in frame 3's task stage.
Task<> Script(Engine& e, Trace& trace) {
  co_await NextFrame();
  trace.Add("NextFrame@" + At(e));
  co_await EndOfFrame();
  trace.Add("EndOfFrame@" + At(e));
  co_await DelayFrames(2);
  trace.Add("DelayFrames(2)@" + At(e));
  co_await Yield();
  trace.Add("Yield@" + At(e));
  co_await EndOfFrame();
  trace.Add("EndOfFrame@" + At(e));
}

// The markers show the waits' place within a frame: the task stage comes before Update. The script
// is through in frame 4, so frame 5 holds markers alone.
TEST(FrameWaits, EndAtTheirStageOfTheRightFrame) {
  Engine e;
  Trace trace;
  for (auto stage : {FrameStage::Update, FrameStage::EndOfFrame}) {
    e.AddStageHandler(stage, [&e, &trace] { trace.Add(At(e)); });
  }
  auto t = Script(e, trace);
  e.RunFrames(5);
  // The markers are added after the engine's own handlers, so they close their stage.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"NextFrame@1 Tasks", "1 Update", "EndOfFrame@1 EndOfFrame", "1 EndOfFrame",
                          "2 Update", "2 EndOfFrame", "DelayFrames(2)@3 Tasks", "3 Update", "3 EndOfFrame",
                          "Yield@4 Tasks", "4 Update", "EndOfFrame@4 EndOfFrame", "4 EndOfFrame",
                          "5 Update", "5 EndOfFrame"}));
}

TEST(WaitUntil, TriesAtOnceThenOncePerTaskStage) {
  Engine e;
  int calls = 0;
  bool flag = true;
  auto pred = [&] {
    ++calls;
    return flag;
  };
  // The predicate already holds, so the wait completes inside the call, after one try and without
  // a step.
  auto atOnce = WaitUntil(pred);
  EXPECT_TRUE(atOnce.IsCompletedSuccessfully());
  EXPECT_EQ(calls, 1);

  flag = false;
  calls = 0;
  std::string endedAt;
  auto t = [](Engine& e, std::function<bool()> pred, std::string& endedAt) -> Task<> {
    co_await WaitUntil(std::move(pred));
    endedAt = At(e);
  }(e, pred, endedAt);
  // Update runs after the task stage, so a flag set in frame 3 is first seen by the poll of frame
  // 4.
  e.AddStageHandler(FrameStage::Update, [&] {
    if (e.GetClock().frameCount == 3) flag = true;
  });
  e.RunFrames(6);
  EXPECT_EQ(endedAt, "4 Tasks");
  EXPECT_EQ(calls, 5);  // at once, then frames 1 to 4

  bool busy = true;
  auto whileBusy = WaitWhile([&] { return busy; });
  e.Step();
  busy = false;
  // Changing the variable does not end the wait by itself; the predicate has to be tried again in
  // the next task stage.
  EXPECT_FALSE(whileBusy.IsCompleted());
  e.Step();
  EXPECT_TRUE(whileBusy.IsCompletedSuccessfully());
}

TEST(WaitWithATimeOut, TellsWhetherTheConditionWasMet) {
  struct Case {
    const char* name;
    // Compared with the frame count in Update. A condition met in Update of frame 2 is noticed in
    // the task stage of frame 3, which is also where a 50 ms time-out runs out.
    int metFromUpdateOf;  // 0: met before the call; -1: never
    double timeout;
    bool result;
    int endFrame;
  };
  // 50 ms is three frames (50001 µs); the predicate is tried before the time-out in a frame.
  const Case cases[] = {
      {"already met", 0, 0.05, true, 0},
      {"never met", -1, 0.05, false, 3},
      {"met in the time-out's frame wins", 2, 0.05, true, 3},
      {"met earlier", 1, 0.05, true, 2},
      {"zero time-out still waits a frame", -1, 0.0, false, 1},
  };
  // WaitUntil waits for the predicate to hold, WaitWhile for it to stop holding.
  using TimedWait = Task<bool> (*)(std::function<bool()>, double, CancellationToken);
  // The pointer type selects, from the overloads of each name, the one that takes a time-out and a
  // token and returns a bool.
  const struct {
    const char* name;
    TimedWait wait;
    bool predicateWhenMet;
  } forms[] = {{"WaitUntil", &WaitUntil, true}, {"WaitWhile", &WaitWhile, false}};
  for (const auto& form : forms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(form.name) + ": " + c.name);
      Engine e;
      bool met = c.metFromUpdateOf == 0;
      e.AddStageHandler(FrameStage::Update, [&] {
        if (e.GetClock().frameCount == c.metFromUpdateOf) met = true;
      });
      // One expression serves both forms. For WaitUntil it turns true once met is true; for
      // WaitWhile, where predicateWhenMet is false, it stays true until then.
      auto t = form.wait([&] { return met == form.predicateWhenMet; }, c.timeout, {});
      while (!t.IsCompleted() && e.GetClock().frameCount < 100) e.Step();
      EXPECT_EQ(t.Result(), c.result);
      EXPECT_EQ(e.GetClock().frameCount, c.endFrame);
      // Whether the condition or the time-out ended the wait, the scheduler must not keep an entry
      // for the other.
      EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 0u);
    }
    Engine e;
    // The check accepts the exception from the call itself or from Result(), so it does not fix
    // when a null predicate is reported.
    EXPECT_THROW((void)form.wait(nullptr, 1.0, {}).Result(), ArgumentNullException) << form.name;
  }
}

TEST(TaskStage, WaitsRegisteredDuringItOrEarlierInTheFrameAreVisitedNextFrame) {
  Engine e;
  Trace trace;
  // The inner closure outlives this call, so it copies `what`; the trace and the engine belong to
  // the test and may be held by reference.
  auto record = [&](const char* what) { return [&trace, &e, what] { trace.Add(std::string(what) + "@" + At(e)); }; };
  // `wait` is generic because both Task<> and the Task<bool> of a timed WaitUntil are passed in.
  // The parameters move into the coroutine frame and so last until it resumes.
  auto after = [](auto wait, std::function<void()> then) -> Task<> {
    co_await std::move(wait);
    then();
  };
  std::vector<Task<>> tasks;
  int polls = 0;
  // Resumed in frame 1's task stage, then registering more waits there.
  auto fromTasks = [&]() -> Task<> {
    co_await NextFrame();
    tasks.push_back(after(Delay(0), record("Delay(0) from Tasks")));
    tasks.push_back(after(NextFrame(), record("NextFrame from Tasks")));
    // The try made by the call raises polls to 1 and fails; the next one, in frame 2, raises it to
    // 2 and succeeds.
    tasks.push_back(after(WaitUntil([&polls] { return ++polls > 1; }), record("WaitUntil from Tasks")));
  };
  tasks.push_back(fromTasks());
  // Registered in frame 1's Start stage, before the task stage.
  auto id = e.AddStageHandler(FrameStage::Start, [&] {
    tasks.push_back(after(Delay(0), record("Delay(0) from Start")));
    tasks.push_back(after(WaitUntil([] { return false; }, 0.0), record("time-out 0 from Start")));
  });
  e.Step();
  e.RemoveStageHandler(FrameStage::Start, id);
  // Frame 1 did resume fromTasks, but that adds no text. Had a wait registered in this frame been
  // visited in it, the trace would not be empty.
  EXPECT_TRUE(trace.Empty());
  e.Step();
  // The waits from Start come first because that stage precedes the task stage in which the other
  // three were registered.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Delay(0) from Start@2 Tasks", "time-out 0 from Start@2 Tasks", "Delay(0) from Tasks@2 Tasks",
                          "NextFrame from Tasks@2 Tasks", "WaitUntil from Tasks@2 Tasks"}));
}

TEST(TaskStage, ResumesWaitsOfDifferentKindsInRegistrationOrder) {
  Engine e;
  Trace trace;
  bool flag = false;
  e.AddStageHandler(FrameStage::Update, [&] {
    if (e.GetClock().frameCount == 5) flag = true;
  });
  auto note = [&trace](Task<> wait, const char* name) -> Task<> {
    co_await std::move(wait);
    trace.Add(name);
  };
  // All four end in frame 6: 100 ms is 6 frames of 16667 µs.
  auto a = note(DelayFrames(6), "frames");
  auto b = note(DelayUnscaled(100), "unscaled");
  auto c = note(WaitUntil([&] { return flag; }), "poll");
  auto d = note(Delay(100), "scaled");
  e.RunFrames(5);
  EXPECT_TRUE(trace.Empty());
  e.Step();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"frames", "unscaled", "poll", "scaled"}));
}

TEST(TaskStage, NextFrameWaitsTakeTheirTurnAmongTimersAndPollsByRegistration) {
  Engine e;
  Trace trace;
  std::vector<Task<>> tasks;
  // Like RecordCancel, but with the wait's name in the text. The name is held by value since
  // callers pass temporaries.
  auto note = [&trace](Task<> wait, std::string name) -> Task<> {
    try {
      co_await std::move(wait);
      trace.Add(name);
    } catch (const OperationCanceledException&) {
      trace.Add(name + " cancelled");
    }
  };
  CancellationTokenSource cancel;
  int polls = 0;
  // Between frames: all end in frame 1, but the cancelled one.
  auto first = [&]() -> Task<> {
    co_await NextFrame();
    trace.Add("A1 next frame");
    // Registered while frame 1's task stage is running, so it belongs to frame 2 and stands behind
    // the B waits, which were registered in the Start stage before.
    tasks.push_back(note(NextFrame(), "C1 next frame from Tasks"));
  };
  tasks.push_back(first());
  tasks.push_back(note(Delay(0), "A2 delay 0"));
  // Stands in the middle of the line, so its cancellation also shows that the waits around it keep
  // their order.
  tasks.push_back(note(NextFrame(cancel.Token()), "A3 next frame"));
  tasks.push_back(note(DelayFrames(1), "A4 one frame"));
  tasks.push_back(note(WaitUntil([&polls] { return ++polls > 1; }), "A5 poll"));
  tasks.push_back(note(Yield(), "A6 yield"));
  tasks.push_back(note(DelayUnscaled(0), "A7 unscaled 0"));
  // Runs before the first step, which is why the cancelled text is filed under frame 0.
  cancel.Cancel();
  // In frame 1 before its task stage: they wait for frame 2.
  auto id = e.AddStageHandler(FrameStage::Start, [&] {
    tasks.push_back(note(NextFrame(), "B1 next frame from Start"));
    tasks.push_back(note(Delay(0), "B2 delay 0 from Start"));
    tasks.push_back(note(NextFrame(), "B3 next frame from Start"));
  });
  e.Step();
  e.RemoveStageHandler(FrameStage::Start, id);
  e.Step();
  EXPECT_EQ(trace.TextsInFrame(0), (std::vector<std::string>{"A3 next frame cancelled"}));
  EXPECT_EQ(trace.TextsInFrame(1), (std::vector<std::string>{"A1 next frame", "A2 delay 0", "A4 one frame", "A5 poll",
                                                            "A6 yield", "A7 unscaled 0"}));
  EXPECT_EQ(trace.TextsInFrame(2), (std::vector<std::string>{"B1 next frame from Start", "B2 delay 0 from Start",
                                                            "B3 next frame from Start", "C1 next frame from Tasks"}));
  EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 0u);
}

// A task resumed from a next-frame wait and waiting again may be given its old wait's place;
// each new wait must still be a fresh one, and a wait someone still holds is never reused.
TEST(TaskStage, AWaitAgainFromAResumedTaskIsFresh) {
  constexpr int kRounds = 3;
  Engine e;
  Trace trace;
  auto again = [&]() -> Task<> {
    for (int i = 0; i < kRounds; ++i) {
      co_await NextFrame();
      trace.Add("again@" + At(e));
    }
  };
  auto keeping = [&]() -> Task<> {
    // Awaited below without a move, so the coroutine keeps its hold on the finished wait. It has
    // to stay Succeeded while the new one is Pending; shared state between the two would show up
    // here.
    Task<> kept = NextFrame();
    co_await kept;
    Task<> next = NextFrame();
    trace.Add(std::string("kept ") + ToString(kept.Status()) + ", next " + ToString(next.Status()));
    co_await std::move(next);
    trace.Add(std::string("kept ") + ToString(kept.Status()) + "@" + At(e));
  };
  auto twice = [&]() -> Task<> {
    co_await NextFrame();
    // Both waits end in frame 2, in registration order, so the first has already succeeded when
    // the second resumes the coroutine. Awaiting the first afterwards goes straight on and costs
    // no further frame.
    Task<> first = NextFrame();
    Task<> second = NextFrame();
    co_await std::move(second);
    trace.Add(std::string("second, first ") + ToString(first.Status()) + "@" + At(e));
    co_await std::move(first);
  };
  auto a = again();
  auto b = keeping();
  auto c = twice();
  e.RunFrames(kRounds);
  EXPECT_EQ(trace.TextsInFrame(1), (std::vector<std::string>{"again@1 Tasks", "kept Succeeded, next Pending"}));
  EXPECT_EQ(trace.TextsInFrame(2),
            (std::vector<std::string>{"again@2 Tasks", "kept Succeeded@2 Tasks", "second, first Succeeded@2 Tasks"}));
  EXPECT_EQ(trace.TextsInFrame(kRounds), (std::vector<std::string>{"again@3 Tasks"}));
  EXPECT_TRUE(a.IsCompletedSuccessfully());
  EXPECT_TRUE(b.IsCompletedSuccessfully());
  EXPECT_TRUE(c.IsCompletedSuccessfully());
  EXPECT_EQ(e.Get<TaskScheduler>().PendingWaits(), 0u);
}

// No Engine is created in this test, and a wait called without one must throw instead of handing
// back a task that nothing would ever resume.
TEST(Waits, NeedARunningEngine) { EXPECT_THROW((void)Delay(10), InvalidOperationException); }

}  // namespace
}  // namespace engine
