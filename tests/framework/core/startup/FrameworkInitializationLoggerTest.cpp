/*
 * Drives the initialization logger directly and checks its three outputs: analytics events, lines
 * sent through the debug adapter, and duration lines picked up by the log capture. The fixture
 * gives the logger a recording adapter and a recording analytics provider, and the tests read
 * those back after each call. Time comes from the engine's clock, so durations are exact: a test
 * either runs frames between start and end or passes a start time set in the past.
 */
#include "framework/core/startup/FrameworkInitializationLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace framework_initialization_logger_test {

using Analytics::AnalyticsParameters;
using Analytics::RecordingAnalyticsProvider;
using std::chrono::microseconds;

// An eighth of a second is exact in binary and in microseconds, so durations can be compared as
// text without rounding.
constexpr double kDt = 0.125;

// The defaulted equality lets the tests compare whole lines, and vectors of them, in one
// expectation.
struct AdapterLine {
  std::string level;
  std::string tag;
  std::string message;
  bool operator==(const AdapterLine&) const = default;
};

// Stores what it is given and forwards nothing, so a line that went through the adapter is found
// here and not in the log capture.
class RecordingDebugAdapter : public IDebugAdapter {
 public:
  void Log(const TeskLogValue& tag, const TeskLogValue& message) override { Add("Log", tag, message); }
  void LogWarning(const TeskLogValue& tag, const TeskLogValue& message) override { Add("Warning", tag, message); }
  void LogError(const TeskLogValue& tag, const TeskLogValue& message) override { Add("Error", tag, message); }
  std::vector<AdapterLine> lines;

 private:
  void Add(const char* level, const TeskLogValue& tag, const TeskLogValue& message) {
    lines.push_back({level, tag.Text(), message.Text()});
  }
};

class InitializationLoggerTest : public ::testing::Test {
 protected:
  // Duration lines are read from the log capture because they do not pass through the adapter,
  // which would have kept them to itself.
  std::vector<std::string> DurationLines() const { return log.MessagesTagged("TeskFrameworkInitialization"); }

  engine::Engine engine;
  testing::TeskLogCapture log;
  std::shared_ptr<RecordingDebugAdapter> adapter = std::make_shared<RecordingDebugAdapter>();
  std::shared_ptr<RecordingAnalyticsProvider> analytics = std::make_shared<RecordingAnalyticsProvider>();
  // Must stay below the adapter and analytics members: members are built in declaration order, and
  // the logger takes both pointers when it is made.
  FrameworkInitializationLogger logger{adapter, analytics};
};

TEST_F(InitializationLoggerTest, AStepRunSendsItsStartAndEndEventsAndItsDuration) {
  const struct {
    InitializationPhase phase;
    const char* name;
  } phases[] = {{InitializationPhase::PreLoad, "PreLoad"},
                {InitializationPhase::Load, "Load"},
                {InitializationPhase::PostLoad, "PostLoad"}};
  for (const auto& p : phases) {
    SCOPED_TRACE(p.name);
    // The recorders live as long as the fixture, so without clearing them the second phase would
    // find four events instead of two.
    analytics->Clear();
    log.lines.clear();

    logger.StartStep("pylon_session", p.phase);
    // Three frames of 125 ms pass between this reading and EndStep, which gives the 375 ms
    // expected below.
    const UtcTime start = UtcNow();
    engine.RunFrames(3, kDt);
    logger.EndStep("pylon_session", p.phase, start);

    ASSERT_EQ(analytics->Events().size(), 2u);
    const AnalyticsParameters expected{{"step", "pylon_session"}, {"phase", p.name}};
    EXPECT_EQ(analytics->Events()[0].Name, "start_loading_step");
    EXPECT_EQ(analytics->Events()[0].Parameters, expected);
    EXPECT_EQ(analytics->Events()[1].Name, "end_loading_step");
    EXPECT_EQ(analytics->Events()[1].Parameters, expected);
    EXPECT_EQ(DurationLines(),
              std::vector<std::string>{std::string("pylon_session-") + p.name + " Initialization Duration: 375 ms"});
  }
}

