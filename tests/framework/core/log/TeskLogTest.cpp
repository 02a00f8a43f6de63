/*
 * Follows a log line to its two outputs: first a hook, which gets the tag and message whatever the
 * level, then the console, which a level mask guards. The console text has the form "[Tesk/tag]:
 * message". Mask and hook belong to the engine's lifetime, so a test with a new engine starts at
 * ERROR with no hook. Console lines are read from a recorder, hook calls from a capture object or
 * a lambda.
 */
#include "framework/core/log/TeskLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/testing/LogRecorder.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

using engine::LogLevel;

class TeskLogTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  // Built from the engine, so it has to be declared after it; it is also destroyed before it.
  engine::testing::LogRecorder console{engine};
};

TEST_F(TeskLogTest, BeforeTheAdapterExistsOnlyErrorsReachTheConsoleInTheLineForm) {
  testing::TeskLogCapture hook;
  TeskLog::Log("Step", "ordinary");
  TeskLog::LogWarning("Step", "careful");
  TeskLog::LogError("Step", "broken");

  ASSERT_EQ(console.Lines().size(), 1u);
  EXPECT_EQ(console.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(console.Lines()[0].message, "[Tesk/Step]: broken");
  // The hook saw all three, with the tag and the message as given, not the console text.
  ASSERT_EQ(hook.lines.size(), 3u);
  EXPECT_EQ(hook.lines[0].tag, "Step");
  EXPECT_EQ(hook.lines[0].message, "ordinary");
  EXPECT_EQ(hook.lines[1].message, "careful");
  EXPECT_EQ(hook.lines[2].message, "broken");
}

TEST_F(TeskLogTest, SetLogLevelSilencesTheConsoleWhateverLevelIsAsked) {
  const TeskLogLevel asked[] = {TeskLogLevel::NONE, TeskLogLevel::ERROR, TeskLogLevel::WARNING, TeskLogLevel::DEBUG,
                                TeskLogLevel::ALL};
  for (auto level : asked) {
    SCOPED_TRACE(ToString(level));
    TeskLog::SetLogLevel(level);
    EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::NONE);

    // Made anew in each round, so it counts this round's three lines alone. A mask of NONE does
    // not keep them from the hook.
    testing::TeskLogCapture hook;
    TeskLog::Log("Tag", "a");
    TeskLog::LogWarning("Tag", "b");
    TeskLog::LogError("Tag", "c");
    EXPECT_EQ(hook.lines.size(), 3u);
  }
  // One check covers all the rounds, since the recorder outlives the loop: 5 levels with 3 calls
  // each make 15 calls and no console line.
  EXPECT_TRUE(console.Lines().empty());
}

TEST_F(TeskLogTest, HookRunsBeforeTheConsoleLineIsWritten) {
  std::vector<std::size_t> consoleLinesSeenByHook;
  TeskLog::OnLog() = [&](const TeskLogValue&, const TeskLogValue&) {
    // Notes how many console lines exist while the hook runs: 0 for the first error, 1 for the
    // second. Writing to the console before calling the hook would give 1 and 2.
    consoleLinesSeenByHook.push_back(console.Lines().size());
  };
  TeskLog::LogError("Tag", "first");
  TeskLog::LogError("Tag", "second");
  EXPECT_EQ(consoleLinesSeenByHook, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(console.Lines().size(), 2u);
}

TEST_F(TeskLogTest, AThrowingHookReachesTheCallerAndNothingIsWritten) {
  TeskLog::OnLog() = [](const TeskLogValue&, const TeskLogValue&) { throw std::runtime_error("sink down"); };
  // The exception leaves LogError before the console step is reached, so code that logs must be
  // ready for whatever its hook throws.
  EXPECT_THROW(TeskLog::LogError("Tag", "lost"), std::runtime_error);
  EXPECT_TRUE(console.Lines().empty());
}

TEST_F(TeskLogTest, AbsentTagOrMessageLeavesItsPlaceEmpty) {
  struct Case {
    TeskLogValue tag;
    TeskLogValue message;
    const char* line;
  };
  const Case cases[] = {
      {nullptr, "message", "[Tesk/]: message"},
      {"Tag", nullptr, "[Tesk/Tag]: "},
      {nullptr, nullptr, "[Tesk/]: "},
      {"Tag", "", "[Tesk/Tag]: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The text form does not tell a null message from an empty one: both give "[Tesk/Tag]: ", with
    // the space at the end kept.
    EXPECT_EQ(TeskLog::Format(c.tag, c.message), c.line);
  }

  testing::TeskLogCapture hook;
  TeskLog::LogError(nullptr, nullptr);
  ASSERT_EQ(console.Lines().size(), 1u);
  EXPECT_EQ(console.Lines()[0].message, "[Tesk/]: ");
  // The hook tells an absent value from an empty one.
  ASSERT_EQ(hook.lines.size(), 1u);
  EXPECT_FALSE(hook.lines[0].tag.has_value());
  EXPECT_FALSE(hook.lines[0].message.has_value());
}

TEST_F(TeskLogTest, AnErrorAsMessageIsLoggedInItsTextForm) {
  // The message is an exception pointer here, not a string. Its logged form is the error's type
  // name, a colon and the error's own message.
  auto error = std::make_exception_ptr(engine::InvalidOperationException("bad state"));
  TeskLog::LogError("Tag", error);
  ASSERT_EQ(console.Lines().size(), 1u);
  EXPECT_EQ(console.Lines()[0].message, "[Tesk/Tag]: InvalidOperationException: bad state");
}

TEST_F(TeskLogTest, WithoutAHookALineOnlyMeetsTheMask) {
  // OnLog() tests false while no hook is set. The lines below then depend on the starting mask
  // alone: ERROR drops "quiet" and lets "loud" through.
  ASSERT_FALSE(TeskLog::OnLog());
  TeskLog::Log("Tag", "quiet");
  TeskLog::LogError("Tag", "loud");
  ASSERT_EQ(console.Lines().size(), 1u);
  EXPECT_EQ(console.Lines()[0].message, "[Tesk/Tag]: loud");
}

TEST(TeskLogLifetime, MaskAndHookStartOverWithEachEngine) {
  // Declared before both engines, so the reference kept in the hook stays valid for as long as
  // either engine lives.
  int calls = 0;
  {
    engine::Engine first;
    TeskLog::OnLog() = [&](const TeskLogValue&, const TeskLogValue&) { ++calls; };
    TeskLog::SetLogLevel(TeskLogLevel::ALL);
    TeskLog::Log("Tag", "seen");
    EXPECT_EQ(calls, 1);
  }
  engine::Engine second;
  engine::testing::LogRecorder console(second);
  // The first engine ended at NONE, so ERROR is a new start value and not a leftover.
  EXPECT_EQ(TeskLog::CurrentLogLevel(), TeskLogLevel::ERROR);
  EXPECT_FALSE(TeskLog::OnLog());
  TeskLog::LogError("Tag", "again");
  // Still 1: the hook went away with the first engine and did not see "again".
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(console.Lines().size(), 1u);
}

}  // namespace
}  // namespace Corvane::Framework
