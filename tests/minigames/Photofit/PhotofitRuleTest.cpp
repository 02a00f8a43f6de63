// The carousel's rule, played by its shipped scripts: the right pick wins the level and a wrong
// one fails it, the result reported once, the reports as the registration says, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "minigames/Photofit/PhotofitContent.h"
#include "minigames/Photofit/PhotofitMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::Photofit {
namespace {

using Content::Testing::ScriptCase;
using LevelSystem::MiniGameScript;

class PhotofitRuleTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PhotofitRuleTest, TheVerdictWinsOrFailsTheLevelOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(PhotofitLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<PhotofitMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  PhotofitMiniGameHandler& handler = *session.Handler<PhotofitMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_EQ(completed.Arg<1>(0), script.result == "failed");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PhotofitRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::Photofit
