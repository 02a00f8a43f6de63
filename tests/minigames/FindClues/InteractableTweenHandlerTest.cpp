// The furniture pulse: after a random delay of 0.4 to 0.8 s, out to the target scale and back.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "minigames/FindClues/InteractableTweenHandler.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::FramesFor;
using Testing::kDt;

// The wait is random, so the test draws the same number ahead of the pulse and counts its frames
// from that. Three checkpoints follow: one frame before the delay ends, the end of the way out,
// and the end of the way back.
TEST(InteractableTweenHandlerTest, ThePulseWaitsItsDrawnDelayThenScalesOutAndBack) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto object = scene.Object("Vase");
  auto& pulse = object.Add<Corvane::InteractableTweenHandler>();
  pulse.ease = engine::Ease::Linear;
  scene.Wake();
  engine::Random::Seed(7);
  // The delay the pulse will draw.
  const auto state = engine::Random::GetState();
  const float delay = engine::Random::Range(Corvane::InteractableTweenHandler::kMinDelay,
                                            Corvane::InteractableTweenHandler::kMaxDelay);
  // Rewinding the generator makes the pulse's own draw repeat the value just taken; without it the
  // pulse would get the next number and the frame counts below would not fit.
  engine::Random::SetState(state);
  ASSERT_GE(delay, 0.4f);
  ASSERT_LE(delay, 0.8f);

  pulse.StartIdentifierTween();
  engine.RunFrames(FramesFor(delay) - 1, kDt);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f)) << "still waiting";
  // Frames already run are subtracted, so delay and tween are rounded to frames once, as a sum.
  engine.RunFrames(FramesFor(delay + pulse.tweenTime) - (FramesFor(delay) - 1), kDt);
  EXPECT_NEAR(object.transform().localScale().x, pulse.targetScale.x, 0.02f) << "out";
  engine.RunFrames(FramesFor(pulse.tweenTime) + 1, kDt);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f)) << "and back";
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
