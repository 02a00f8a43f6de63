// The mouth swab level's rule, played on its level alone as a player does: a finger held on the
// screen wipes the zones one after the other; after the last the swab goes onto the dish, the
// dish starts along its path and the level is won, once, 2 s later.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "tests/minigames/MouthSwab/MouthSwabTestLevel.h"

namespace Corvane::MiniGames::MouthSwab {
namespace mouth_swab_rule_test {

using namespace Testing;

TEST(MouthSwabRuleTest, WipingEveryZoneWinsOnceTwoSecondsAfterTheDishStartsAlongItsPath) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  MouthSwabMiniGameHandler* handler = Handler(session);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  engine::SplineFollower& follower = *handler->petriDishController->splineFollower;
  const auto zones = handler->SalivaControllers();
  ASSERT_EQ(zones.size(), 2u);

  std::int64_t dishStarted = -1;
  for (int held = 0; held < FramesFor(kWipeSeconds, session.dt) && session.Result() == "unfinished"; ++held) {
    HoldCentre(session, 1);
    if (dishStarted < 0 && follower.enabled()) dishStarted = session.Frame();
  }
  session.RunUntil([&session] { return session.Result() != "unfinished"; }, kStepSeconds);
  ASSERT_EQ(session.Result(), "won");
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0)) << "isFail";
  ASSERT_GE(dishStarted, 0) << "the dish never started along its path";
  // The wait, then the result reported one frame after CompleteLevel.
  EXPECT_EQ(completed.FrameAt(0), dishStarted + FramesFor(MouthSwabMiniGameHandler::kWinDelay, session.dt) + 1);
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"zone clean", "zone clean", "swab on dish"}));
  EXPECT_FALSE(Swab(session).IsInputEnabled) << "the input stays off after the last zone";
}

TEST(MouthSwabRuleTest, WithoutAFingerNothingIsWipedAndTheLevelStaysUnfinished) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  const float before = Handler(session)->GetTotalRatio();
  session.Step(FramesFor(kStepSeconds, session.dt));
  EXPECT_EQ(session.Result(), "unfinished");
  EXPECT_EQ(Handler(session)->GetTotalRatio(), before);
}

}  // namespace mouth_swab_rule_test
}  // namespace Corvane::MiniGames::MouthSwab

namespace Corvane::MiniGames::MouthSwab {
namespace mouth_swab_rule_test {

using namespace Testing;

TEST(MouthSwabRuleTest, ZonesFinishedInOneFrameCloseTheLevelOnce) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  for (MouthSalivaController* zone : Handler(session)->SalivaControllers()) {
    for (MouthSalivaHandler* patch : zone->SalivaHandlers()) {
      while (!patch->IsComplete()) patch->UpdateSalivaRatio(patch->salivaChangeSpeed);
    }
  }
  session.RunUntil([&session] { return session.Result() != "unfinished"; }, kWipeSeconds);
  EXPECT_EQ(session.Result(), "won");
  // Long enough for a second closing, had one started; the handler may be gone by then.
  session.Step(FramesFor(kStepSeconds, session.dt));
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"zone clean", "zone clean", "swab on dish"}));
}

}  // namespace mouth_swab_rule_test
}  // namespace Corvane::MiniGames::MouthSwab
