// The eye level's rule, played on its level alone: the finger events wait for the intro, a
// vertical slide aims the laser (saturating at the slide's limit, kept when the finger lifts),
// and the full ring wins the level one second later, once, with the tool withdrawn and the won
// camera set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/KillersImage/KillersImageContent.h"
#include "minigames/KillersImage/KillersImageMiniGameHandler.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::KillersImage {
namespace killers_image_rule_test {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;
using Handler = KillersImageMiniGameHandler;

// The engine's reference density over the test screen's: screen pixels to scaled ones.
constexpr float kReferenceDpi = 200.0f;
constexpr float kEps = 1e-4f;
// Seconds from the level's start to the finger events, as the intro's steps add up.
constexpr float kIntroSeconds =
    Handler::kCameraMoveSeconds + Handler::kZoomSeconds + Handler::kBlackoutInSeconds + Handler::kBlackoutOutSeconds;
// The tool's move in, then the ring's default fill time.
constexpr float kRingSeconds = 2.0f;
constexpr glm::vec2 kSlideFrom{540.0f, 400.0f};

float ScreenPixels(float scaled) { return scaled * engine::Screen::dpi() / kReferenceDpi; }

// Slides straight up by `scaled` pixels (down when negative) over 20 frames.
void Slide(LevelSession& session, float scaled) {
  engine::testing::Drag(session.engine, {kSlideFrom, kSlideFrom + glm::vec2(0.0f, ScreenPixels(scaled))}, 20);
}

struct Playing {
  LevelSession session{LevelAsset};
  Handler* handler = nullptr;
  std::int64_t startFrame = 0;

  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<Handler>();
    startFrame = session.Frame();
    return handler != nullptr;
  }
  bool UntilBound() {
    Handler* h = handler;
    return session.RunUntil([h] { return h->FingersBound(); }, kIntroSeconds + 1.0);
  }
};

TEST(KillersImageRuleTest, TouchesDuringTheIntroDoNothingAndTheFingersAreBoundWhenTheBlackoutHasCleared) {
  Playing play;
  ASSERT_TRUE(play.Start());
  EXPECT_FALSE(play.handler->gameHead->activeSelf());
  Slide(play.session, 200.0f);
  EXPECT_EQ(play.handler->TouchDrag(), 0.0f);
  EXPECT_FALSE(play.handler->FingersBound());
  ASSERT_TRUE(play.UntilBound());
  const std::int64_t bound = play.session.Frame() - play.startFrame;
  EXPECT_NEAR(static_cast<double>(bound), FramesFor(kIntroSeconds), 3.0);
  EXPECT_TRUE(play.handler->gameHead->activeSelf());
  EXPECT_FALSE(play.handler->introScene) << "the intro is destroyed at the blackout";
  EXPECT_FLOAT_EQ(play.handler->eyeZoomBlackout->alpha, 0.0f);
  EXPECT_NE(play.handler->Tutorial(), nullptr) << "the slide hint shows";
}

TEST(KillersImageRuleTest, ASlideBeyondItsLimitSaturatesTheAimAndLiftingTheFingerKeepsIt) {
  Playing play;
  ASSERT_TRUE(play.Start());
  ASSERT_TRUE(play.UntilBound());
  Handler& h = *play.handler;
  Slide(play.session, h.maxSlideDelta * 1.5f);
  EXPECT_FLOAT_EQ(h.TouchDrag(), h.maxSlideDelta);
  const glm::vec3 ray = h.laserRay->FirstRay();
  EXPECT_NEAR(ray.x, Laser::kAimScale * h.laserRay->aimRange, kEps) << "full aim, about 5.7 degrees";
  EXPECT_NEAR(ray.z, -1.0f, kEps);
  EXPECT_FALSE(h.Dragging());
  EXPECT_EQ(h.UILaserContainer->ZTarget(), 0.0f) << "only the gauge swings back";
  EXPECT_EQ(h.laserRay->FirstRay(), ray) << "the aim stays after the finger lifts";
  // Sliding back moves the aim at once, by what was slid back.
  Slide(play.session, -100.0f);
  EXPECT_NEAR(h.TouchDrag(), h.maxSlideDelta - 100.0f, 0.5f);
  EXPECT_LT(h.laserRay->FirstRay().x, ray.x);
}

TEST(KillersImageRuleTest, AHeldFullSlideTurnsTheToolToTheLargestAngle) {
  Playing play;
  ASSERT_TRUE(play.Start());
  ASSERT_TRUE(play.UntilBound());
  Handler& h = *play.handler;
  // Down to the limit, then held there with many small moves: the angle smooths onto −30.
  std::vector<glm::vec2> path{kSlideFrom};
  for (int i = 1; i <= 60; ++i) path.push_back(kSlideFrom - glm::vec2(0.0f, ScreenPixels(h.maxSlideDelta * 2.0f) * static_cast<float>(i) / 60.0f));
  engine::testing::Drag(play.session.engine, path, 60);
  EXPECT_NEAR(h.SmoothedLaserAngle(), -h.maxLaserAngle, 0.05f);
  EXPECT_NEAR(h.DragBasedAngle(), -h.maxLaserAngle, kEps);
  EXPECT_NEAR(h.laserRay->FirstRay().x, -Laser::kAimScale, kEps);
}

TEST(KillersImageRuleTest, TheFullRingWinsOneSecondLaterOnceWithTheToolWithdrawnAndTheWonCamera) {
  Playing play;
  ASSERT_TRUE(play.Start());
  ASSERT_TRUE(play.UntilBound());
  Handler& h = *play.handler;
  engine::testing::EventWatcher<std::int32_t, bool> completed(h.OnLevelComplete());
  const glm::vec3 toolStart = h.eyeLaser->position();
  // The shipped slide: 0.91 of full aim reaches the target on the beam's third hit.
  Slide(play.session, h.maxSlideDelta * 0.91f);
  LaserTarget* target = h.laserTarget.Get();
  ASSERT_TRUE(play.session.RunUntil([target] { return target->RevealedOnce(); }, Handler::kToolMoveSeconds + kRingSeconds + 1.0));
  EXPECT_TRUE(h.GameComplete());
  const std::int64_t revealed = play.session.Frame();
  ASSERT_TRUE(play.session.RunUntil([&] { return completed.Raised(); }, Handler::kWinDelaySeconds + 1.0));
  // The result follows the delay by the frame the base takes to report it.
  EXPECT_NEAR(static_cast<double>(completed.FrameAt(0) - revealed), FramesFor(Handler::kWinDelaySeconds) + 1, 2.0);
  EXPECT_FALSE(completed.Arg<1>(0)) << "a win";
  EXPECT_NEAR(glm::distance(h.eyeLaser->position(), toolStart), 0.0f, kEps) << "the tool is back";
  auto* cameras = Tesk::GetService<CameraService>();
  EXPECT_EQ(cameras->ActiveVirtualCamera(), cameras->GameWonVirtualCamera());
  EXPECT_EQ(play.session.Result(), "won");
  play.session.Step(FramesFor(3.0));
  EXPECT_TRUE(completed.RaisedOnce());
  EXPECT_EQ(play.session.Reports(), std::vector<std::string>{"image revealed"});
}

}  // namespace killers_image_rule_test
}  // namespace Corvane::MiniGames::KillersImage
