/*
 * Runs scripted fake steps through StepInitializer and checks the order and frame of what happens,
 * in sequence and in parallel, with failures, retries and cancellation. Calls, analytics events
 * and log lines end up in one shared trace, where a suffix such as @16 is the frame number. Tests
 * script holds or failures first, then call InitializeSteps, then move time on by running frames
 * or release a hold by hand. A retry runs inside the run that failed, which explains the nested
 * end events and the completion counts.
 */
#include "framework/core/startup/StepInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "tests/support/framework/StartupTrace.h"

namespace Corvane::Framework {
namespace step_initializer_test {

using testing::FakeStep;
using testing::StartupTrace;
using Strings = std::vector<std::string>;

// 1/16 s is exact in binary and in microseconds: one second is 16 frames.
constexpr double kDt = 1.0 / 16.0;

class StepInitializerTest : public ::testing::Test {
 protected:
  // Appends to the shared list, so steps run in the order they are created here. The list also
  // keeps the step alive when a test uses the returned pointer just to script it.
  std::shared_ptr<FakeStep> Step(const std::string& name) {
    auto step = std::make_shared<FakeStep>(name, trace);
    steps.push_back({name, step});
    return step;
  }
  /// The trace without the log lines.
  Strings Calls() const {
    // Log lines are told apart by their prefix, so entries for starts, calls, ends and progress
    // stay.
    Strings out;
    for (const auto& e : trace.entries) {
      if (e.rfind("log ", 0) != 0) out.push_back(e);
    }
    return out;
  }

