// The one-level session every mini-game's play and rule tests stand on: it wins a shipped level
// with its winning script, and the same script on a level that cannot be won leaves it
// unfinished, so a win test on the session fails when the level stops being winnable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/PlaceholderLevels.h"

namespace Corvane::Content::Testing {
namespace {

TEST(LevelSession, AWinningScriptWinsItsLevelAndNotALevelThatCannotBeWon) {
  for (const auto& game : MiniGames()) {
    SCOPED_TRACE(game.name);
    const auto win = std::find_if(game.scripts.begin(), game.scripts.end(), [](const auto& s) { return s.result == "won"; });
    ASSERT_NE(win, game.scripts.end()) << "no winning script";
    {
      LevelSession session(game.defaultLevel);
      session.PlayScript(win->file);
      EXPECT_EQ(session.Result(), "won");
      EXPECT_EQ(session.Reports(), win->reports);
    }
    {
      // The same level on a scene whose handler never ends it.
      LevelSession session(game.defaultLevel, [](engine::ordered_json& level) { level["scene"] = PlaceholderLevelScenePath; });
      PlayThePlaceholderLevelScene();
      try {
        session.PlayScript(win->file);
      } catch (const std::exception&) {
        // A script may stop at an object the level does not have: still no win.
      }
      EXPECT_EQ(session.Result(), "unfinished");
      EXPECT_TRUE(session.Reports().empty());
    }
  }
}

}  // namespace
}  // namespace Corvane::Content::Testing
