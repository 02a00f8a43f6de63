/*
 * Checks a wrapper that times an awaited task and logs the elapsed milliseconds under a tag. Tests
 * hold the task open with a completion source, step the engine by a known time and then complete
 * it by hand. Results, errors and cancellation must come through the wrapper unchanged, and only
 * success writes a line.
 */
#include "framework/core/utils/TaskExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace task_extensions_test {

// An exact binary step: 10 frames are 1250 ms.
constexpr double kDt = 0.125;
constexpr int kFrames = 10;
// kFrames * kDt in milliseconds: 10 * 0.125 s = 1250 ms.
constexpr long long kElapsedMs = 1250;

TEST(TaskExtensions, DebugTimerLogsTheMillisecondsOfTheAwait) {
  struct Case {
    std::optional<std::string> name;
    std::string line;
  };
  // Without a name the line falls back to "Operation".
  const Case cases[] = {
      {"Fetch config", "Fetch config took " + std::to_string(kElapsedMs) + " ms"},
      {std::nullopt, "Operation took " + std::to_string(kElapsedMs) + " ms"},
  };
  for (const auto& c : cases) {
    // Engine and log are new for each row, so the log holds no line from the row before.
    engine::Engine engine;
    testing::TeskLogCapture log;
    // These frames take 375 ms; a timer that counted them would report 1625.
    engine.RunFrames(3, kDt);  // time before the call is not counted
    engine::CompletionSource<> source;
    auto timed = TaskExtensions::DebugTimer(source.Task(), "Timer", c.name);
    engine.RunFrames(kFrames, kDt);
    // The line is written on completion, so nothing may appear while the task is pending.
    EXPECT_TRUE(log.MessagesTagged("Timer").empty());
    source.TrySetResult();
    ASSERT_TRUE(timed.IsCompletedSuccessfully());
    EXPECT_EQ(log.MessagesTagged("Timer"), std::vector<std::string>{c.line});
  }
}

TEST(TaskExtensions, DebugTimerPassesTheResultOn) {
  engine::Engine engine;
  testing::TeskLogCapture log;
  engine::CompletionSource<int> source;
  auto timed = TaskExtensions::DebugTimer(source.Task(), "Timer", std::string("Count"));
  engine.RunFrames(kFrames, kDt);
  source.TrySetResult(42);
  ASSERT_TRUE(timed.IsCompletedSuccessfully());
  EXPECT_EQ(timed.Result(), 42);
  EXPECT_EQ(log.MessagesTagged("Timer"), std::vector<std::string>{"Count took 1250 ms"});
}

TEST(TaskExtensions, DebugTimerPassesFailuresOnAndLogsNothing) {
  engine::Engine engine;
  testing::TeskLogCapture log;
  engine::CompletionSource<> failing;
  engine::CompletionSource<int> cancelled;
  // Both tasks run for the same 1250 ms, so the empty log below is due to how they end, not to a
  // lack of elapsed time.
  auto timedFailure = TaskExtensions::DebugTimer(failing.Task(), "Timer");
  auto timedCancel = TaskExtensions::DebugTimer(cancelled.Task(), "Timer");
  engine.RunFrames(kFrames, kDt);
  failing.TrySetException(std::runtime_error("boom"));
  cancelled.TrySetCanceled();
  ASSERT_TRUE(timedFailure.IsFaulted());
  try {
    // The original exception type must survive, not just its text: another type would escape this
    // try.
    std::rethrow_exception(timedFailure.GetException());
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "boom");
  }
  EXPECT_TRUE(timedCancel.IsCanceled());
  EXPECT_TRUE(log.MessagesTagged("Timer").empty());
}

}  // namespace task_extensions_test
}  // namespace Corvane::Framework
