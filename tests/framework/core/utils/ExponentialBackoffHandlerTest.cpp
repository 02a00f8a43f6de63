/*
 * Runs a backoff handler on a simulated engine clock and checks when attempts happen, how a run
 * ends and what is logged. The fixture's failing action notes the clock time of its calls, and the
 * log capture supplies the handler's own lines, so tests compare both with expected values. Waits
 * advance as a test steps the engine, so code placed between a call and the next step sees a run
 * in mid-wait. The attempt counter belongs to the handler, not the run: success, exhaustion and a
 * cancellation thrown by the operation set it to 0, while a token that cancels a wait leaves it.
 */
#include "framework/core/utils/ExponentialBackoffHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace exponential_backoff_handler_test {

// An exact binary step, so waits map onto whole frames: 1 s is 8 frames.
constexpr double kDt = 0.125;
// The clock counts microseconds: one 0.125 s frame is 125000 of them, so a wait divides back to an
// exact double.
constexpr std::int64_t kUsPerSecond = 1000000;

class BackoffTest : public ::testing::Test {
 protected:
  std::int64_t NowUs() const { return engine.GetClock().timeUs; }

  /// An operation that fails `failures` times with "boom", then succeeds; notes when each attempt ran.
  std::function<void()> FailingAction(int failures) {
    // The closure has no counter of its own: it uses the size of attemptTimesUs. A second run in
    // the same test therefore starts with the earlier attempts already counted against `failures`,
    // unless the vector is cleared first.
    return [this, failures] {
      attemptTimesUs.push_back(NowUs());
      // The time was pushed first, so the size is already this attempt's number. With failures =
      // 2, calls 1 and 2 throw and call 3 returns.
      if (static_cast<int>(attemptTimesUs.size()) <= failures) throw std::runtime_error("boom");
    };
  }

  std::vector<std::string> Lines() const { return log.MessagesTagged("ExponentialBackoffHandler"); }

  // Declared before the log capture, so the engine is built first and destroyed after it.
  engine::Engine engine;
  testing::TeskLogCapture log;
  std::vector<std::int64_t> attemptTimesUs;
};

