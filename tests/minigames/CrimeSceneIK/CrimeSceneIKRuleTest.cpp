// The crime reconstruction's rule, played by its shipped scripts: scrubbing to the crime moment,
// posing both characters and the playback win the level once; a release away from the moment
// leaves it unfinished, with the registration's reports in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/scene/GameObject.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::CrimeSceneIK {
namespace {

using LevelSystem::MiniGameScript;

class CrimeSceneIKRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(CrimeSceneIKRuleTest, TheReconstructionWinsOnceAfterPlaybackAndAMissedMomentLeavesItOpen) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(CrimeSceneIKLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<CrimeSceneIKMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  CrimeSceneIKMiniGameHandler& handler = *session.Handler<CrimeSceneIKMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  session.Step(engine::testing::FramesFor(2.0));
  ASSERT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
  if (completed.Count() == 1) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

// The home menu's tap can start the level in the very frame its scene is built, before that
// frame's Start: the scenario is spawned then, not left out.
TEST(CrimeSceneIKRuleTest, ALevelStartedInTheFrameItsSceneIsBuiltStillPlaysItsScenario) {
  Content::Testing::LevelSession session(CrimeSceneIKLevelAsset);
  session.PlayScript("CrimeSceneIKWin.touch");
  EXPECT_EQ(session.Result(), "won");
  const auto* handler = session.Handler<CrimeSceneIKMiniGameHandler>();
  ASSERT_NE(handler, nullptr);
  int scenarios = 0;
  for (int i = 0; i < handler->transform().childCount(); ++i) {
    if (handler->transform().GetChild(i).GetComponent<Scenario>()) ++scenarios;
  }
  EXPECT_EQ(scenarios, 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CrimeSceneIKRuleTest,
                         ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::CrimeSceneIK