  engine::Engine engine;
  // Declared before the analytics and the runner, because the analytics provider is built on this
  // trace and the runner on that provider.
  StartupTrace trace;
  std::shared_ptr<testing::TracingAnalytics> analytics = std::make_shared<testing::TracingAnalytics>(trace);
  StepInitializer runner{std::make_shared<FrameworkInitializationLogger>(
      std::make_shared<testing::ForwardingDebugAdapter>(), analytics)};
  std::vector<LoadingStep> steps;
};

TEST_F(StepInitializerTest, PreLoadRunsTheStepsOneAfterAnother) {
  // The hold must be in place before InitializeSteps, which calls the first step before it
  // returns.
  auto holdA = Step("A")->Script().HoldNext(InitializationPhase::PreLoad);
  auto holdB = Step("B")->Script().HoldNext(InitializationPhase::PreLoad);
  Step("C");

  auto phase = runner.InitializeSteps(steps, InitializationPhase::PreLoad, {}, false);
  EXPECT_EQ(Calls(), (Strings{"start A PreLoad@0", "call A PreLoad@0"}));
  engine.RunFrames(3, kDt);
  holdA->TrySetResult();
  // Releasing A carries on inside TrySetResult: A ends and B starts in frame 3 without another
  // frame being run.
  EXPECT_EQ(Calls(), (Strings{"start A PreLoad@0", "call A PreLoad@0", "end A PreLoad@3", "start B PreLoad@3",
                              "call B PreLoad@3"}));
  EXPECT_FALSE(phase.IsCompleted());
  holdB->TrySetResult();
  EXPECT_EQ(Calls(), (Strings{"start A PreLoad@0", "call A PreLoad@0", "end A PreLoad@3", "start B PreLoad@3",
                              "call B PreLoad@3", "end B PreLoad@3", "start C PreLoad@3", "call C PreLoad@3",
                              "end C PreLoad@3"}));
  EXPECT_TRUE(phase.IsCompletedSuccessfully());
  // The events carry "step" before "phase".
  for (const auto& event : analytics->Events()) {
    ASSERT_EQ(event.Parameters.size(), 2u);
    EXPECT_EQ(event.Parameters.begin()->first, "step");
    EXPECT_EQ(std::next(event.Parameters.begin())->first, "phase");
  }
}

TEST_F(StepInitializerTest, LoadStartsEveryStepUpToItsFirstWaitThenAwaitsThemAll) {
  auto holdA = Step("A")->Script().HoldNext(InitializationPhase::Load);
  auto holdB = Step("B")->Script().HoldNext(InitializationPhase::Load);
  auto holdC = Step("C")->Script().HoldNext(InitializationPhase::Load);

  auto phase = runner.InitializeSteps(steps, InitializationPhase::Load, {}, true);
  // All three calls happen in frame 0 although none has finished, which is what the last argument,
  // true, changes.
  EXPECT_EQ(Calls(), (Strings{"start A Load@0", "call A Load@0", "start B Load@0", "call B Load@0",
                              "start C Load@0", "call C Load@0"}));
  engine.Step(kDt);
  holdB->TrySetResult();
  holdC->TrySetResult();
  EXPECT_FALSE(phase.IsCompleted());
  // B and C are done and A is still held, so two of three steps count.
  EXPECT_FLOAT_EQ(runner.Progress(), 2.0f / 3.0f);
  engine.Step(kDt);
  holdA->TrySetResult();
  EXPECT_TRUE(phase.IsCompletedSuccessfully());
  EXPECT_EQ(trace.Starting("end"), (Strings{"end B Load@1", "end C Load@1", "end A Load@2"}));
}

TEST_F(StepInitializerTest, AStepWithoutAServiceCountsButNeverRuns) {
  Step("A");
  // A null service still adds to TotalSteps but gives no run, no event and no completion.
  steps.push_back({"empty", nullptr});
  Step("B");
  int completions = 0;
  runner.StepCompleted += [&] { ++completions; };

  auto pre = runner.InitializeSteps(steps, InitializationPhase::PreLoad, {}, false);
  EXPECT_EQ(runner.TotalSteps(), 3);
  EXPECT_FLOAT_EQ(runner.Progress(), 2.0f / 3.0f);
  auto load = runner.InitializeSteps(steps, InitializationPhase::Load, {}, true);
  // The completed count carries over from one phase to the next while the total stays 3: two runs
  // in each phase make 4/3, so progress can exceed 1.
  EXPECT_FLOAT_EQ(runner.Progress(), 4.0f / 3.0f);
  EXPECT_EQ(completions, 4);
  for (const auto& entry : trace.entries) EXPECT_EQ(entry.find("empty"), std::string::npos) << entry;
}

TEST_F(StepInitializerTest, AFailingStepRunsAgainEverySecondAndAllItsRunsEndTogetherInnermostFirst) {
  Step("A")->Script().FailNext(InitializationPhase::PreLoad, std::make_exception_ptr(engine::IOException("no net")), 2);
  Step("B");

  auto phase = runner.InitializeSteps(steps, InitializationPhase::PreLoad, {}, false);
  engine.RunFrames(40, kDt);
  ASSERT_TRUE(phase.IsCompletedSuccessfully());

  const std::string error = "log TeskFrameworkInitialization: Error in loading step: A\nIOException: no net";
  // A fails in frames 0 and 16 and succeeds in frame 32, one second being 16 frames. Both waits
  // say Attempt #1 because the second failure opens a back-off of its own inside the first. The
  // ends then unwind: the innermost run took no time and writes no duration, the middle one took
  // 1000 ms and the outermost 2000 ms. B starts only after all three have ended.
  const Strings expected = {
      "start A PreLoad@0",
      "call A PreLoad@0",
      error + "@0",
      "progress A-Error 2@0",
      "log ExponentialBackoffHandler: [A] Attempt #1. Waiting 1s before execution.@0",
      "log ExponentialBackoffHandler: [A] Executing action.@16",
      "start A PreLoad@16",
      "call A PreLoad@16",
      error + "@16",
      "progress A-Error 2@16",
      "log ExponentialBackoffHandler: [A] Attempt #1. Waiting 1s before execution.@16",
      "log ExponentialBackoffHandler: [A] Executing action.@32",
      "start A PreLoad@32",
      "call A PreLoad@32",
      "end A PreLoad@32",
      "log ExponentialBackoffHandler: [A] Attempt #1 succeeded.@32",
      "end A PreLoad@32",
      "log TeskFrameworkInitialization: A-PreLoad Initialization Duration: 1000 ms@32",
      "log ExponentialBackoffHandler: [A] Attempt #1 succeeded.@32",
      "end A PreLoad@32",
      "log TeskFrameworkInitialization: A-PreLoad Initialization Duration: 2000 ms@32",
      "start B PreLoad@32",
      "call B PreLoad@32",
      "end B PreLoad@32",
  };
  EXPECT_EQ(trace.entries, expected);
  // Runs are counted, not steps: three of A and one of B.
  EXPECT_EQ(runner.CompletedSteps(), 4);
}

TEST_F(StepInitializerTest, RetriesCountInTheProgress) {
  // Fifteen steps, one failing twice: 17 runs over 15 steps after the pre-load phase.
  for (int i = 0; i < 15; ++i) Step("s" + std::to_string(i));
  // The list holds the interface, so the cast brings back the fake's script. It is valid because
  // Step put a FakeStep there.
  std::static_pointer_cast<FakeStep>(steps[3].Initializable)
      ->Script()
      .FailNext(InitializationPhase::PreLoad, std::make_exception_ptr(engine::IOException("x")), 2);
  auto phase = runner.InitializeSteps(steps, InitializationPhase::PreLoad, {}, false);
  engine.RunFrames(40, kDt);
  ASSERT_TRUE(phase.IsCompletedSuccessfully());
  EXPECT_FLOAT_EQ(runner.Progress(), 17.0f / 15.0f);
  EXPECT_EQ(analytics->EventsNamed("start_loading_step").size(), 17u);
  EXPECT_EQ(analytics->EventsNamed("end_loading_step").size(), 17u);
  EXPECT_EQ(analytics->EventsNamed("log_progress").size(), 2u);
}

TEST_F(StepInitializerTest, AStepThatKeepsFailingIsRetriedWithoutLimit) {
  constexpr int kFailures = 300;
  auto a = Step("A");
  a->Script().FailNext(InitializationPhase::Load, std::make_exception_ptr(engine::IOException("down")), kFailures);
  auto phase = runner.InitializeSteps(steps, InitializationPhase::Load, {}, true);
  // Half a second short of 300 s: runs at seconds 0 to 299 make 300 calls, all failed. The next
  // run, at second 300, succeeds.
  engine.RunFor(kFailures - 0.5, kDt);
  EXPECT_FALSE(phase.IsCompleted());
  EXPECT_EQ(a->Script().Calls(InitializationPhase::Load), kFailures);
  // Failed runs count as completed only when they end, and all of them are still waiting on the
  // retry nested inside them.
  EXPECT_EQ(runner.CompletedSteps(), 0);
  engine.RunFor(1.0, kDt);
  ASSERT_TRUE(phase.IsCompletedSuccessfully());
  // When the last run succeeds, the 300 failed ones around it end too, which gives 301.
  EXPECT_EQ(runner.CompletedSteps(), kFailures + 1);
  EXPECT_EQ(analytics->EventsNamed("log_progress").size(), static_cast<std::size_t>(kFailures));
}

TEST_F(StepInitializerTest, ACancelledStartUpEndsTheWaitingRunsAndRunsNoFurtherStep) {
  auto a = Step("A");
  a->Script().FailNext(InitializationPhase::PreLoad, std::make_exception_ptr(engine::IOException("x")));
  auto b = Step("B");
  engine::CancellationTokenSource cts;
  auto phase = runner.InitializeSteps(steps, InitializationPhase::PreLoad, cts.Token(), false);
  engine.RunFrames(4, kDt);
  cts.Cancel();
  // The retry's 1 s wait is not cut short; the new run then meets the cancellation at once.
  EXPECT_FALSE(phase.IsCompleted());
  trace.Clear();
  // Twelve frames after the first four reach frame 16, when the wait is over.
  engine.RunFrames(12, kDt);
  ASSERT_TRUE(phase.IsCanceled());
  // The retry sends its start and end but no call. The second end belongs to the first run, which
  // was waiting on it.
  EXPECT_EQ(Calls(), (Strings{"start A PreLoad@16", "end A PreLoad@16", "end A PreLoad@16"}));
  EXPECT_EQ(a->Script().Calls(InitializationPhase::PreLoad), 1);
  EXPECT_EQ(b->Script().Calls(InitializationPhase::PreLoad), 0);
}

TEST_F(StepInitializerTest, CancellingEndsAServiceWaitAtOnceWithItsEndEvent) {
  auto holdA = Step("A")->Script().HoldNext(InitializationPhase::Load);
  // The hold is never released, so B can end only through the cancellation.
  Step("B")->Script().HoldNext(InitializationPhase::Load);
  engine::CancellationTokenSource cts;
  auto phase = runner.InitializeSteps(steps, InitializationPhase::Load, cts.Token(), true);
  engine.Step(kDt);
  cts.Cancel();
  EXPECT_TRUE(phase.IsCanceled());
  EXPECT_EQ(trace.Starting("end"), (Strings{"end A Load@1", "end B Load@1"}));
  // Cancelled runs count as completed too.
  EXPECT_EQ(runner.CompletedSteps(), 2);
  // The service's own work goes on; its later end changes nothing.
  holdA->TrySetResult();
  EXPECT_EQ(runner.CompletedSteps(), 2);
}

TEST_F(StepInitializerTest, ADisposedErrorInARetryIsRetriedByTheBackOffUntilItsLimit) {
  auto a = Step("A");
  // The ordinary error comes first because it is what opens the back-off; the five disposed errors
  // after it then meet the retry handling.
  a->Script().FailNext(InitializationPhase::PreLoad, std::make_exception_ptr(engine::IOException("x")));
  a->Script().FailNext(InitializationPhase::PreLoad,
                       std::make_exception_ptr(engine::ObjectDisposedException("Session")), 5);
  auto phase = runner.InitializeSteps(steps, InitializationPhase::PreLoad, {}, false);
  // The last run starts in frame 304, which is 19 s, so 25 s leave room for the limit to be
  // reached.
  engine.RunFor(25, kDt);
  ASSERT_TRUE(phase.IsFaulted());
  try {
    // Result rethrows the stored failure; FAIL catches the case where it returns normally.
    phase.Result();
    FAIL();
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.Message(), "Exceeded maximum retry attempts for A.");
  }
  // Waits of 1 s, then 3, 5, 5 and 5 s between the disposed runs.
  EXPECT_EQ(trace.Starting("start"), (Strings{"start A PreLoad@0", "start A PreLoad@16", "start A PreLoad@64",
                                              "start A PreLoad@144", "start A PreLoad@224", "start A PreLoad@304"}));
  // The first run and the five disposed ones all end.
  EXPECT_EQ(runner.CompletedSteps(), 6);
  // Only the first error is reported as progress; the disposed ones go to the back-off without an
  // error event.
  EXPECT_EQ(analytics->EventsNamed("log_progress").size(), 1u);
}

TEST_F(StepInitializerTest, AnUnknownPhaseIsAnOrdinaryFailureOfTheRun) {
  auto a = Step("A");
  // A value outside those the tests use by name; the trace shows it as the plain number 7.
  const auto unknown = static_cast<InitializationPhase>(7);
  auto phase = runner.InitializeSteps(steps, unknown, {}, false);
  // Twenty frames cover the runs at 0 and 16 but not the next one at 32.
  engine.RunFrames(20, kDt);
  EXPECT_FALSE(phase.IsCompleted());
  // No service operation is called; the run fails, is reported and is run again a second later.
  EXPECT_EQ(a->Script().Calls(InitializationPhase::PreLoad) + a->Script().Calls(InitializationPhase::Load) +
                a->Script().Calls(InitializationPhase::PostLoad),
            0);
  EXPECT_EQ(trace.Starting("start A 7"), (Strings{"start A 7@0", "start A 7@16"}));
  const auto errors = trace.Starting("log TeskFrameworkInitialization: Error in loading step: A\nArgumentOutOfRangeException");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("phase"), std::string::npos) << errors[0];
  // The search starts at the exception's name, so the 7 must come from the exception text and not
  // from anything before it.
  EXPECT_NE(errors[0].find('7', errors[0].find("Exception")), std::string::npos) << errors[0];
  EXPECT_EQ(trace.Starting("progress"), (Strings{"progress A-Error 2@0", "progress A-Error 2@16"}));
}

}  // namespace step_initializer_test
}  // namespace Corvane::Framework
