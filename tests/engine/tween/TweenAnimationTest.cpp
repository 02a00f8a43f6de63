#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace tween_animation_test {

// Binary-exact frames: 64 of them make one second.
constexpr double kDt = 1.0 / 64.0;
constexpr int kFramesPerSecond = 64;
constexpr float kDuration = 1.0f;

TweenAnimation& Pulse(bool autoPlay) {
  auto& go = GameObject::Create("Box");
  return go.AddComponent<TweenAnimation>([&](TweenAnimation& a) {
    a.to = glm::vec3(2.0f);
    a.duration = kDuration;
    a.ease = Ease::Linear;
    a.loops = -1;
    a.loopType = LoopType::Yoyo;
    a.autoPlay = autoPlay;
  });
}

TEST(TweenAnimation, PlaysFromStartAndLoopsUntilKilledWhereItStands) {
  Engine engine;
  TweenAnimation& pulse = Pulse(true);
  // Start runs in frame 1; the tween made there first advances in frame 2.
  engine.RunFrames(1 + kFramesPerSecond / 2, kDt);
  EXPECT_TRUE(pulse.IsPlaying());
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.5f);
  // Yoyo: the second pass goes back.
  engine.RunFrames(kFramesPerSecond, kDt);
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.5f);

  pulse.Kill();
  EXPECT_FALSE(pulse.IsPlaying());
  engine.RunFrames(kFramesPerSecond / 4, kDt);
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.5f);
}

TEST(TweenAnimation, WithoutAutoPlayWaitsForPlayAndAPlayRestartsFromTheCurrentValue) {
  Engine engine;
  TweenAnimation& pulse = Pulse(false);
  engine.RunFrames(kFramesPerSecond / 2, kDt);
  EXPECT_FALSE(pulse.IsPlaying());
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.0f);

  pulse.Play();
  engine.RunFrames(kFramesPerSecond / 2, kDt);
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.5f);
  // From 1.5 towards 2 over a whole second again.
  pulse.Play();
  engine.RunFrames(kFramesPerSecond / 2, kDt);
  EXPECT_FLOAT_EQ(pulse.transform().localScale().x, 1.75f);
}

}  // namespace tween_animation_test
}  // namespace engine
