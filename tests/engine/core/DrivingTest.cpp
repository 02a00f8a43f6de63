// Driving the engine from tests, the frame-time statics and the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

// Each helper is judged by the frames it steps and by its result. A coarse step may overshoot:
// RunFor(0.1, 0.03) needs 4 frames, because 3 * 30000 us = 90000 us falls short of 100000 us.
// RunUntil with 0.1 s stops after 6 frames, since 5 make only 83335 us.
TEST(Engine, RunHelpersStepTheFramesTheyPromise) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<bool(Engine&)> run;  // the helper's result (true when it returns none)
    std::int64_t frames;
    bool result;
  };
  // 1/60 s rounds to 16667 us: 60 frames are 1000020 us, 6 frames 100002 us.
  const Case cases[] = {
      {"RunFrames", 1, [](Engine& e) { return e.RunFrames(3), true; }, 3, true},
      {"RunFor a second", 1, [](Engine& e) { return e.RunFor(1.0), true; }, 60, true},
      {"RunFor counts unscaled time", 0, [](Engine& e) { return e.RunFor(0.5), true; }, 30, true},
      {"RunFor with a coarse step overshoots once", 1, [](Engine& e) { return e.RunFor(0.1, 0.03), true; }, 4, true},
      {"RunFor nothing", 1, [](Engine& e) { return e.RunFor(0), true; }, 0, true},
      {"RunUntil tries before each frame", 1,
       [](Engine& e) { return e.RunUntil([&e] { return e.GetClock().frameCount >= 5; }); }, 5, true},
      {"RunUntil already true", 1, [](Engine& e) { return e.RunUntil([] { return true; }); }, 0, true},
      {"RunUntil gives up after its time", 0, [](Engine& e) { return e.RunUntil([] { return false; }, 0.1); }, 6,
       false},
      {"RunUntil true in the last frame", 1,
       [](Engine& e) { return e.RunUntil([&e] { return e.GetClock().frameCount >= 6; }, 0.1); }, 6, true},
  };
  // A fresh engine for each case lets frameCount start at 0 and so equal the number of frames
  // stepped. The cases with time scale 0 would run forever if the helpers measured scaled time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.SetTimeScale(c.timeScale);
    EXPECT_EQ(c.run(e), c.result);
    EXPECT_EQ(e.GetClock().frameCount, c.frames);
  }
}

// Quit is called in the middle of frame 3. That frame is the last one, whichever helper is
// stepping, and RunUntil answers false because its condition was never met.
TEST(Engine, AQuitStopsTheRunHelpers) {
  const std::function<void(Engine&)> runs[] = {
      [](Engine& e) { e.RunFrames(100); },
      [](Engine& e) { e.RunFor(10.0); },
      [](Engine& e) { EXPECT_FALSE(e.RunUntil([] { return false; })); },
  };
  for (const auto& run : runs) {
    // The engine must be new for each helper, as a quit request would otherwise carry over into
    // the next run.
    Engine e;
    e.AddStageHandler(FrameStage::Update, [&e] {
      if (e.GetClock().frameCount == 3) e.Quit(2);
    });
    run(e);
    EXPECT_EQ(e.GetClock().frameCount, 3);
    EXPECT_TRUE(e.QuitRequested());
    EXPECT_EQ(e.ExitCode(), 2);
  }
}

