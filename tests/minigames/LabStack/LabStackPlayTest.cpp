// The test-tube level played by touch: the opening's count-up and slide out, tubes fitting only
// the gap of their own order, the way back of a wrong drop, the liquid's rest, the closing and
// the count-down, and the result's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/EventWatcher.h"
#include "engine/ui/Text.h"
#include "minigames/LabStack/LabStackContent.h"
#include "tests/minigames/LabStack/LabStackGame.h"

namespace Corvane::MiniGames::LabStack {
namespace {

using Testing::FramesFor;
using Testing::Lab;
using Handler = LabStackMiniGameHandler;

std::string Degree(const Lab& lab) { return lab.handler->fridgeDegree.Get()->text; }

TEST(LabStackPlayTest, TheDisplayCountsUpOverItsSpeedAndTheRacksSlideOut) {
  Lab lab;
  ASSERT_TRUE(lab.ready);
  // Read before the slide begins, as the base for both offsets checked below.
  const glm::vec3 inFridge = lab.handler->Generator()->transform().position();
  EXPECT_EQ(Degree(lab), "-8");
  const double countUp = static_cast<double>(Handler::kWarmDegrees - Handler::kColdDegrees) / Handler::kCountUpSpeed;
  // From -8 to 25 is 33 degrees, so 8.25 seconds means four degrees a second.
  ASSERT_DOUBLE_EQ(countUp, 8.25);
  // Started at the level's start, a frame or two before the loading screen went.
  lab.StepSeconds(Handler::kMoveOutDelay + Handler::kMoveSeconds + 0.1);
  const glm::vec3 out = lab.handler->Generator()->transform().position();
  EXPECT_NEAR(out.y, inFridge.y - Handler::kMoveOutDrop, 1e-4f);
  EXPECT_NEAR(out.z, inFridge.z + kLabStackMoveZ, 1e-4f);
  EXPECT_TRUE(lab.handler->FridgeCam()->gameObject().activeSelf());
  EXPECT_EQ(lab.handler->FridgeCam(), lab.handler->fridgeCams[1].Get()) << "the four-rack layout's camera";
  // The slide is over while the count still runs, so neither waits for the other.
  EXPECT_NE(Degree(lab), "25");
  // A full count-up on top of the time already spent, so the display has surely reached its end.
  lab.StepSeconds(countUp + Handler::kCountUpDelay);
  EXPECT_EQ(Degree(lab), "25");
}

TEST(LabStackPlayTest, TheFiveRackLayoutUsesItsOwnRestingPlacesAndCamera) {
  Lab lab([](engine::ordered_json& level) {
    // The asset stores the layout as a number: 0 for five racks, 1 for four.
    level["miniGameSettings"]["playableCount"] = static_cast<int>(PlayableCount::Five);
  });
  ASSERT_TRUE(lab.ready);
  EXPECT_EQ(lab.handler->FridgeCam(), lab.handler->fridgeCams[0].Get());
  // This layout changes only the places: the rack asset is unedited and still gives four loose
  // tubes.
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 place = lab.handler->fiveRackPositions[static_cast<std::size_t>(i)].Get()->position();
    EXPECT_NEAR(glm::distance(lab.Tube(i).transform().position(), place), 0.0f, 1e-5f) << "tube " << i;
  }
  // The slide out may have begun: it moves along y and z only.
  EXPECT_FLOAT_EQ(lab.handler->Generator()->transform().position().x, lab.handler->fiveRackFrigdePos.Get()->position().x);
}

TEST(LabStackPlayTest, ATubeFitsOnlyTheGapOfItsOwnOrderAndAWrongDropReturns) {
  Lab lab;
  ASSERT_TRUE(lab.ready);
  ASSERT_TRUE(lab.RunUntilTubesShown());
  const glm::vec3 rest = lab.Tube(0).transform().position();
  // Tube 0 has order 0 and rack 1 has order 1, so the drop is refused and the way back starts at
  // once.
  lab.DragTubeTo(0, 1);
  EXPECT_FALSE(lab.Tube(0).IsFit());
  EXPECT_TRUE(lab.Tube(0).IsReturning());
  lab.StepSeconds(kReturnSeconds + 0.05);
  EXPECT_FALSE(lab.Tube(0).IsReturning());
  EXPECT_NEAR(glm::distance(lab.Tube(0).transform().position(), rest), 0.0f, 1e-4f);

  // The same tube can be picked up again after its return. IsFit turns true on the drop, while
  // IsFitCompleted waits for two moves, over the gap and then down into it.
  lab.DragTubeTo(0, 0);
  ASSERT_TRUE(lab.Tube(0).IsFit());
  EXPECT_FALSE(lab.Tube(0).IsFitCompleted());
  lab.StepSeconds(kFitOverSeconds + kFitDownSeconds + 0.05);
  ASSERT_TRUE(lab.Tube(0).IsFitCompleted());
  const glm::vec3 gap = lab.RackAt(0).Gap()->transform().position();
  const glm::vec3 fitted = lab.Tube(0).transform().position();
  EXPECT_NEAR(fitted.x, gap.x, 1e-4f);
  EXPECT_NEAR(fitted.z, gap.z + kFitBehind, 1e-4f);
  EXPECT_NEAR(fitted.y, gap.y, 1e-4f) << "down to the gap's bottom";
  // A fitted tube keeps its place.
  lab.Tube(0).Return();
  // As long as a return takes and two frames more, so a return that had started would show as a
  // changed position.
  lab.Step(FramesFor(kReturnSeconds) + 2);
  EXPECT_NEAR(glm::distance(lab.Tube(0).transform().position(), fitted), 0.0f, 1e-5f);
  // The refused drop and the ignored Return add no report; only the fit does.
  EXPECT_EQ(lab.session.Reports(), (std::vector<std::string>{"lab fit 1"}));
}

TEST(LabStackPlayTest, TheLiquidStopsWobblingHalfASecondAfterTheTubeSettles) {
  Lab lab;
  ASSERT_TRUE(lab.ready);
  ASSERT_TRUE(lab.RunUntilTubesShown());
  lab.DragTubeTo(2, 2);
  ASSERT_TRUE(lab.Tube(2).IsFit());
  // Stops at the frame the tube settles, since the half second counts from there and not from the
  // drop.
  ASSERT_TRUE(lab.session.RunUntil([&lab] { return lab.Tube(2).IsFitCompleted(); }, 1.0));
  Wobble* wobble = lab.Tube(2).Liquid()->wobble.Get();
  ASSERT_NE(wobble, nullptr);
  // Two frames short of the rest time, then three more: the wobble must stop within the three
  // frames around it.
  lab.Step(FramesFor(kSettleWobbleSeconds) - 2);
  EXPECT_TRUE(wobble->enabled());
  lab.Step(3);
  EXPECT_FALSE(wobble->enabled());
  EXPECT_TRUE(lab.Tube(3).Liquid()->wobble.Get()->enabled()) << "a loose tube's liquid still sways";
}

TEST(LabStackPlayTest, TheRacksStartBackHalfASecondAfterTheLastFitAndTheResultFollowsTheirDelay) {
  Lab lab;
  ASSERT_TRUE(lab.ready);
  // Attached before the first drag, so that an early or repeated result would be counted too.
  engine::testing::EventWatcher<std::int32_t, bool> completed(lab.handler->OnLevelComplete());
  ASSERT_TRUE(lab.RunUntilTubesShown());
  for (int i = 0; i < 4; ++i) {
    lab.DragTubeTo(i, i);
    // Only the fit is awaited, not its completion, so the next drag may begin while this tube is
    // still settling.
    ASSERT_TRUE(lab.Tube(i).IsFit()) << "tube " << i;
  }
  ASSERT_TRUE(lab.session.RunUntil([&lab] { return lab.handler->IsGameCompleted(); }, 1.0));
  // Taken at the frame the game completes. The racks must stay exactly here until one frame before
  // the delay ends and have left two frames after it.
  const glm::vec3 out = lab.handler->Generator()->transform().position();
  lab.Step(FramesFor(Handler::kCloseDelay) - 1);
  EXPECT_EQ(lab.handler->Generator()->transform().position(), out);
  lab.Step(3);
  EXPECT_NE(lab.handler->Generator()->transform().position(), out);
  EXPECT_FALSE(lab.handler->FridgeCam()->gameObject().activeSelf());
  // Read while the racks are still moving, before the door turns.
  const float doorYaw = lab.handler->fridge.Get()->eulerAngles().y;
  // The racks back in, the door turned: the display jumps to the top and counts down after a wait.
  lab.StepSeconds(Handler::kMoveSeconds + Handler::kFridgeTurnSeconds + 0.05);
  // Adding 360 before the remainder keeps a turn across zero positive: from 350 to 80 degrees
  // gives -270 + 360 = 90.
  EXPECT_NEAR(std::fmod(lab.handler->fridge.Get()->eulerAngles().y - doorYaw + 360.0f, 360.0f),
              Handler::kFridgeTurnDegrees, 0.01f);
  EXPECT_EQ(Degree(lab), "25");
  const float delay = lab.handler->Settings()->completeMiniGameDelay;
  // The result must come later than the start of the count-down, or the display could not be seen
  // below 25 before it.
  ASSERT_GT(delay, Handler::kMoveSeconds + Handler::kFridgeTurnSeconds + Handler::kCountDownDelay);
  // With the wait above this comes to about 0.05 seconds before the result is due; the 0.2 seconds
  // further down then carry the level past it.
  lab.StepSeconds(static_cast<double>(delay) - Handler::kMoveSeconds - Handler::kFridgeTurnSeconds - 0.1);
  EXPECT_EQ(completed.Count(), 0u);
  EXPECT_NE(Degree(lab), "25") << "counting down";
  lab.StepSeconds(0.2);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  // The event's second argument is false for a win.
  EXPECT_FALSE(completed.Arg<1>(0));
}

}  // namespace
}  // namespace Corvane::MiniGames::LabStack
