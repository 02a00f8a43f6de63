// The search level's rule, on its shipped level with no touches: it is won once every clue it
// placed has arrived in its slot, each clue counted once and reported as it arrives, and the win
// is reported once. The level cannot be failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::FindClues {
namespace find_clues_rule_test {

using engine::testing::FramesFor;
using GameSystem::GameState;

/// From a clue's collection until the level could have been won by it, with a frame to spare.
const int kArrivalAndWinFrames =
    FramesFor(Clue::kFoundedDelay) + FramesFor(FindCluesMiniGameHandler::kWinDelaySeconds) + 2;

class FindCluesRuleTest : public ::testing::Test {
 protected:
  FindCluesRuleTest() : session(LevelAsset) {}

  /// Runs until the level is played and its clues are placed.
  FindCluesMiniGameHandler* Start() {
    FindCluesMiniGameHandler* handler = nullptr;
    const bool placed = session.RunUntil(
        [&] {
          handler = session.Handler<FindCluesMiniGameHandler>();
          return session.playingFrame >= 0 && handler && handler->TotalClueCount() > 0;
        },
        Content::Testing::kSessionStartSeconds);
    return placed ? handler : nullptr;
  }

  GameSystem::GameService& Game() const { return *Tesk::GetService<GameSystem::GameService>(); }

  Content::Testing::LevelSession session;
};

std::int64_t CountOf(const engine::testing::EventWatcher<GameState>& states, GameState state) {
  const auto& raises = states.Raises();
  return std::count_if(raises.begin(), raises.end(), [state](const auto& r) { return std::get<0>(r.args) == state; });
}

TEST_F(FindCluesRuleTest, TheLevelIsWonOnceTheLastClueArrivesAndTheResultIsReportedOnce) {
  FindCluesMiniGameHandler* handler = Start();
  ASSERT_NE(handler, nullptr);
  const auto clues = handler->Clues();
  ASSERT_EQ(clues.size(), 3u);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  engine::testing::EventWatcher<GameState> states(Game().OnGameStateChanged);

  std::vector<std::int64_t> collected;
  for (std::size_t i = 0; i + 1 < clues.size(); ++i) {
    collected.push_back(session.Frame());
    clues[i]->Get();
    session.Step(kArrivalAndWinFrames);
    EXPECT_EQ(session.Result(), "unfinished") << "with " << i + 1 << " clues arrived";
  }
  EXPECT_FALSE(completed.Raised());

  collected.push_back(session.Frame());
  clues.back()->Get();
  ASSERT_TRUE(session.RunUntil([&] { return session.Result() == "won"; }, 5.0));
  const std::int64_t wonFrame = session.Frame();
  session.Step(kArrivalAndWinFrames);

  ASSERT_EQ(session.Reports(),
            (std::vector<std::string>{"clue found 1 of 3", "clue found 2 of 3", "clue found 3 of 3"}))
      << session.reports.Dump();
  for (std::size_t i = 0; i < collected.size(); ++i) {
    EXPECT_EQ(session.reports.FrameAt(i), collected[i] + FramesFor(Clue::kFoundedDelay)) << "clue " << i;
  }
  // The wait after the last arrival, then the template's one-frame report.
  EXPECT_EQ(wonFrame, session.reports.FrameAt(2) + FramesFor(FindCluesMiniGameHandler::kWinDelaySeconds) + 1);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0)) << "a win, not a fail";
  EXPECT_EQ(CountOf(states, GameState::Won), 1);
  EXPECT_EQ(CountOf(states, GameState::Failed), 0);
}

TEST_F(FindCluesRuleTest, AClueThatArrivesTwiceCountsOnce) {
  FindCluesMiniGameHandler* handler = Start();
  ASSERT_NE(handler, nullptr);
  const auto clues = handler->Clues();
  ASSERT_EQ(clues.size(), 3u);
  clues[0]->Get();
  clues[0]->Get();
  clues[1]->Get();
  session.Step(kArrivalAndWinFrames);
  EXPECT_EQ(handler->FoundedClueCount(), 2);
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"clue found 1 of 3", "clue found 2 of 3"}));
  EXPECT_EQ(session.Result(), "unfinished");
}

}  // namespace find_clues_rule_test
}  // namespace Corvane::MiniGames::FindClues