TEST_F(InitializationLoggerTest, OnlyRunsLongerThanOneMillisecondWriteADurationLine) {
  struct Case {
    std::int64_t elapsedUs;
    const char* line;  // null: no line
  };
  // The limit itself is excluded: 1000 microseconds write nothing, while 1001 write 1.001 ms.
  const Case cases[] = {{0, nullptr}, {999, nullptr}, {1000, nullptr}, {1001, "s-Load Initialization Duration: 1.001 ms"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsedUs);
    log.lines.clear();
    analytics->Clear();
    // No frame runs between this UtcNow and the logger's own reading, so the elapsed time is
    // exactly the case's value. A moving clock would push the 1000 case over the limit.
    logger.EndStep("s", InitializationPhase::Load, UtcNow() - microseconds(c.elapsedUs));
    // The end event does not depend on the duration, nor on an earlier StartStep.
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"end_loading_step"});
    EXPECT_EQ(DurationLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST_F(InitializationLoggerTest, AFailedRunLogsTheErrorAndSendsTheErrorProgressEvent) {
  logger.StartStep("pylon_assets", InitializationPhase::Load);
  const UtcTime start = UtcNow();
  logger.StepError("pylon_assets", std::make_exception_ptr(engine::InvalidOperationException("no catalog")));
  logger.EndStep("pylon_assets", InitializationPhase::Load, start);

  EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"start_loading_step", "log_progress", "end_loading_step"}));
  const auto& progress = analytics->Events()[1].Parameters;
  EXPECT_EQ(progress, (AnalyticsParameters{{"progress_name", "pylon_assets-Error"}, {"progress_status", 2}}));
  // Pins the stored type as well as the value: the status is held as a 32-bit integer.
  EXPECT_TRUE(progress.Find("progress_status")->Is<std::int32_t>());

  // Exactly one line: neither the start nor the end of the step writes to the adapter.
  ASSERT_EQ(adapter->lines.size(), 1u);
  EXPECT_EQ(adapter->lines[0], (AdapterLine{"Error", "TeskFrameworkInitialization",
                                            "Error in loading step: pylon_assets\nInvalidOperationException: no catalog"}));
}

TEST_F(InitializationLoggerTest, CompletionEventsCarryMillisecondsAndTheStepCount) {
  // 2,500,250 microseconds become 2500.25 ms, so the fraction must survive the conversion. The
  // event name is passed in here, while the post-load call takes none and uses a fixed one.
  logger.LogInitializationComplete(microseconds(2'500'250), 15, "sdk_loading_event");
  logger.LogPostLoadComplete(microseconds(125'000), 2);

  ASSERT_EQ(analytics->Events().size(), 2u);
  EXPECT_EQ(analytics->Events()[0].Name, "sdk_loading_event");
  EXPECT_EQ(analytics->Events()[0].Parameters, (AnalyticsParameters{{"duration", 2500.25}, {"steps", 15}}));
  // The duration is held as a double and the step count as a 32-bit integer.
  EXPECT_TRUE(analytics->Events()[0].Parameters.Find("duration")->Is<double>());
  EXPECT_TRUE(analytics->Events()[0].Parameters.Find("steps")->Is<std::int32_t>());
  EXPECT_EQ(analytics->Events()[1].Name, "sdk_post_loading_event");
  EXPECT_EQ(analytics->Events()[1].Parameters, (AnalyticsParameters{{"duration", 125.0}, {"steps", 2}}));

  // The text drops trailing zeros: the 125.0 of the event is written as 125 ms.
  const std::vector<AdapterLine> expected = {
      {"Log", "TeskFrameworkInitialization", "Tesk Framework has initialized! Total Loading Duration: 2500.25 ms"},
      {"Log", "TeskFrameworkInitialization",
       "Tesk Framework post-load has completed! Total Post-Loading Duration: 125 ms"},
  };
  EXPECT_EQ(adapter->lines, expected);
}

TEST_F(InitializationLoggerTest, ErrorsOfTheAnalyticsFacadeReachTheCaller) {
  // Fails on the first event, so StartStep cannot get past its tracking call.
  class ThrowingAnalytics : public RecordingAnalyticsProvider {
   public:
    void TrackEvent(const std::string&, const AnalyticsParameters&) override { throw engine::InvalidOperationException("down"); }
  };
  FrameworkInitializationLogger failing(adapter, std::make_shared<ThrowingAnalytics>());
  EXPECT_THROW(failing.StartStep("pylon_init", InitializationPhase::PreLoad), engine::InvalidOperationException);
}

}  // namespace framework_initialization_logger_test
}  // namespace Corvane::Framework