TEST(Engine, RunHelpersThatCouldNeverEndAreRefusedWithAnError) {
  Engine e;
  testing::LogRecorder log(e);
  // No time would pass: these would step forever.
  e.RunFor(1.0, 0.0);
  // 1e-7 s is a tenth of a microsecond and rounds to a step of 0 us, so it is refused just like an
  // explicit zero.
  EXPECT_FALSE(e.RunUntil([] { return false; }, 1.0, 1e-7));
  EXPECT_EQ(e.GetClock().frameCount, 0);
  EXPECT_EQ(log.CountErrors(), 2u);
  EXPECT_TRUE(log.Contains("Engine::RunFor: a step of 0 us never reaches the end; ignored."));
  EXPECT_TRUE(log.Contains("Engine::RunUntil: a step of 0 us never reaches the end; ignored."));
  // The condition is tried before the step is judged, so a condition that already holds succeeds
  // even with a step of 0 and logs no error.
  EXPECT_TRUE(e.RunUntil([] { return true; }, 1.0, 0.0)) << "nothing to step for";

  // From inside a frame no frame can be stepped, so the clock would never move.
  std::vector<bool> results;
  e.AddStageHandler(FrameStage::Update, [&] {
    // Limits the nested calls to the first frame, so each helper is refused exactly once.
    if (e.GetClock().frameCount != 1) return;
    e.RunFrames(5);
    e.RunFor(1.0);
    results.push_back(e.RunUntil([] { return false; }));
  });
  e.Step();
  EXPECT_EQ(e.GetClock().frameCount, 1);
  EXPECT_EQ(results, std::vector<bool>{false});
  // A refusal is an error line in the log, not an exception that escapes the handler.
  EXPECT_EQ(e.Console().UnhandledErrors().size(), 0u);
  for (const char* helper : {"RunFrames", "RunFor", "RunUntil"}) {
    EXPECT_TRUE(log.Contains(std::string("Engine::") + helper + " called from inside a frame; ignored.")) << helper;
  }
  // Two refusals for the zero steps above and three from inside the frame.
  EXPECT_EQ(log.CountErrors(), 5u) << "one line per refused call";
}

TEST(Time, StaticsReadTheFrameBeingRun) {
  Engine e;
  e.SetTimeScale(0.5f);
  e.SetLocalOffsetUs(3600LL * 1000000);
  // Overwritten in each Update, so after the run it holds the values of the second frame.
  std::vector<float> inUpdate;
  e.AddStageHandler(FrameStage::Update, [&] {
    inUpdate = {Time::deltaTime(), Time::unscaledDeltaTime(), Time::time(), Time::unscaledTime(),
                static_cast<float>(Time::frameCount())};
  });
  e.RunFrames(2, 0.25);
  // The clock moves at the start of a frame: Update reads the values of its own frame.
  EXPECT_EQ(inUpdate, (std::vector<float>{0.125f, 0.25f, 0.25f, 0.5f, 2.0f}));
  EXPECT_EQ(Time::timeAsDouble(), 0.25);
  EXPECT_EQ(Time::unscaledTimeAsDouble(), 0.5);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  // The monotonic and wall clocks follow unscaled time: 2 * 250000 us, whatever the scale. The
  // local clock adds its offset of one hour on top.
  EXPECT_EQ(e.MonotonicUs(), 500000);
  EXPECT_EQ(e.UtcNowUs(), kDefaultEpochUs + 500000);
  EXPECT_EQ(e.LocalNowUs(), kDefaultEpochUs + 500000 + 3600LL * 1000000);
  Time::setTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale stops time rather than reversing it";
  // At scale 0 frames still run and unscaled time goes on, while the scaled delta is 0.
  e.Step(0.25);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

TEST(Log, LevelsReachTheHookFirstAndAreKeptWithTheirFrame) {
  Engine e;
  struct Seen {
    LogLevel level;
    std::string message;
    std::size_t keptBefore;
  };
  std::vector<Seen> seen;
  // The hook notes how many lines are kept at the moment it is called, which shows whether it runs
  // before or after the line is stored.
  e.Console().OnMessage += [&](LogLevel level, const std::string& message) {
    seen.push_back({level, message, e.Console().Entries().size()});
  };
  Debug::Log("info line");
  e.Step();
  Debug::LogWarning("warning line");
  Debug::LogError("error line");
  Debug::LogUnhandled(std::make_exception_ptr(FormatException("bad digits")), "Load");

  ASSERT_EQ(seen.size(), 4u);
  const char* expected[] = {"info line", "warning line", "error line",
                            "Unhandled exception in Load: FormatException: bad digits"};
  const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Error};
  // A reference to the live list, not a copy, so it also shows the trimming at the end of the
  // test.
  const auto& kept = e.Console().Entries();
  ASSERT_EQ(kept.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(seen[i].message, expected[i]);
    EXPECT_EQ(seen[i].level, levels[i]);
    EXPECT_EQ(seen[i].keptBefore, i) << "the hook hears a line before it is kept";
    EXPECT_EQ(kept[i].message, expected[i]);
    EXPECT_EQ(kept[i].level, levels[i]);
    // The first line was logged before any step and carries frame 0; the other three came after
    // one step.
    EXPECT_EQ(kept[i].frame, i == 0 ? 0 : 1);
  }
  // The unhandled list holds the exception's own text, without the context "Load" that the log
  // line adds.
  EXPECT_EQ(e.Console().UnhandledErrors(), std::vector<std::string>{"FormatException: bad digits"});
  EXPECT_STREQ(ToString(LogLevel::Warning), "Warning");

  // The oldest lines make room beyond the capacity.
  e.Console().capacity = 2;
  // Room is made when a line is added: with a capacity of 2, the fifth line pushes out the three
  // oldest and leaves the last two.
  Debug::Log("fifth");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].message, "Unhandled exception in Load: FormatException: bad digits");
  EXPECT_EQ(kept[1].message, "fifth");
}

