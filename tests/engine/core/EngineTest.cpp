/*
 * Checks the engine's frame loop, clock, temporary folder and error text, along with the events
 * that carry its notifications. Most tests register stage handlers or subscribers, step the engine
 * and compare the recorded calls with the expected order. Handlers may add or remove others while
 * a stage or an event is running, and the tests fix when such a change takes effect. The folder
 * tests alter TMPDIR, which belongs to the whole process, so a scoped guard puts it back before
 * the next engine is made.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(Engine, RunsStagesInFrameOrderAndKeepsGoingAfterAThrow) {
  Engine e;
  std::vector<std::string> trace;
  // Added in reverse so the order comes from the stage, not from registration.
  for (int s = static_cast<int>(FrameStage::Count) - 1; s >= 0; --s) {
    auto stage = static_cast<FrameStage>(s);
    e.AddStageHandler(stage, [&trace, stage] { trace.push_back(ToString(stage)); });
  }
  // Throws in the middle of the frame: the later stages must still appear in the trace, and the
  // exception must end up among the unhandled errors.
  e.AddStageHandler(FrameStage::Update, [] { throw std::runtime_error("boom"); });
  // The default fixed step of 0.02 s is longer than one frame of 1/60 s, so a single Step would
  // not reach it and "Fixed" would be missing from the trace.
  e.fixedDeltaTime = 1.0 / 60.0;
  e.Step();
  const std::vector<std::string> expected = {"SceneChanges", "Input",      "Start",     "Fixed",
                                             "Tasks",        "Update",     "Routines",  "Tweens",
                                             "LateUpdate",   "LateStart",  "Layout",    "Destroy",
                                             "EndOfFrame"};
  EXPECT_EQ(trace, expected);
  ASSERT_EQ(e.Console().UnhandledErrors().size(), 1u);
  EXPECT_EQ(e.Console().UnhandledErrors()[0], "std::exception: boom");
}

// Points TMPDIR elsewhere for one scope.
class TempDirVariable {
 public:
  explicit TempDirVariable(const std::string& value) {
    // The old value is copied into a string at once, because the pointer from getenv may become
    // invalid when setenv changes the variable.
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  ~TempDirVariable() {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // A copy would restore the variable a second time, at the end of some other scope.
  TempDirVariable(const TempDirVariable&) = delete;
  TempDirVariable& operator=(const TempDirVariable&) = delete;

 private:
  // Empty when TMPDIR was not set at all, which the destructor answers with unsetenv rather than
  // with an empty value.
  std::optional<std::string> saved_;
};

TEST(Engine, ThrowsIOExceptionWhenItsTemporaryDataFolderCannotBeMade) {
  // The path is worked out before TMPDIR is changed, and the process id keeps test processes
  // running side by side from using the same file.
  const auto file = std::filesystem::temp_directory_path() / ("dunmere-not-a-folder-" + std::to_string(::getpid()));
  // The unnamed stream is closed at the end of this statement, so the file is on disk before the
  // first case needs it.
  std::ofstream(file) << "x";
  struct Case {
    const char* what;
    std::string tmpdir;
  };
  const Case cases[] = {
      {"a file", file.string()},
      {"a folder the kernel lets nobody create in, root included", "/proc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirVariable tmpdir(c.tmpdir);
    EXPECT_THROW({ Engine engine; }, IOException);
    // A constructor that throws must not leave a half-made engine behind as the current one.
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
  }
  std::filesystem::remove(file);
  Engine usable;  // and the next one still gets its folder
  EXPECT_TRUE(std::filesystem::is_directory(usable.PersistentDataPath()));
}

// An engine's own temporary folder is made by the first write into it and goes with the engine;
// one that never writes leaves nothing to remove.
TEST(Engine, ItsTemporaryFolderIsMadeByTheFirstWrite) {
  const struct {
    const char* what;
    std::function<void()> use;
    bool made;
  } cases[] = {
      {"preferences read, nothing changed",
       [] {
         Preferences::GetInt("k");
         Preferences::Save();
       },
       false},
      {"a preference saved",
       [] {
         Preferences::SetInt("k", 1);
         Preferences::Save();
       },
       true},
      {"the folder asked for to write in", [] { Engine::Current().PersistentDataPath(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path folder;
    {
      Engine engine;
      // Gives the path without making the folder, unlike PersistentDataPath, which creates it.
      // Using the latter here would spoil the check that follows.
      folder = engine.PersistentDataPathToRead();
      EXPECT_FALSE(std::filesystem::exists(folder));
      c.use();
      EXPECT_EQ(std::filesystem::is_directory(folder), c.made);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
}

TEST(Engine, ClockCountsWholeMicrosecondsAndScalesDelta) {
  Engine e;
  e.SetTimeScale(0.5f);
  e.RunFrames(3, 1.0 / 60.0);
  EXPECT_EQ(e.GetClock().frameCount, 3);
  EXPECT_EQ(e.GetClock().unscaledTimeUs, 3 * 16667);
  // Scaling is rounded in each frame: 16667 * 0.5 = 8333.5 becomes 8334, so three frames give
  // 25002 us. Scaling the total of 50001 us once would give a smaller number.
  EXPECT_EQ(e.GetClock().timeUs, 3 * 8334);
  EXPECT_EQ(e.UtcNowUs(), kDefaultEpochUs + 3 * 16667);
}

TEST(Engine, FixedStepsFollowScaledTime) {
  Engine e;
  int fixed = 0;
  e.AddStageHandler(FrameStage::Fixed, [&] { ++fixed; });
  // Each frame covers two and a half fixed steps. The remainder has to carry over to the next
  // frame; dropping it would give 20 steps instead of 25.
  e.RunFrames(10, 0.05);  // 0.5 s over 0.02 s steps
  EXPECT_EQ(fixed, 25);
  e.SetTimeScale(0);
  e.RunFrames(10, 0.05);
  EXPECT_EQ(fixed, 25);
}

TEST(Engine, HandlerAddedDuringAStageWaitsForTheNextFrame) {
  Engine e;
  int late = 0;
  e.AddStageHandler(FrameStage::Update, [&] {
    // Adds the handler in frame 1 only, so the count of 1 after the second frame comes from a
    // single late handler.
    if (e.GetClock().frameCount == 1) e.AddStageHandler(FrameStage::Update, [&] { ++late; });
  });
  e.Step();
  EXPECT_EQ(late, 0);
  e.Step();
  EXPECT_EQ(late, 1);
}

TEST(Engine, RemovingAStageHandlerDuringItsStageSkipsOnlyThatOne) {
  Engine e;
  std::vector<std::string> calls;
  // Both ids are captured by reference, since the second handler is registered before the third
  // one has an id.
  SubscriptionId first = 0;
  SubscriptionId third = 0;
  first = e.AddStageHandler(FrameStage::Update, [&] { calls.push_back("first"); });
  e.AddStageHandler(FrameStage::Update, [&] {
    calls.push_back("second");
    // The first handler has already run in this frame, so its removal shows from the next frame
    // on, while the third is skipped at once. In the second frame both ids are already gone, and
    // removing them again does nothing.
    e.RemoveStageHandler(FrameStage::Update, first);
    e.RemoveStageHandler(FrameStage::Update, third);
  });
  third = e.AddStageHandler(FrameStage::Update, [&] { calls.push_back("third"); });
  e.AddStageHandler(FrameStage::Update, [&] { calls.push_back("fourth"); });
  e.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "fourth"}));
  calls.clear();
  e.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "fourth"}));
}

TEST(Errors, ToStringNamesKindMessageAndInner) {
  std::exception_ptr inner = std::make_exception_ptr(ArgumentOutOfRangeException("phase", "7"));
  Exception outer("Outer failed", inner);
  EXPECT_EQ(outer.ToString(),
            "Exception: Outer failed ---> ArgumentOutOfRangeException: Specified argument was out of the range of "
            "valid values. (Parameter 'phase')\nActual value was 7.");
  EXPECT_TRUE(IsCancellation(std::make_exception_ptr(OperationCanceledException())));
  EXPECT_FALSE(IsCancellation(inner));
}

TEST(Engine, PauseReachesListenersBeforePersistence) {
  Engine e;
  std::vector<std::string> order;
  // Subscribed first on purpose: the order must come from the two events, so that whatever
  // listeners change on a pause is there before it is persisted.
  e.AfterPauseChanged += [&](bool) { order.push_back("persist"); };
  e.PauseChanged += [&](bool p) { order.push_back(p ? "paused" : "resumed"); };
  e.SetPaused(true);
  EXPECT_EQ(order, (std::vector<std::string>{"paused", "persist"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Event, ACopyKeepsItsOwnHandlers) {
  Event<> original;
  int calls = 0;
  auto id = original += [&] { ++calls; };
  Event<> copy = original;
  // The copy carries over the handler under the same id, but removing it there leaves the
  // original's handler in place, so only the original's raise is counted.
  copy -= id;
  original.Invoke();
  copy.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(Event, AHandlerRemovedDuringARaiseBeforeItsTurnIsNotCalled) {
  Event<> event;
  std::vector<int> calls;
  // Captured by reference because the id exists only after the second subscription, made below.
  SubscriptionId second = 0;
  event += [&] {
    calls.push_back(1);
    event -= second;
  };
  second = event += [&] { calls.push_back(2); };
  event.Invoke();
  EXPECT_EQ(calls, std::vector<int>{1});
}

}  // namespace
}  // namespace engine