// One engine serves all rows and its clock is not reset, so each row measures from its own start
// time.
TEST_F(BackoffTest, WaitsBeforeEveryAttemptByTheConfiguredTable) {
  struct Case {
    const char* name;
    std::vector<float> delays;  // empty: the default configuration
    // 0 sets no limit: the {2} row fails three times and still gets its fourth attempt.
    std::int32_t maxAttempts;
    int failures;
    std::vector<double> expectedWaits;  // seconds before each attempt
    bool exhausted;
  };
  const Case cases[] = {
      {"default, success at once still waits the first wait", {}, 0, 0, {1}, false},
      {"default keeps growing, then repeats its last wait",
       {},
       0,
       9,
       {1, 2, 5, 10, 25, 45, 60, 60, 60, 60},
       false},
      {"1-3-5 with five attempts tries after 1, 3, 5, 5, 5", {1, 3, 5}, 5, 99, {1, 3, 5, 5, 5}, true},
      {"one attempt allowed", {1, 3, 5}, 1, 99, {1}, true},
      {"one listed wait is used for every attempt", {2}, 0, 3, {2, 2, 2, 2}, false},
      {"success on the last allowed attempt is a success", {1}, 3, 2, {1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    attemptTimesUs.clear();
    // A row with no delays takes the default constructor, so its maxAttempts value is not used.
    auto config = c.delays.empty() ? std::make_shared<BackoffConfiguration>()
                                   : std::make_shared<BackoffConfiguration>(c.delays, c.maxAttempts);
    ExponentialBackoffHandler handler(config);
    const std::int64_t startUs = NowUs();
    auto run = handler.ExecuteWithBackoff(FailingAction(c.failures), "op");
    // The limit leaves room for the longest row, whose waits add up to 328 s.
    engine.RunUntil([&] { return run.IsCompleted(); }, 1000.0, kDt);
    ASSERT_TRUE(run.IsCompleted());

    std::vector<double> waits;
    std::int64_t previousUs = startUs;
    // The first wait counts from the start of the run, the others from the attempt before.
    // Attempts at 1, 4, 9, 14 and 19 s give 1, 3, 5, 5, 5.
    for (auto t : attemptTimesUs) {
      waits.push_back(static_cast<double>(t - previousUs) / kUsPerSecond);
      previousUs = t;
    }
    EXPECT_EQ(waits, c.expectedWaits);
    EXPECT_EQ(run.IsFaulted(), c.exhausted);
    // The counter is back at 0 after success and after exhaustion alike.
    EXPECT_EQ(handler.Strategy().GetCurrentAttempt(), 0);
    if (c.exhausted) {
      EXPECT_THROW(run.Result(), engine::Exception);
    }
  }
}

// The attempts fail at 1 s and 4 s, so a 10 s run covers both and would also show a third one.
TEST_F(BackoffTest, ExhaustedAttemptsEndWithTheErrorAndItsLogLines) {
  ExponentialBackoffHandler handler(std::make_shared<BackoffConfiguration>(std::vector<float>{1, 3}, 2));
  auto run = handler.ExecuteWithBackoff(FailingAction(99), "pylon_assets");
  engine.RunFor(10.0, kDt);

  ASSERT_TRUE(run.IsFaulted());
  auto error = run.GetException();
  // Only engine::Exception is caught, so an error of another type escapes and fails the test.
  try {
    std::rethrow_exception(error);
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.Kind(), "Exception");
    EXPECT_EQ(e.Message(), "Exceeded maximum retry attempts for pylon_assets.");
    // The operation's last error survives as the inner exception of the retry error.
    EXPECT_EQ(engine::ExceptionMessage(e.InnerException()), "boom");
  }
  // The complete log is compared, so order matters too. "Will retry" follows a failure only while
  // an attempt is left; after the last failure the limit line takes its place.
  const std::vector<std::string> expected = {
      "[pylon_assets] Attempt #1. Waiting 1s before execution.",
      "[pylon_assets] Executing action.",
      "[pylon_assets] Attempt #1 failed: boom",
      "[pylon_assets] Will retry after 3s.",
      "[pylon_assets] Attempt #2. Waiting 3s before execution.",
      "[pylon_assets] Executing action.",
      "[pylon_assets] Attempt #2 failed: boom",
      "[pylon_assets] Exceeded maximum retry attempts (2).",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(handler.Strategy().GetCurrentAttempt(), 0);
}

TEST_F(BackoffTest, SuccessLogsAndTheNextRunStartsFromTheFirstWait) {
  ExponentialBackoffHandler handler;
  auto first = handler.ExecuteWithBackoff(FailingAction(1), "op");
  engine.RunUntil([&] { return first.IsCompleted(); }, 100.0, kDt);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(Lines().back(), "[op] Attempt #2 succeeded.");

  // Cleared so that front() is the second run's first line. That line is read before any frame,
  // because the call itself logs it.
  log.lines.clear();
  auto second = handler.ExecuteWithBackoff(FailingAction(0), "op");
  EXPECT_EQ(Lines().front(), "[op] Attempt #1. Waiting 1s before execution.");
  // This run is still in its first wait when the test ends, so it is let go instead of awaited.
  second.Forget();
}

TEST_F(BackoffTest, CancelDuringAWaitEndsTheRunAtOnceAndKeepsTheCounter) {
  ExponentialBackoffHandler handler;
  engine::CancellationTokenSource cts;
  auto run = handler.ExecuteWithBackoff(FailingAction(99), "op", cts.Token());
  engine.RunFor(1.5, kDt);  // attempt 1 failed at 1 s; now 0.5 s into the 2 s wait
  ASSERT_EQ(attemptTimesUs.size(), 1u);
  const auto linesBefore = Lines();

  cts.Cancel();
  EXPECT_TRUE(run.IsCanceled());  // inside Cancel, without another frame
  EXPECT_EQ(Lines(), linesBefore);  // a cancelled wait logs nothing
  // One failed attempt has been counted, and the cancelled wait neither adds to it nor resets it.
  EXPECT_EQ(handler.Strategy().GetCurrentAttempt(), 1);

  // Attempt 2 was due at 3 s. Running on to 6.5 s shows that the wait was really dropped.
  engine.RunFor(5.0, kDt);
  EXPECT_EQ(attemptTimesUs.size(), 1u);

  // The next run on the same handler goes on with the wait the cancelled one had reached.
  log.lines.clear();
  auto next = handler.ExecuteWithBackoff(FailingAction(0), "op");
  EXPECT_EQ(Lines().front(), "[op] Attempt #2. Waiting 2s before execution.");
  next.Forget();
}

// The token is looked at before the first "Waiting" line is written, so even the log stays empty.
TEST_F(BackoffTest, AlreadyCancelledTokenEndsTheRunWithoutAnAttemptOrALine) {
  ExponentialBackoffHandler handler;
  engine::CancellationTokenSource cts;
  cts.Cancel();
  auto run = handler.ExecuteWithBackoff(FailingAction(0), "op", cts.Token());
  EXPECT_TRUE(run.IsCanceled());
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(attemptTimesUs.empty());
}

TEST_F(BackoffTest, CancellationReportedByTheOperationIsLoggedAndPassedOn) {
  ExponentialBackoffHandler handler;
  // No token is involved: the exception type alone makes this a cancellation. It is not retried
  // like a failure, and the counter returns to 0.
  auto run = handler.ExecuteWithBackoff([] { throw engine::OperationCanceledException(); }, "op");
  engine.RunFor(2.0, kDt);
  ASSERT_TRUE(run.IsCanceled());
  EXPECT_EQ(Lines().back(), "[op] Attempt #1 canceled.");
  EXPECT_EQ(handler.Strategy().GetCurrentAttempt(), 0);
}

TEST_F(BackoffTest, AwaitsAnOperationThatTakesFrames) {
  ExponentialBackoffHandler handler;
  engine::CompletionSource<> done;
  int calls = 0;
  auto run = handler.ExecuteWithBackoff(
      std::function<engine::Task<>()>([&] {
        // The lambda holds `calls` and `done` by reference, so both must outlive the run.
        ++calls;
        return done.Task();
      }),
      "op");
  // The operation starts after the 1 s wait and stays pending for the other 2 s; one call shows
  // that a slow attempt is awaited, not repeated.
  engine.RunFor(3.0, kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(run.IsCompleted());
  // The handler resumes inside this call, so the checks below need no further frame.
  done.TrySetResult();
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(Lines().back(), "[op] Attempt #1 succeeded.");
}

TEST_F(BackoffTest, ZeroWaitEndsNextFrameAndTimeScaleZeroHoldsIt) {
  ExponentialBackoffHandler handler(std::make_shared<BackoffConfiguration>(std::vector<float>{0}, 0));
  auto run = handler.ExecuteWithBackoff(FailingAction(0), "op");
  EXPECT_TRUE(attemptTimesUs.empty());
  // Even a wait of 0 needs one frame: the action has not run when ExecuteWithBackoff returns.
  engine.Step(kDt);
  EXPECT_EQ(attemptTimesUs.size(), 1u);
  EXPECT_TRUE(run.IsCompletedSuccessfully());

  ExponentialBackoffHandler slow;
  engine.SetTimeScale(0.0f);
  auto held = slow.ExecuteWithBackoff(FailingAction(0), "op");
  // 100 frames are 12.5 s of unscaled time, far beyond the 1 s wait, which does not move at scale
  // 0.
  engine.RunFrames(100, kDt);
  EXPECT_EQ(attemptTimesUs.size(), 1u);
  engine.SetTimeScale(1.0f);
  // None of the wait was used up while held, so it takes the full 8 frames from here.
  engine.RunFor(1.0, kDt);
  EXPECT_EQ(attemptTimesUs.size(), 2u);
  EXPECT_TRUE(held.IsCompletedSuccessfully());
}

TEST_F(BackoffTest, ConfigurationChangesApplyFromTheNextAttempt) {
  auto config = std::make_shared<BackoffConfiguration>(std::vector<float>{1}, 0);
  ExponentialBackoffHandler handler(config);
  auto run = handler.ExecuteWithBackoff(FailingAction(99), "op");
  // Changed during the first wait, which was already taken from the old list.
  config->SetDelays({1, 4});
  // The run began without a limit and now stops after three attempts, at 1, 5 and 9 s. The third
  // wait repeats the last entry, 4.
  config->SetMaxAttempts(3);
  engine.RunFor(20.0, kDt);

  ASSERT_EQ(attemptTimesUs.size(), 3u);
  EXPECT_EQ(attemptTimesUs[0], 1 * kUsPerSecond);
  EXPECT_EQ(attemptTimesUs[1] - attemptTimesUs[0], 4 * kUsPerSecond);
  EXPECT_EQ(attemptTimesUs[2] - attemptTimesUs[1], 4 * kUsPerSecond);
  EXPECT_TRUE(run.IsFaulted());
}

TEST_F(BackoffTest, BadArgumentsFailWithoutALineOrACount) {
  // A negative delay passes construction and is reported only when a run comes to use it. The
  // missing actions are checked earlier, since they give their own errors on this same handler.
  ExponentialBackoffHandler handler(std::make_shared<BackoffConfiguration>(std::vector<float>{-1}, 0));

  auto noAction = handler.ExecuteWithBackoff(std::function<void()>(), "op");
  auto noAsyncAction = handler.ExecuteWithBackoff(std::function<engine::Task<>()>(), "op");
  auto negative = handler.ExecuteWithBackoff(FailingAction(0), "op");

  // Folds the error into one string for comparison; "?" stands for an exception that is not an
  // ArgumentException.
  auto paramOf = [](const engine::Task<>& task) {
    try {
      std::rethrow_exception(task.GetException());
    } catch (const engine::ArgumentException& e) {
      return e.ParamName() + "|" + e.Kind() + "|" + e.Message();
    } catch (...) {
    }
    return std::string("?");
  };
  EXPECT_EQ(paramOf(noAction), "action|ArgumentNullException|Value cannot be null. (Parameter 'action')");
  EXPECT_EQ(paramOf(noAsyncAction), "asyncAction|ArgumentNullException|Value cannot be null. (Parameter 'asyncAction')");
  // rfind with position 0 tests for a prefix, so text after the received delay does not matter.
  EXPECT_EQ(paramOf(negative).rfind("delay|ArgumentOutOfRangeException|Delay cannot be negative. Received delay: -1", 0),
            0u)
      << paramOf(negative);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(attemptTimesUs.empty());
  EXPECT_EQ(handler.Strategy().GetCurrentAttempt(), 0);
}

TEST_F(BackoffTest, EmptyWaitListIsRejected) {
  try {
    // An empty list is refused before any run can start, unlike the negative delay above.
    ExponentialBackoffHandler handler(std::make_shared<BackoffConfiguration>(std::vector<float>{}, 0));
    FAIL() << "expected an ArgumentException";
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "Delays");
    EXPECT_EQ(e.Message(), "Delays array cannot be null or empty. (Parameter 'Delays')");
  }

  // Emptied later through the shared configuration: the run fails instead of reading past the list.
  auto config = std::make_shared<BackoffConfiguration>();
  // The handler shares the configuration object, so emptying its list below reaches the handler
  // after its own check has passed.
  ExponentialBackoffHandler handler(config);
  config->SetDelays({});
  auto run = handler.ExecuteWithBackoff(FailingAction(0), "op");
  EXPECT_TRUE(run.IsFaulted());
  EXPECT_TRUE(attemptTimesUs.empty());
}

}  // namespace exponential_backoff_handler_test
}  // namespace Corvane::Framework
