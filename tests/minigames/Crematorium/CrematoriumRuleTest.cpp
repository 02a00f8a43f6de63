// The crematorium level's rule, played by its shipped scripts and by hand: every coffin burnt wins
// the level once, a second after the last burn; the incinerator's lids close only at that burn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Towards.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/Crematorium/CrematoriumContent.h"
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"
#include "tests/minigames/Crematorium/CrematoriumLevel.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::Crematorium {
namespace {

using LevelSystem::MiniGameScript;
using Testing::CrematoriumLevel;
using H = CrematoriumMiniGameHandler;

class CrematoriumRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(CrematoriumRuleTest, BurningEveryCoffinWinsOnceAndOneLeftStandingLeavesTheLevelOpen) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(CrematoriumLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<H>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  H& handler = *session.Handler<H>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  session.Step(engine::testing::FramesFor(3 * H::kCompleteDelay));
  ASSERT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
  if (completed.Count() == 1) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CrematoriumRuleTest,
                         ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

TEST(CrematoriumRule, TheLevelCompletesOnceASecondAfterTheLastBurn) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  ASSERT_TRUE(level.Burn(*level.coffins[0]));
  level.Step(level.Frames(2 * H::kCompleteDelay));
  EXPECT_EQ(completed.Count(), 0u);
  EXPECT_FALSE(level.handler->IsLevelCompleted());

  engine::testing::EventWatcher<CombustibleCoffin&> burnt(level.coffins[1]->OnCombustion);
  ASSERT_TRUE(level.Burn(*level.coffins[1]));
  ASSERT_EQ(burnt.Count(), 1u);
  const std::int64_t burn = level.session.Frame();
  ASSERT_TRUE(level.session.RunUntil([&] { return completed.Count() == 1; }, 3.0));
  // The delayed check after a second, then the result a frame later.
  EXPECT_EQ(level.session.Frame() - burn, level.Frames(H::kCompleteDelay) + 1);
  EXPECT_TRUE(level.handler->IsLevelCompleted());
  EXPECT_FALSE(completed.Arg<1>(0));
  level.Step(level.Frames(3 * H::kCompleteDelay));
  EXPECT_EQ(completed.Count(), 1u);
}

// The second coffin is launched while the first is still in flight (picking by ray, so with the
// coffins replaced by the template): the two burn within a second of each other, the lids wait
// for the second, and the level completes once.
TEST(CrematoriumRule, TwoBurnsWithinASecondCompleteOnceAndOnlyTheLastClosesTheLids) {
  CrematoriumLevel level([](engine::ordered_json& j) { j["coffinPrefab"] = CrematoriumCoffinModel; });
  ASSERT_TRUE(level.Start());
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  Incinerator& furnace = *level.handler->incinerator.Get();
  std::vector<glm::quat> open;
  for (const auto& lid : furnace.lids) open.push_back(lid->lidTransform->localRotation());
  ASSERT_EQ(open.size(), 2u);
  const auto lidsMoved = [&] {
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (engine::AngleBetween(furnace.lids[i]->lidTransform->localRotation(), open[i]) > 1e-3f) return true;
    }
    return false;
  };

  const engine::Ref<CombustibleCoffin> first(*level.coffins[0]);
  const engine::Ref<CombustibleCoffin> second(*level.coffins[1]);
  level.Flick(CrematoriumLevel::ScreenOf(*first.Get()), {0.0f, 27.0f}, 10);
  ASSERT_TRUE(level.session.RunUntil([&] { return first && first->IsThrown(); }, 1.0));
  level.Step(level.Frames(0.3));
  level.Flick(CrematoriumLevel::ScreenOf(*second.Get()), {0.0f, 27.0f}, 10);
  ASSERT_TRUE(second->IsThrown());
  ASSERT_TRUE(level.session.RunUntil([&] { return !first; }, 3.0));
  // The second, in flight, still exists at the first burn, so the lids stay open.
  ASSERT_TRUE(second);
  ASSERT_TRUE(level.session.RunUntil([&] { return !second; }, 3.0));
  EXPECT_FALSE(lidsMoved());
  // The last burn closes them after their delay (past the first burn's), half-way shut later.
  level.Step(level.Frames(Incinerator::kLidDelay) - 2);
  EXPECT_FALSE(lidsMoved());
  level.Step(level.Frames(IncineratorLid::kCloseSeconds) / 2 + 2);
  for (std::size_t i = 0; i < open.size(); ++i) {
    ASSERT_TRUE(furnace.lids[i]);
    const glm::quat now = furnace.lids[i]->lidTransform->localRotation();
    const glm::quat shut = engine::EulerToQuat(furnace.lids[i]->target);
    EXPECT_LT(engine::AngleBetween(now, shut), engine::AngleBetween(open[i], shut) * 0.75f) << "lid " << i;
    EXPECT_GT(engine::AngleBetween(now, shut), 1.0f) << "lid " << i;
  }
  level.Step(level.Frames(3 * H::kCompleteDelay));
  EXPECT_EQ(completed.Count(), 1u) << completed.Dump();
}

}  // namespace
}  // namespace Corvane::MiniGames::Crematorium
