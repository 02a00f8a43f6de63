#include "framework/core/startup/LoadingMessageRotator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Corvane::Framework {
namespace loading_message_rotator_test {

using Mode = LoadingMessageSelectionMode;
using Trigger = LoadingMessageRotationTriggerMode;

// 0.5 s of interval is 4 frames of this exact step.
constexpr double kDt = 0.125;
constexpr float kInterval = 0.5f;

const std::vector<std::string> kABC = {"A", "B", "C"};

class RotatorTest : public ::testing::Test {
 protected:
  std::string Shown() const { return info.Value().value_or("<none>"); }

  /// The first message and `changes` more, advanced by the timer or by hand as the trigger says.
  std::vector<std::string> Run(Mode mode, Trigger trigger, int changes, std::uint64_t seed) {
    engine::Random::Seed(seed);
    LoadingMessageRotator rotator(info, kABC, mode, trigger == Trigger::IntervalBased ? kInterval : 0.0f, trigger);
    std::vector<std::string> shown{Shown()};
    for (int i = 0; i < changes; ++i) {
      if (trigger == Trigger::IntervalBased) {
        engine.RunFrames(4, kDt);
      } else {
        rotator.AdvanceMessage();
      }
      shown.push_back(Shown());
    }
    return shown;
  }

  engine::Engine engine;
  LoadingMessageRotator::LoadingInfo info;
};

TEST_F(RotatorTest, EachSelectionModeByIntervalAndByStep) {
  struct Case {
    Mode mode;
    const char* name;
  };
  const Case cases[] = {{Mode::Sequential, "Sequential"}, {Mode::Random, "Random"}, {Mode::UniqueRandom, "UniqueRandom"}};
  for (const auto& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u, 42u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const auto byInterval = Run(c.mode, Trigger::IntervalBased, 8, seed);
      const auto byStep = Run(c.mode, Trigger::StepBased, 8, seed);
      // The trigger only decides when the next pick happens, not what it is.
      EXPECT_EQ(byInterval, byStep);
      // Same seed, same messages.
      EXPECT_EQ(Run(c.mode, Trigger::StepBased, 8, seed), byStep);

      for (const auto& m : byStep) EXPECT_TRUE(m == "A" || m == "B" || m == "C") << m;
      if (c.mode == Mode::Sequential) {
        EXPECT_EQ(byStep, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A", "B", "C"}));
      }
      if (c.mode == Mode::UniqueRandom) {
        // Every message once before any comes again: each block of three is a permutation.
        for (std::size_t block = 0; block + 3 <= byStep.size(); block += 3) {
          std::set<std::string> distinct(byStep.begin() + block, byStep.begin() + block + 3);
          EXPECT_EQ(distinct.size(), 3u) << "block at " << block;
        }
      }
    }
  }
}

TEST_F(RotatorTest, RandomModePicksWhatItsGeneratorDraws) {
  constexpr int kChanges = 8;
  const std::vector<std::string> sequential = {"A", "B", "C", "A", "B", "C", "A", "B", "C"};
  for (std::uint64_t seed : {1u, 2u, 3u, 42u}) {
    SCOPED_TRACE(seed);
    // The rotator seeds its own generator with one draw of the shared one, then draws one
    // Range per message: replay both on a copy of the shared generator's state.
    engine::Random::Seed(seed);
    engine::Pcg32 shared;
    shared.SetState(engine::Random::GetState());
    engine::Pcg32 own(shared.NextUInt());
    std::vector<std::string> expected;
    for (int i = 0; i <= kChanges; ++i) {
      expected.push_back(kABC[static_cast<std::size_t>(own.Range(0, static_cast<int>(kABC.size())))]);
    }
    // The seeds are chosen so a rotator that went in order would fail here.
    ASSERT_NE(expected, sequential);
    EXPECT_EQ(Run(Mode::Random, Trigger::StepBased, kChanges, seed), expected);
  }
}

TEST_F(RotatorTest, IntervalChangesComeEveryIntervalOfScaledTime) {
  std::vector<std::int64_t> changeFrames;
  auto sub = info.Subscribe([&](const std::optional<std::string>&) { changeFrames.push_back(engine.GetClock().frameCount); });
  LoadingMessageRotator rotator(info, kABC, Mode::Sequential, kInterval, Trigger::IntervalBased);
  EXPECT_EQ(Shown(), "A");  // at once, in the constructor
  engine.RunFrames(12, kDt);
  EXPECT_EQ(changeFrames, (std::vector<std::int64_t>{0, 4, 8, 12}));
  EXPECT_EQ(Shown(), "A");

  engine.SetTimeScale(0.0f);
  engine.RunFrames(20, kDt);
  EXPECT_EQ(changeFrames.size(), 4u);
}

TEST_F(RotatorTest, DisposeStopsTheTimerAndIsIdempotent) {
  auto rotator = std::make_unique<LoadingMessageRotator>(info, kABC, Mode::Sequential, kInterval, Trigger::IntervalBased);
  engine.RunFrames(4, kDt);
  EXPECT_EQ(Shown(), "B");
  rotator->Dispose();
  rotator->Dispose();
  engine.RunFrames(20, kDt);
  EXPECT_EQ(Shown(), "B");
  // Stepping still works by hand after the timer stopped.
  rotator->AdvanceMessage();
  EXPECT_EQ(Shown(), "C");
}

TEST_F(RotatorTest, DestroyingARotatingRotatorStopsItsTimer) {
  {
    LoadingMessageRotator rotator(info, kABC, Mode::Sequential, kInterval, Trigger::IntervalBased);
    engine.RunFrames(2, kDt);
  }
  engine.RunFrames(20, kDt);
  EXPECT_EQ(Shown(), "A");
}

TEST_F(RotatorTest, NoTimerWithoutAPositiveIntervalOrInStepMode) {
  struct Case {
    float interval;
    Trigger trigger;
  };
  const Case cases[] = {{0.0f, Trigger::IntervalBased}, {-1.0f, Trigger::IntervalBased}, {kInterval, Trigger::StepBased}};
  for (const auto& c : cases) {
    LoadingMessageRotator rotator(info, kABC, Mode::Sequential, c.interval, c.trigger);
    engine.RunFrames(40, kDt);
    EXPECT_EQ(Shown(), "A");
  }
}

TEST_F(RotatorTest, MissingMessagesFallBackToLoading) {
  LoadingMessageRotator rotator(info, {}, Mode::UniqueRandom, 0.0f, Trigger::StepBased);
  EXPECT_EQ(Shown(), "Loading...");
  EXPECT_EQ(rotator.GetNextMessage(), "Loading...");
}

TEST_F(RotatorTest, OneMessageInUniqueRandomModeRepeats) {
  LoadingMessageRotator rotator(info, {"Only"}, Mode::UniqueRandom, 0.0f, Trigger::StepBased);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rotator.GetNextMessage(), "Only");
}

TEST_F(RotatorTest, AnUnknownSelectionModeShowsTheFirstMessage) {
  LoadingMessageRotator rotator(info, kABC, static_cast<Mode>(7), 0.0f, Trigger::StepBased);
  EXPECT_EQ(Shown(), "A");
  rotator.AdvanceMessage();
  EXPECT_EQ(Shown(), "A");
}

}  // namespace loading_message_rotator_test
}  // namespace Corvane::Framework
