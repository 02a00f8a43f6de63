// The body-fitting level's rule: more than five indicators in the fit colour for a second finish
// it once, through the table's slide; five never do, one frame short of six starts the second
// again, and a held limb does not count. Played by its shipped scripts and by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/IKMorgue/IKMorgueContent.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "tests/minigames/IKMorgue/IKMorgueLevel.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::IKMorgue {
namespace {

using LevelSystem::MiniGameScript;
using Testing::IKMorgueLevel;
using H = IKMorgueMiniGameHandler;

// The finish's motion after the camera's blend, then the result a frame after CompleteLevel.
constexpr double kFinishSeconds = H::kTransporterSeconds + H::kTableSeconds + H::kDoorSeconds + H::kCompleteDelay;

// Runs once for each script case that the game's registration supplies, so a newly shipped script
// is covered without a change here.
class IKMorgueRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(IKMorgueRuleTest, FittingTheBodyWinsOnceAndOtherwiseTheLevelStaysOpen) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(IKMorgueLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<H>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  H& handler = *session.Handler<H>();
  // Attached as soon as the handler exists and before the script plays, so a completion during the
  // script is counted too.
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  // Waits the fitting second plus the whole finish after the script's end. A win has time to
  // complete, and a script that should not win has time to show a late completion.
  session.Step(engine::testing::FramesFor(kFinishSeconds + H::kFitSeconds));
  ASSERT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
  if (completed.Count() == 1) {
    EXPECT_FALSE(completed.Arg<1>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, IKMorgueRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

// The level with its volumes switched off, so only the test colours the indicators.
struct QuietLevel : IKMorgueLevel {
  // Hides the base Start, which is not virtual: called through an IKMorgueLevel reference, the
  // volumes would stay on.
  bool Start() {
    if (!IKMorgueLevel::Start()) return false;
    // With their colliders on, the volumes would recolour the indicators and undo what Paint sets.
    for (const auto& ref : handler->conditionCheckers) ref->GetComponent<engine::Collider>()->SetEnabled(false);
    Step(2);
    return true;
  }
  // Gives limbs 0 to fitting - 1 the fit colour and the rest the unfit one. Paint(5) leaves just
  // limb 5 out. The colours are set once and have to last over the following frames.
  void Paint(int fitting) {
    const auto level = handler->CurrentLevel();
    for (int i = 0; i < kLimbCount; ++i) IndicatorOf(i).SetColor(i < fitting ? level->FitColor() : level->UnfitColor());
  }
};

// The two sides of the limit, six and five, and the empty case.
struct FitCase {
  const char* name;
  int fitting;
  bool finishes;
};

class IKMorgueFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(IKMorgueFitTest, MoreThanFiveFittingForASecondStartsTheFinish) {
  QuietLevel level;
  ASSERT_TRUE(level.Start());
  level.Paint(GetParam().fitting);
  const int second = level.Frames(H::kFitSeconds);
  // Stops one frame short of the second, so the next single step pins the exact frame. With a
  // second of 60 frames, 59 must not start the finish and the 60th must.
  level.Step(second - 1);
  EXPECT_FALSE(level.handler->IsFinishSequenceStarted());
  level.Step(1);
  EXPECT_EQ(level.handler->IsFinishSequenceStarted(), GetParam().finishes);
  // Three more seconds show that five never finish by waiting longer, and that a started finish
  // stays started.
  level.Step(level.Frames(3.0));
  EXPECT_EQ(level.handler->IsFinishSequenceStarted(), GetParam().finishes);
}

INSTANTIATE_TEST_SUITE_P(Counts, IKMorgueFitTest,
                         ::testing::Values(FitCase{"SixFinish", 6, true}, FitCase{"FiveNever", 5, false},
                                           FitCase{"NoneNever", 0, false}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(IKMorgueFit, OneFrameWithFiveFittingStartsTheSecondAgain) {
  QuietLevel level;
  ASSERT_TRUE(level.Start());
  level.Paint(6);
  const int second = level.Frames(H::kFitSeconds);
  // Two frames short of the second, so the frame with five falls just before the finish. With 60
  // frames, 58 have passed; a timer that merely paused would finish two frames after the repaint,
  // while a restarted one needs all 60.
  level.Step(second - 2);
  EXPECT_GT(level.handler->CheckTime(), 0.0f);
  level.Paint(5);
  level.Step(1);
  EXPECT_EQ(level.handler->CheckTime(), 0.0f);
  level.Paint(6);
  // A full second again from here, not the rest of the first one.
  level.Step(second - 1);
  EXPECT_FALSE(level.handler->IsFinishSequenceStarted());
  level.Step(1);
  EXPECT_TRUE(level.handler->IsFinishSequenceStarted());
}

TEST(IKMorgueFit, AHeldLimbShowsTheSelectedColourAndDoesNotCount) {
  QuietLevel level;
  ASSERT_TRUE(level.Start());
  level.Paint(6);
  level.Step(1);
  // Twice the time needed, so a held limb that still counted would have started the finish by now.
  const int hold = level.Frames(2.0 * H::kFitSeconds);
  const auto touches = engine::testing::HoldFrames(IKMorgueLevel::ScreenOf(level.Limb(1)), hold);
  // The last touch frame is the finger lifting. It is left out here and injected after the checks
  // on the held limb.
  for (std::size_t f = 0; f + 1 < touches.size(); ++f) {
    engine::testing::Inject(level.session.engine, touches[f]);
    level.Step(1);
  }
  EXPECT_TRUE(level.Limb(1).IsSelected);
  EXPECT_FALSE(level.handler->IsFinishSequenceStarted());
  // Limb 1 was painted as fitting, but its selected colour has replaced that, which leaves five.
  EXPECT_EQ(level.handler->FittingCount(), 5);
  EXPECT_EQ(level.IndicatorOf(1).imageColor, level.handler->CurrentLevel()->SelectedColor());
  // Let go, it shows white: still not fitting.
  engine::testing::Inject(level.session.engine, touches.back());
  level.Step(1);
  // The fit colour painted earlier does not come back on release. A volume would have to colour
  // the limb again, and here they are off.
  EXPECT_EQ(level.IndicatorOf(1).imageColor, engine::Color::White());
  EXPECT_EQ(level.handler->FittingCount(), 5);
}

TEST(IKMorgueFinish, TheTableSlidesInOnceAndTheLevelIsWonAfterTheDoorShuts) {
  QuietLevel level;
  ASSERT_TRUE(level.Start());
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  level.Paint(6);
  // The limit of 2 s leaves room beyond the fitting second; the report must be there as soon as
  // the finish starts.
  ASSERT_TRUE(level.session.RunUntil([&] { return level.handler->IsFinishSequenceStarted(); }, 2.0));
  EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"limbs 6 fitting"});
  // The body becomes a child of the table, so it is carried along when the table slides.
  EXPECT_EQ(level.Character().transform().parent(), level.handler->morgueTable.Get());
  // The 2 s on top cover the camera's blend, which kFinishSeconds does not include.
  ASSERT_TRUE(level.session.RunUntil([&] { return completed.Count() > 0; }, kFinishSeconds + 2.0));
  EXPECT_FLOAT_EQ(level.handler->morgueTable->position().z, H::kTableZ);
  EXPECT_FLOAT_EQ(level.handler->morgueTransporter->position().z, H::kTransporterZ);
  // The limbs still show the fit colour at the end, so these extra seconds would expose a second
  // finish, completion or report.
  level.Step(level.Frames(2.0));
  EXPECT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"limbs 6 fitting"});
  EXPECT_EQ(engine::GameObject::Find("IKMorgue/IKMorgueCanvas/Indicators/Indicator"), nullptr);
}

}  // namespace
}  // namespace Corvane::MiniGames::IKMorgue
