// The chat's rule, played by its shipped scripts: the winning one wins the level once and the
// other leaves it unfinished (there is no fail), with the reports the registration names.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/ChatMaster/ChatMasterContent.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::ChatMaster {
namespace {

using Content::Testing::ScriptCase;
using LevelSystem::MiniGameScript;

class ChatMasterRuleTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ChatMasterRuleTest, TheChatWinsOnceOrStaysOpenWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(ChatMasterLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<ChatMasterMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  ChatMasterMiniGameHandler& handler = *session.Handler<ChatMasterMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);

  // A second win decides nothing more.
  const bool won = script.result == "won";
  if (won) handler.WinGame();
  session.Step(2);
  EXPECT_EQ(completed.Count(), won ? 1u : 0u) << completed.Dump();
  if (won) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChatMasterRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::ChatMaster
