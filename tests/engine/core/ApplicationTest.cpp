/*
 * Checks that the application settings are static to read and write but belong to the running
 * Engine, and that tween capacity is bookkeeping only. Values set under one Engine must be gone
 * under the next, so each test makes its own Engine first.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

TEST(Application, EachEngineStartsFromTheHeadlessProfile) {
  {
    Engine engine;
    Application::SetTargetFrameRate(30);
    Application::SetProcessorCount(1);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetPlaying(false);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::processorCount(), 1);
    EXPECT_FALSE(Application::isPlaying());
  }
  // The inner scope has destroyed the first engine, so these reads show the defaults and none of
  // the four values set above.
  Engine engine;
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::processorCount(), 8);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(Application::isPlaying());
}

TEST(Application, RefusesADeviceWithoutProcessors) {
  Engine engine;
  EXPECT_THROW(Application::SetProcessorCount(0), ArgumentOutOfRangeException);
  // The refused value must leave the earlier one in place, here the default of 8.
  EXPECT_EQ(Application::processorCount(), 8);
}

TEST(Application, TweenCapacityIsRecordedAndNeverLimitsTweens) {
  Engine engine;
  auto& runner = engine.Get<TweenRunner>();
  EXPECT_EQ(runner.TweenCapacity(), TweenRunner::kDefaultTweenCapacity);
  EXPECT_EQ(runner.SequenceCapacity(), TweenRunner::kDefaultSequenceCapacity);
  Tweens::SetCapacity(1, 0);
  EXPECT_EQ(runner.TweenCapacity(), 1);
  EXPECT_EQ(runner.SequenceCapacity(), 0);
  float a = 0, b = 0;
  // Zero-length tweens reach their end value in the next step. Two of them run although the
  // recorded capacity is 1.
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.0f);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.0f);
  engine.Step();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

}  // namespace
}  // namespace engine
