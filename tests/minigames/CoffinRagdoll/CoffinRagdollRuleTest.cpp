// The coffin level's rule, played by its shipped scripts and by hand: every body coffined wins the
// level once, a second after the last body's removal; a missed throw leaves it open.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/CoffinRagdoll/CoffinRagdollContent.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"
#include "tests/minigames/CoffinRagdoll/CoffinRagdollLevel.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::CoffinRagdoll {
namespace {

using LevelSystem::MiniGameScript;
using Testing::CoffinRagdollLevel;
using H = CoffinRagdollMiniGameHandler;

class CoffinRagdollRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(CoffinRagdollRuleTest, CoffiningEveryBodyWinsOnceAndAMissLeavesTheLevelOpen) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(CoffinRagdollLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<H>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  H& handler = *session.Handler<H>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  session.Step(engine::testing::FramesFor(H::kCompleteDelay + H::kCooldown));
  ASSERT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
  if (completed.Count() == 1) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CoffinRagdollRuleTest,
                         ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

// Throws the current first body with a straight fast flick.
void Throw(CoffinRagdollLevel& level) {
  level.Flick(CoffinRagdollLevel::ScreenOf(*level.handler->ragdolls.front().Get()), {0.0f, 27.0f}, 10);
}

TEST(CoffinRagdollRule, TheLastBodyGetsNoNewCoffinAndTheLevelCompletesASecondAfterItsRemoval) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  engine::testing::EventWatcher<ThrowableRagdoll&> removedFirst(level.bodies[0]->OnDestruction);
  Throw(level);
  ASSERT_TRUE(level.session.RunUntil([&] { return level.handler->CoffinReady() && !level.handler->Cooldown(); }, 10.0));
  EXPECT_EQ(removedFirst.Count(), 1u);
  ASSERT_EQ(level.handler->ragdolls.size(), 1u);

  engine::testing::EventWatcher<ThrowableRagdoll&> removedLast(level.bodies[1]->OnDestruction);
  Throw(level);
  ASSERT_TRUE(level.session.RunUntil([&] { return removedLast.Count() == 1; }, 5.0));
  const std::int64_t removal = level.session.Frame();
  EXPECT_FALSE(level.handler->CoffinReady());
  // No coffin comes after the last body.
  ASSERT_TRUE(level.session.RunUntil([&] { return completed.Count() == 1; }, 3.0));
  // The delayed check after a second, then the result a frame later.
  EXPECT_EQ(level.session.Frame() - removal, level.Frames(H::kCompleteDelay) + 1);
  EXPECT_FALSE(level.handler->CoffinReady());
  EXPECT_FALSE(completed.Arg<1>(0));
}

TEST(CoffinRagdollRule, ChoosingAnotherCoffinDuringAFlightOrTheSealStillRemovesAndCountsTheBody) {
  // When the variant changes: during the flight, and during the sealing.
  for (const double after : {0.5, 1.3}) {
    CoffinRagdollLevel level;
    ASSERT_TRUE(level.Start());
    auto& shop = *level.handler->CurrentInGameShopDataSet().at(H::kCoffinShop);
    Coffin* first = level.handler->CurrentCoffin();
    Throw(level);
    level.Step(level.Frames(after));
    shop.OnDataChanged(shop.buyableObjects.at(0));
    EXPECT_NE(level.handler->CurrentCoffin(), first) << after;
    EXPECT_TRUE(level.handler->CoffinReady()) << after;
    level.Step(2);
    EXPECT_EQ(level.handler->CurrentCoffin()->gameObject().name(), "Unlockable") << after;
    ASSERT_TRUE(level.session.RunUntil([&] { return level.handler->ragdolls.size() == 1; }, 4.0)) << after;
    EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"body coffined 1 of 2"}) << after;

    // The other body goes the same way, and the level ends.
    ASSERT_TRUE(level.session.RunUntil([&] { return !level.handler->Cooldown() && level.handler->CoffinReady(); }, 5.0));
    Throw(level);
    ASSERT_TRUE(level.session.RunUntil([&] { return level.session.Result() == "won"; }, 5.0)) << after;
  }
}

}  // namespace
}  // namespace Corvane::MiniGames::CoffinRagdoll
