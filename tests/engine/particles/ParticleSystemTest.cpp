/*
 * Drives a ParticleSystem frame by frame through a one-shot, a stopped loop and a restart.
 * Emitting, playing and being alive are checked separately, since they end at different moments.
 * The fixture's engine must exist before Make creates the object.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// A power of two, so frame times add up exactly: kDuration is 32 frames and kLifetime 16.
constexpr double kDt = 1.0 / 64.0;
constexpr float kDuration = 0.5f;
constexpr float kLifetime = 0.25f;
constexpr int kFramesPerSecond = 64;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(bool loop, bool playOnAwake) {
    return GameObject::Create("Confetti").AddComponent<ParticleSystem>([&](ParticleSystem& p) {
      p.duration = kDuration;
      p.startLifetime = kLifetime;
      p.loop = loop;
      p.playOnAwake = playOnAwake;
    });
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f), kDt); }

  Engine engine;
};

TEST_F(ParticleSystemTest, AOneShotEmitsForItsDurationThenPlaysOutItsLifetime) {
  auto& p = Make(false, false);
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  EXPECT_TRUE(p.isEmitting());
  RunSeconds(kDuration);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());
  RunSeconds(kLifetime);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.IsAlive());
  EXPECT_EQ(p.playCount(), 1);
}

TEST_F(ParticleSystemTest, StopEndsPlayAtOnceAndClearRemovesWhatIsStillOut) {
  auto& p = Make(true, true);
  EXPECT_TRUE(p.isPlaying());
  RunSeconds(kDuration * 3);
  EXPECT_TRUE(p.isEmitting());
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.IsAlive());
  RunSeconds(kLifetime);
  EXPECT_FALSE(p.IsAlive());

  p.Play();
  // No frame runs between these calls. The count of 2 below includes the play started by
  // playOnAwake.
  p.Stop();
  p.Clear();
  EXPECT_FALSE(p.IsAlive());
  EXPECT_EQ(p.playCount(), 2);
  EXPECT_EQ(p.clearCount(), 1);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingRestartsTheCycleAndACopyKeepsItsSettings) {
  auto& p = Make(false, false);
  p.Play();
  RunSeconds(kDuration * 0.5f);
  p.Play();
  EXPECT_EQ(p.time(), 0.0f);
  // 0.25 s before the restart plus 0.375 s after it exceeds the 0.5 s duration, so only a
  // restarted cycle is still emitting here.
  RunSeconds(kDuration * 0.75f);
  EXPECT_TRUE(p.isEmitting());
  EXPECT_EQ(p.playCount(), 2);

  GameObject* copy = Object::Instantiate(p.gameObject(), nullptr);
  auto* copied = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->duration, kDuration);
  EXPECT_FALSE(copied->loop);
  // The original is playing at this point; the copy takes its settings, not its running state.
  EXPECT_FALSE(copied->isPlaying());
}

}  // namespace
}  // namespace engine
