// The morgue level's rule, played on its level alone with the least a player does: each mark
// revealed and its notice dismissed, then one answer to the question. The right answer wins, a
// wrong one fails, the result is reported once, and the reports tell each mark and the answer in
// order, in the frame each happens.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/TextNotification.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

using Content::Testing::LevelSession;
using GameSystem::GameState;

// Long enough for a notice or the question to come up.
constexpr double kShowSeconds = 2.0;
// Past the result, which comes the frame after the answer, and on; yet before the won or failed
// menu leads on to the next level, whose game scene is a new one.
constexpr double kAfterAnswerSeconds = 1.0;

struct RuleCase {
  const char* name;
  /// The short description of the mark chosen as the answer.
  const char* answer;
  const char* result;
  GameState state;
  const char* report;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

PanelSystem::TextNotification* ShownNotice() {
  auto* notice = engine::Object::FindFirstObjectByType<PanelSystem::TextNotification>();
  return notice && notice->IsVisible() ? notice : nullptr;
}

// The question's button for `answer`, once the question has come up.
engine::GameObject* AnswerButton(const std::string& answer) {
  auto* question = engine::Object::FindFirstObjectByType<PanelSystem::MultiChoicePanel>();
  if (!question || !question->IsVisible()) return nullptr;
  const engine::Transform& row = question->buttonContainer->transform();
  for (int i = 0; i < row.childCount(); ++i) {
    auto* button = row.GetChild(i).gameObject().GetComponent<PanelSystem::MultiChoiceButton>();
    if (button && button->gameObject().activeSelf() && button->Label() == answer) return &button->button->gameObject();
  }
  return nullptr;
}

class CauseOfDeathRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CauseOfDeathRuleTest, EveryMarkRevealedTheAnswerDecidesTheLevelOnceAndEachStepIsReported) {
  const RuleCase& c = GetParam();
  LevelSession session(CauseOfDeathLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  auto* handler = session.Handler<CauseOfDeathMiniGameHandler>();
  ASSERT_NE(handler, nullptr);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  engine::testing::EventWatcher<GameState> states(Tesk::GetService<GameSystem::GameService>()->OnGameStateChanged);

  std::vector<std::int64_t> expectedFrames;
  for (const auto& mark : handler->Hints()) {
    mark->Reveal();
    expectedFrames.push_back(session.Frame());
    ASSERT_TRUE(session.RunUntil([] { return ShownNotice() != nullptr; }, kShowSeconds)) << mark->ShortDescription();
    session.Tap(ShownNotice()->gameObject());
    ASSERT_TRUE(session.RunUntil([] { return ShownNotice() == nullptr; }, kShowSeconds)) << mark->ShortDescription();
  }
  ASSERT_TRUE(session.RunUntil([&c] { return AnswerButton(c.answer) != nullptr; }, kShowSeconds));
  EXPECT_EQ(session.Result(), "unfinished") << "every mark revealed, nothing decided before the answer";
  session.Tap(*AnswerButton(c.answer));
  const std::int64_t answered = session.Frame();
  expectedFrames.push_back(answered);
  session.Step(engine::testing::FramesFor(kAfterAnswerSeconds, session.dt));

  EXPECT_EQ(session.Result(), c.result);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_EQ(completed.Arg<1>(0), c.state == GameState::Failed) << "isFail";
  EXPECT_EQ(completed.FrameAt(0), answered + 1);
  int won = 0, failed = 0;
  for (std::size_t i = 0; i < states.Count(); ++i) {
    won += states.Arg<0>(i) == GameState::Won;
    failed += states.Arg<0>(i) == GameState::Failed;
  }
  EXPECT_EQ(won, c.state == GameState::Won ? 1 : 0) << states.Dump();
  EXPECT_EQ(failed, c.state == GameState::Failed ? 1 : 0) << states.Dump();
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"mark revealed 1 of 3", "mark revealed 2 of 3",
                                                         "mark revealed 3 of 3", c.report}));
  EXPECT_EQ(session.reports.Frames(), expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Answers, CauseOfDeathRuleTest,
                         ::testing::Values(RuleCase{"RightAnswerWins", "Strangulation", "won", GameState::Won,
                                                    "answer correct"},
                                           RuleCase{"WrongAnswerFails", "Blunt force", "failed", GameState::Failed,
                                                    "answer wrong"}),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
