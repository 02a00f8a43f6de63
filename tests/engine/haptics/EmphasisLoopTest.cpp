// The repeating emphasis tap: one loop however often it is started, no tap after a stop, a new
// loop on its own schedule after a quick stop and start, and an end with its owner's routines.
#include "engine/haptics/EmphasisLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"

namespace engine {
namespace {

constexpr float kAmplitude = 0.4f;
constexpr float kFrequency = 0.2f;
constexpr float kPeriod = 0.3f;
const int kPeriodFrames = testing::FramesFor(kPeriod);

class Owner : public Behaviour {
 public:
  ENGINE_AUTHORED(Owner)
  EmphasisLoop loop{kAmplitude, kFrequency, kPeriod};
};

// The frames on which emphasis taps started, oldest first.
std::vector<std::int64_t> TapFrames() {
  std::vector<std::int64_t> frames;
  for (const HapticPulse& p : Haptics::Pulses()) {
    if (p.kind == HapticPulse::Kind::Emphasis) frames.push_back(p.frame);
  }
  return frames;
}

TEST(EmphasisLoop, StartingWhileItRunsAddsNothingAndAStopEndsItBeforeItsNextTap) {
  Engine engine;
  auto& owner = GameObject::Create("Owner").AddComponent<Owner>();
  engine.Step();
  owner.loop.Start(owner);
  owner.loop.Start(owner);
  ASSERT_EQ(TapFrames(), std::vector<std::int64_t>{1});
  EXPECT_EQ(Haptics::Pulses().front().amplitude, kAmplitude);
  engine.RunFrames(kPeriodFrames);
  owner.loop.Start(owner);
  EXPECT_EQ(TapFrames(), (std::vector<std::int64_t>{1, 1 + kPeriodFrames}));
  EXPECT_TRUE(owner.loop.IsPlaying());
  owner.loop.Stop();
  EXPECT_FALSE(owner.loop.IsPlaying());
  engine.RunFrames(3 * kPeriodFrames);
  EXPECT_EQ(TapFrames().size(), 2u);
}

TEST(EmphasisLoop, AStartSoonAfterAStopRunsOneLoopOnItsOwnSchedule) {
  Engine engine;
  auto& owner = GameObject::Create("Owner").AddComponent<Owner>();
  engine.Step();
  owner.loop.Start(owner);
  engine.RunFrames(kPeriodFrames / 3);
  owner.loop.Stop();
  const std::int64_t restart = engine.GetClock().frameCount;
  owner.loop.Start(owner);
  engine.RunFrames(2 * kPeriodFrames);
  // The first loop, still waiting when the second began, never taps again.
  EXPECT_EQ(TapFrames(), (std::vector<std::int64_t>{1, restart, restart + kPeriodFrames, restart + 2 * kPeriodFrames}));
}

TEST(EmphasisLoop, ItEndsWithItsOwnersRoutinesAndStartsAgainAfterwards) {
  Engine engine;
  auto& owner = GameObject::Create("Owner").AddComponent<Owner>();
  engine.Step();
  owner.loop.Start(owner);
  owner.gameObject().SetActive(false);
  EXPECT_FALSE(owner.loop.IsPlaying());
  engine.RunFrames(2 * kPeriodFrames);
  EXPECT_EQ(TapFrames().size(), 1u);
  owner.gameObject().SetActive(true);
  owner.loop.Start(owner);
  EXPECT_EQ(TapFrames().size(), 2u);
}

}  // namespace
}  // namespace engine
