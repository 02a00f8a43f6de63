// The content check of the authored chat level, and that each broken conversation is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "minigames/ChatMaster/ChatMasterContent.h"
#include "minigames/ChatMaster/ChatMasterMiniGameHandler.h"
#include "tests/support/content/BrokenAssets.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::ChatMaster {
namespace {

using Json = engine::ordered_json;

// The entry of the conversation named `name`.
Json& Entry(Json& conversation, const std::string& name) {
  // Returns a reference into the conversation, so what a case assigns to the entry changes the
  // document itself.
  for (Json& entry : conversation["entries"]) {
    if (entry["name"] == name) return entry;
  }
  // An entry renamed in the asset stops the test here, instead of leaving the document unbroken
  // and the case misleading.
  throw std::out_of_range(name);
}

TEST(ChatMasterContentTest, TheAuthoredLevelAndSceneKeepEveryRuleTheirCodeTakesForGranted) {
  {
    // This engine lives in its own block and is gone before the session below brings up another.
    engine::Engine engine;
    Content::RegisterContent(engine);
    EXPECT_EQ(CheckChatMasterLevel(ChatMasterLevelAsset), std::vector<std::string>{});
  }
  Content::Testing::LevelSession session(ChatMasterLevelAsset);
  // The handler is checked only once the level is playing, when the scene's objects exist.
  ASSERT_TRUE(session.RunUntilPlaying());
  EXPECT_EQ(CheckChatMasterHandler(*session.Handler<ChatMasterMiniGameHandler>()), std::vector<std::string>{});
}

TEST(ChatMasterContentTest, ABrokenConversationIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Each case holds a name, the asset with the edit that breaks it, and a part of the report
  // expected. In the second, answering Thank with Ask closes the ring Ask, Calm, Alibi, Thank, so
  // the check has to notice a repeated entry instead of following the links for ever.
  const std::vector<BrokenAsset> cases = {
      {"no partner's message in the list",
       {{ChatMasterConversationAsset, [](Json& c) { c["messages"] = Json::array({"Thank"}); }}},
       "hold no partner's message"},
      {"a path that never ends",
       {{ChatMasterConversationAsset, [](Json& c) { Entry(c, "Thank")["response"] = "Ask"; }}},
       "the chat loops back to 'Ask'"},
      {"a chat that opens with a plain message",
       {{ChatMasterConversationAsset, [](Json& c) { Entry(c, "Open")["kind"] = "Message"; }}},
       "'Open' is neither an owner's nor a partner's"},
      {"a last entry that cannot continue",
       {{ChatMasterConversationAsset, [](Json& c) { c["messages"].push_back("Deny"); }}},
       "the last message is neither"},
      {"a link to nothing",
       {{ChatMasterConversationAsset, [](Json& c) { Entry(c, "Ask")["answer1"] = "Nobody"; }}},
       "names the answer 'Nobody' that is not there"},
      {"an unknown kind",
       {{ChatMasterConversationAsset, [](Json& c) { Entry(c, "Deny")["kind"] = "Letter"; }}},
       "of no kind 'Letter'"},
  };
  // The result names the cases whose report did not appear, so an empty string means that all were
  // caught and a failure tells which was not.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(ChatMasterLevelAsset, CheckChatMasterLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::ChatMaster
