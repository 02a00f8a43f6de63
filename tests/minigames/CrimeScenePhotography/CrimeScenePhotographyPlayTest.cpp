// The photography level played through the shipped game scene from the home menu, by the
// authored touch scripts: the winning one photographs the three pieces and wins; the unfinished
// one photographs the knife and leaves the level being played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CrimeScenePhotography {
namespace {

using Content::Testing::LevelSession;

TEST(CrimeScenePhotographyPlayTest, TheWinningScriptPhotographsEveryPieceAndWins) {
  LevelSession session(LevelAsset);
  session.PlayScript("CrimeScenePhotographyWin.touch");
  EXPECT_EQ(session.Result(), "won");
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"evidence photographed 1 of 3", "evidence photographed 2 of 3",
                                                         "evidence photographed 3 of 3"}));
}

TEST(CrimeScenePhotographyPlayTest, TheUnfinishedScriptPhotographsOnePieceAndLeavesTheLevelPlayed) {
  LevelSession session(LevelAsset);
  session.PlayScript("CrimeScenePhotographyUnfinished.touch");
  EXPECT_EQ(session.Result(), "unfinished");
  EXPECT_EQ(session.Reports(), std::vector<std::string>{"evidence photographed 1 of 3"});
  auto* handler = session.Handler<CrimeScenePhotographyMiniGameHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Targets().size(), 2u);
  EXPECT_EQ(handler->detectionSphere->LastTarget(), nullptr) << "nothing else is under the view";
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeScenePhotography
