#include "engine/testing/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace engine::testing {
namespace {

// The frames a wait takes are the ones the engine's own clock gives it.
TEST(FramesFor, CountsTheFramesAWaitTakesOnTheEnginesClock) {
  const struct {
    double seconds;
    double dt;
  } cases[] = {{0.0, kDefaultDelta},  {0.001, kDefaultDelta}, {1.0 / 60.0, kDefaultDelta}, {0.5, kDefaultDelta},
               {0.3f, kDefaultDelta}, {1.25, kDefaultDelta},  {1.0, 1.0 / 64.0},           {0.7, 1.0 / 64.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Engine engine;
    auto wait = DelaySeconds(c.seconds);
    int frames = 0;
    // A wait never ends in the frame it starts in: even one of 0 takes a frame.
    do {
      engine.Step(c.dt);
      ++frames;
    } while (!wait.IsCompleted() && frames < 1000);
    EXPECT_EQ(std::max(FramesFor(c.seconds, c.dt), 1), frames);
  }
  EXPECT_EQ(FramesFor(0.5), 30);
  EXPECT_EQ(FramesFor(1.0, 1.0 / 64.0), 64);
  EXPECT_EQ(FramesFor(-1.0), 0);
}

}  // namespace
}  // namespace engine::testing
