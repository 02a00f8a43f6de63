// The autopsy report level's rule, played on its level alone as a player does: the frame onto the
// body, the photo, the signature traced with a finger, the done button. The level is won once,
// the level's delay after the done button, and the reports tell each step in the frame it happens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "tests/minigames/AutopsyReport/AutopsyReportTestLevel.h"

namespace Corvane::MiniGames::AutopsyReport {
namespace autopsy_report_rule_test {

using namespace Testing;

// The finger's trace of the signature, frames.
constexpr int kTraceFrames = 60;

TEST(AutopsyReportRuleTest, FrameThenPhotoThenSignatureWinsOnceTheLevelsDelayAfterTheDoneButton) {
  LevelSession session(AutopsyReportLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  AutopsyReportMiniGameHandler* handler = Handler(session);
  ASSERT_NE(handler, nullptr);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  EXPECT_EQ(handler->GetMiniGameState(), MiniGameState::SnapPhoto);

  ASSERT_TRUE(session.RunUntil([&session] { return ViewFinderUp(session); }, kStepSeconds));
  std::vector<std::int64_t> expectedFrames;
  PlaceFrame(session, {0.0f, 0.0f});
  ASSERT_TRUE(session.RunUntil([&session] { return Finder(session).IsTriggered(); }, kStepSeconds));
  expectedFrames.push_back(session.Frame());
  engine::Button& photo = *Ui(session).enablePhotoButton;
  ASSERT_TRUE(session.RunUntil([&photo] { return photo.interactable; }, kStepSeconds));
  session.Tap(photo.gameObject());
  expectedFrames.push_back(session.Frame());
  EXPECT_EQ(handler->GetMiniGameState(), MiniGameState::DrawSign);
  ASSERT_TRUE(session.RunUntil([&session] { return Ui(session).CanDrawingSign(); }, kStepSeconds));
  EXPECT_EQ(session.Result(), "unfinished") << "the photo taken, nothing decided before the signature";

  engine::testing::Drag(session.engine, SignaturePath(session), kTraceFrames, session.dt);
  SignArea& area = *Ui(session).signArea;
  EXPECT_GE(area.ChangeCounter()->Ratio(), area.DesiredRatio()) << "the traced signature is complete";
  engine::Button& done = *Ui(session).doneSigningButton;
  ASSERT_TRUE(session.RunUntil([&done] { return done.interactable; }, kStepSeconds));
  session.Tap(done.gameObject());
  const std::int64_t tapped = session.Frame();
  expectedFrames.push_back(tapped);
  session.Tap(done.gameObject());
  EXPECT_FALSE(area.SignBrush()->activeSelf()) << "no more painting once done";

  const float delay = handler->CurrentLevel()->miniGameSettings.completeLevelDelay;
  session.Step(FramesFor(delay, session.dt) + 1);
  EXPECT_EQ(session.Result(), "won");
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0)) << "isFail";
  // The delay, then the result reported one frame after CompleteLevel.
  EXPECT_EQ(completed.FrameAt(0), tapped + FramesFor(delay, session.dt) + 1);
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"frame snapped", "photo taken", "report signed"}));
  EXPECT_EQ(session.reports.Frames(), expectedFrames);
}

}  // namespace autopsy_report_rule_test
}  // namespace Corvane::MiniGames::AutopsyReport
