// The line-up's interface in the shipped game: the objective lines, the buttons' appear,
// disappear and pulse, a button's enabled component against its interactable flag, the
// game-play menu's fade and the cursor-arrow layer of the zoom.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/Layers.h"
#include "engine/testing/Touches.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/MenuService.h"
#include "tests/minigames/PoliceLineup/PoliceLineupGame.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

using Testing::FramesFor;
using Testing::Lineup;

TEST(PoliceLineupInterfaceTest, TheObjectiveLinesAreWrittenAndShownAndTheTurnButtonsAppear) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupUIHandler& ui = lineup.Ui();
  // The authored level uses as many objectives as the scene has lines, so the loop below expects
  // each line to be shown.
  ASSERT_EQ(lineup.handler->Settings()->objectiveCount, kPoliceLineupObjectiveLines);
  for (int i = 0; i < kPoliceLineupObjectiveLines; ++i) {
    const auto index = static_cast<std::size_t>(i);
    EXPECT_TRUE(ui.objectives[index]->activeSelf());
    EXPECT_EQ(ui.objectiveTexts[index]->text, " " + ui.objectiveScriptables[index]->objectiveName);
  }
  // Go back belongs to the zoom, so in the overview it must have no size.
  EXPECT_EQ(ui.GoBackButton()->transform().localScale(), glm::vec3(0.0f));
  for (const auto& button : ui.turnButtons) {
    EXPECT_FLOAT_EQ(button->transform().localScale().x, button->scriptable->appearAmount);
    EXPECT_TRUE(button->GetComponent<engine::Button>()->enabled());
  }
}

TEST(PoliceLineupInterfaceTest, WithNoObjectivesNoLineIsWrittenOrShown) {
  // Lineup takes no edit of the level, so this test runs a session of its own with the count set
  // to zero.
  Content::Testing::LevelSession session(PoliceLineupLevelAsset, [](engine::ordered_json& level) {
    level["settings"]["objectiveCount"] = 0;
  });
  ASSERT_TRUE(session.RunUntilPlaying());
  PoliceLineupUIHandler& ui = *session.Handler<PoliceLineupMiniGameHandler>()->UIHandler();
  for (std::size_t i = 0; i < ui.objectives.size(); ++i) {
    EXPECT_FALSE(ui.objectives[i]->activeSelf());
    EXPECT_EQ(ui.objectiveTexts[i]->text, "");
  }
}

TEST(PoliceLineupInterfaceTest, TheGuiltyButtonPulsesOnceWhenShownTwiceAndAgainAfterItHides) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupUIHandler& ui = lineup.Ui();
  ButtonHandler& guilty = *ui.GuiltyButton();
  ui.AppearGuiltyButton(true);
  ui.AppearGuiltyButton(true);
  lineup.Step();
  EXPECT_TRUE(guilty.IsLoopStarted());
  // Kill returns how many tweens it ended under the button's id, so 1 shows that the second call
  // added none; 2 would mean stacked pulses.
  EXPECT_EQ(engine::Tweens::Kill(engine::TweenId(guilty)), 1) << "one pulse";
  ui.DisappearGuilty();
  // Clicks stop at once, while the size and the loop flag are read after the disappear has run.
  EXPECT_FALSE(guilty.GetComponent<engine::Button>()->enabled());
  lineup.StepSeconds(guilty.scriptable->disappearDuration + 0.05);
  EXPECT_FALSE(guilty.IsLoopStarted());
  EXPECT_FLOAT_EQ(guilty.transform().localScale().x, guilty.scriptable->disappearAmount);
  ui.AppearGuiltyButton(true);
  lineup.Step();
  EXPECT_TRUE(guilty.IsLoopStarted());
  // With the pulse just started, one scaleDuration brings it to its peak of 1 plus scaleAmount: an
  // amount of 0.1 would give 1.1.
  lineup.StepSeconds(guilty.scriptable->scaleDuration);
  EXPECT_NEAR(guilty.transform().localScale().x, 1.0f + guilty.scriptable->scaleAmount, 1e-4f);
}

TEST(PoliceLineupInterfaceTest, ADisabledButtonTakesNoClickWhateverItsInteractableFlag) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  ButtonHandler& turnLeft = *lineup.Ui().turnButtons.front().Get();
  engine::Button& button = *turnLeft.GetComponent<engine::Button>();
  int clicks = 0;
  button.onClick += [&clicks] { ++clicks; };
  // Switches the component off and leaves the flag on. The second tap below tests the reverse, and
  // neither may count as a click.
  turnLeft.ActivateButton(false);
  EXPECT_TRUE(button.interactable);
  lineup.session.Tap(turnLeft.gameObject());
  turnLeft.ActivateButton(true);
  turnLeft.EnableInteractability(false);
  EXPECT_TRUE(button.enabled());
  lineup.session.Tap(turnLeft.gameObject());
  EXPECT_EQ(clicks, 0);
  // With both on, the same tap counts, which shows that the two before it failed because of the
  // button's state and not because they missed it.
  turnLeft.EnableInteractability(true);
  lineup.session.Tap(turnLeft.gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST(PoliceLineupInterfaceTest, EachFadeOfTheGamePlayMenuStartsFromItsAuthoredAlpha) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupUIHandler& ui = lineup.Ui();
  auto* menu = Tesk::GetService<MenuSystem::MenuService>()->Get<MenuSystem::GamePlayMenu>();
  ASSERT_NE(menu, nullptr);
  engine::CanvasGroup& group = *menu->CanvasGroup();
  // The second pass matters: each fade must set its own starting alpha and not go on from where
  // the fade before left the group.
  for (int pass = 0; pass < 2; ++pass) {
    ui.FadeGamePlayMenu(true);
    // Read before any step, so this is the starting value itself. Fading out runs from
    // maxCanvasAlpha to 0, and fading in from minCanvasAlpha to 1.
    EXPECT_FLOAT_EQ(group.alpha, ui.maxCanvasAlpha);
    lineup.StepSeconds(PoliceLineupUIHandler::kMenuFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    ui.FadeGamePlayMenu(false);
    EXPECT_FLOAT_EQ(group.alpha, ui.minCanvasAlpha);
    lineup.StepSeconds(PoliceLineupUIHandler::kMenuFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  }
}

TEST(PoliceLineupInterfaceTest, TheZoomHidesTheCursorArrowLayerAndGoingBackShowsItWithEveryOtherLayer) {
  Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  engine::Camera& main = *Tesk::GetService<CameraService>()->MainCamera();
  const int arrow = 1 << engine::LayerMask::kCursorArrow;
  // A mask of two layers lets the results below tell setting the whole mask from switching one
  // bit: clearing just the arrow's bit would leave Default and UI, not every layer but the arrow.
  main.cullingMask = engine::LayerMask::GetMask("Default", "UI");
  auto& cameras = *lineup.Suspect(0).GetComponent<PoliceLineupCameraHandler>();
  cameras.HideCursorArrow();
  EXPECT_EQ(main.cullingMask, ~arrow) << "every other layer on, the excluded ones too";
  cameras.ShowCursorArrow();
  // All bits are set, the arrow's among them; the narrow mask from before does not come back.
  EXPECT_EQ(main.cullingMask, ~0);
}

}  // namespace
}  // namespace Corvane::MiniGames::PoliceLineup