TEST(Log, AThrowingHookIsReportedOnceAndTheLineIsStillKept) {
  Engine e;
  std::vector<std::string> heard;
  // Throws on every call, including the one for the report about itself, so a logger that reported
  // each failure would loop without end.
  e.Console().OnMessage += [&](LogLevel, const std::string& message) {
    heard.push_back(message);
    throw InvalidOperationException("hook broke");
  };
  const std::string report = "Unhandled exception in log hook: InvalidOperationException: hook broke";
  for (const char* line : {"first", "second"}) {
    SCOPED_TRACE(line);
    heard.clear();
    // Clear has to empty the unhandled errors along with the lines, or the second pass would find
    // two errors instead of one. The second pass also shows that a hook stays subscribed after it
    // has thrown.
    e.Console().Clear();
    EXPECT_NO_THROW(Debug::LogWarning(line));
    // The hook also throws on its own report; that one is dropped rather than reported again.
    EXPECT_EQ(heard, (std::vector<std::string>{line, report}));
    const auto& kept = e.Console().Entries();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].message, line);
    EXPECT_EQ(kept[0].level, LogLevel::Warning);
    EXPECT_EQ(kept[1].message, report);
    EXPECT_EQ(kept[1].level, LogLevel::Error);
    EXPECT_EQ(e.Console().UnhandledErrors(), std::vector<std::string>{"InvalidOperationException: hook broke"});
  }
}

TEST(Log, EachEngineHasItsOwnConsoleAndLinesWithoutOneAreNotLost) {
  {
    Engine first;
    Debug::Log("in the first");
    {
      Engine second;
      Debug::Log("in the second");
      EXPECT_EQ(second.Console().Entries().size(), 1u);
    }
    // With the inner engine destroyed, the first one is current again and receives the line as its
    // second entry.
    Debug::Log("first again");
    ASSERT_EQ(first.Console().Entries().size(), 2u);
    EXPECT_EQ(first.Console().Entries()[1].message, "first again");
  }
  // Both engines are gone here. Logging must still work without a current engine, as during
  // shutdown, and must not throw.
  EXPECT_NO_THROW(Debug::LogError("no engine running"));
  EXPECT_NO_THROW(Debug::LogUnhandled(std::make_exception_ptr(IOException("disk")), "shutdown"));
}

}  // namespace
}  // namespace engine
