// The crime reconstruction's rule, played by its shipped scripts: scrubbing to the crime moment,
// posing both characters and the playback win the level once; a release away from the moment
// leaves it unfinished, with the registration's reports in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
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

INSTANTIATE_TEST_SUITE_P(Shipped, CrimeSceneIKRuleTest,
                         ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::CrimeSceneIK
