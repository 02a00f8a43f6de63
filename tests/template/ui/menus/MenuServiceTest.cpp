/*
 * Checks how the menu service turns game states and direct calls into one current menu, and how a
 * mini-game canvas fades out when a game ends. Tests make menus in a shared scene, change the
 * state or call the service, then step the engine at a fixed rate, because a new menu takes over
 * at the end of a frame and not inside the call. The traced menus write their hooks to one global
 * trace, which the fixture sets up and takes down, so order and timing are compared as text. A
 * lookup by state takes the first registered menu, while a lookup by type takes the last live one.
 */
#include "template/ui/menus/MenuService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "template/ui/menus/MiniGameCanvasHandler.h"
#include "tests/template/ui/menus/MenuSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane::MenuSystem {
namespace {

using GameSystem::GameState;
using testing::FramesToReach;
using testing::kDt;

class MenuServiceTest : public ::testing::Test {
 protected:
  // The menus find the trace through a global pointer, so it is set before a test makes its first
  // menu.
  MenuServiceTest() { testing::g_menuTrace = &trace; }
  // Runs before the members are destroyed, so menus that go down with the scene trace nothing and
  // no later test finds a pointer to a dead trace.
  ~MenuServiceTest() override { testing::g_menuTrace = nullptr; }

  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  /// Brings `menu` up as the current menu through its state and lets it finish appearing.
  void ShowByState(GameState state, const IMenu& menu) {
    scene.game->SetCurrentGameState(state);
    // A failed ASSERT leaves only this helper: the calling test goes on, with the trace not
    // cleared.
    ASSERT_TRUE(engine.RunUntil([&] { return menu.Panel().IsVisible(); }, 5, kDt));
    trace.Clear();
  }

  // Declared before the engine and the scene so that it outlives both.
  engine::testing::Trace trace;
  engine::Engine engine;
  testing::MenuScene scene;
};

TEST_F(MenuServiceTest, WonAfterPlayingHidesThePlayMenuThenShowsTheWonMenuAfterTheFrameEnds) {
  auto& play = scene.Make<testing::PlayMenu>("Play", GameState::Playing);
  auto& won = scene.Make<testing::WinMenu>("Won", GameState::Won);
  ShowByState(GameState::Playing, play);
  engine::testing::EventWatcher<IMenu*> switched(scene.menus->OnMenuStateChanged);

  // Taken before the step, since the old menu starts to go inside WinGame() and the new one comes
  // a frame later. If the count is 7, the trace reads Play.PreDisappear@7 and then
  // Won.PreAppear@8.
  const auto now = std::to_string(engine::Time::frameCount());
  const auto frame = engine::Time::frameCount() + 1;
  scene.game->WinGame();
  Step();
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"Play.PreDisappear@" + now + " between frames",
                                                        "Won.PreAppear@" + std::to_string(frame) + " EndOfFrame"}))
      << trace.Dump();
  ASSERT_TRUE(switched.RaisedOnce()) << switched.Dump();
  EXPECT_EQ(switched.Arg<0>(0), &won);
  // The event comes in the same frame in which the new menu starts to appear.
  EXPECT_EQ(switched.FrameAt(0), frame);
  EXPECT_EQ(scene.menus->CurrentMenu(), &won);
  Step(5);
  EXPECT_TRUE(won.IsVisible());
  EXPECT_FALSE(play.IsVisible());
  EXPECT_TRUE(switched.RaisedOnce());
}

TEST_F(MenuServiceTest, AStateOfTheCurrentMenusClassOrWithoutAMenuChangesNothing) {
  scene.Make<testing::PlayMenu>("Play", GameState::Playing);
  auto& pause = scene.Make<testing::PlayMenu>("PlayToo", GameState::Paused);
  // A state's menu is matched by class, and the last live menu of that class is the one shown.
  ShowByState(GameState::Playing, pause);
  // Created after the first menu is up, so it counts later switches only.
  engine::testing::EventWatcher<IMenu*> switched(scene.menus->OnMenuStateChanged);

  // Paused and Playing both lead to the class that is already current, and Skipped has no menu at
  // all; neither may hide what is shown.
  for (GameState state : {GameState::Paused, GameState::Playing, GameState::Skipped}) {
    scene.game->SetCurrentGameState(state);
    Step(3);
    EXPECT_EQ(scene.menus->CurrentMenu(), &pause) << GameSystem::ToString(state);
    EXPECT_TRUE(pause.IsVisible()) << GameSystem::ToString(state);
  }
  EXPECT_FALSE(switched.Raised());
  EXPECT_TRUE(trace.Empty()) << trace.Dump();
}

TEST_F(MenuServiceTest, OfTwoMenusWithOneStateTheFirstRegisteredIsShownAndGetFindsTheLast) {
  auto& first = scene.Make<testing::PlayMenu>("First", GameState::Won);
  auto& second = scene.Make<testing::WinMenu>("Second", GameState::Won);
  auto& third = scene.Make<testing::WinMenu>("Third", GameState::Ready);
  // Won belongs to two menus here. The state picks the first registered, a PlayMenu, and the only
  // live menu of that class is the one shown.
  ShowByState(GameState::Won, first);
  EXPECT_EQ(scene.menus->CurrentMenu(), &first);
  EXPECT_FALSE(second.IsVisible());

  EXPECT_EQ(scene.menus->Get<testing::TracedMenu>(), &third) << "derived types count";
  EXPECT_EQ(scene.menus->Get<testing::WinMenu>(), &third);
  // The argument gives a type, not a menu to return: `second` is a WinMenu, so the last WinMenu
  // comes back.
  EXPECT_EQ(scene.menus->Get<IMenu>(&second), &third) << "same run-time type, the last one";
  EXPECT_EQ(scene.menus->Get<testing::StartMenu>(), nullptr);
  // A type without a menu counts as not visible and is no error.
  EXPECT_FALSE(scene.menus->IsVisible<testing::StartMenu>());
  EXPECT_TRUE(scene.menus->IsVisible<testing::PlayMenu>());
  EXPECT_EQ(scene.menus->Menus(), (std::vector<IMenu*>{&first, &second, &third}));
}

TEST_F(MenuServiceTest, ShowOfTheCurrentTypeDoesNothingAndWithoutACurrentMenuAppearsAfterTheFrame) {
  auto& start = scene.Make<testing::StartMenu>("Start", GameState::Ready);
  engine::testing::EventWatcher<IMenu*> switched(scene.menus->OnMenuStateChanged);
  scene.menus->Show<testing::StartMenu>();
  EXPECT_EQ(scene.menus->CurrentMenu(), nullptr) << "set at the end of the frame";
  Step();
  // The first step of a new engine is frame 1, and the menu appears at its end.
  EXPECT_EQ(trace.Stamped(), std::vector<std::string>{"Start.PreAppear@1 EndOfFrame"});
  EXPECT_EQ(scene.menus->CurrentMenu(), &start);
  ASSERT_TRUE(switched.RaisedOnce());
  Step(5);
  // Forgets the first appearance, so a hook traced by the second Show would stand out.
  trace.Clear();

  scene.menus->Show<testing::StartMenu>();
  Step(3);
  EXPECT_TRUE(trace.Empty()) << trace.Dump();
  EXPECT_TRUE(switched.RaisedOnce());
}

TEST_F(MenuServiceTest, ShowOfATypeWithNoLiveMenuLeavesNoCurrentMenuAndHideActsOnlyOnTheCurrentType) {
  auto& start = scene.Make<testing::StartMenu>("Start", GameState::Ready);
  ShowByState(GameState::Ready, start);
  // Hide compares its type with the current menu's, so this call must leave the start menu alone.
  scene.menus->Hide<testing::PlayMenu>();
  Step(3);
  EXPECT_TRUE(start.IsVisible()) << "another type is current";

  scene.menus->Hide<testing::StartMenu>();
  Step(3);
  EXPECT_FALSE(start.IsVisible());
  EXPECT_EQ(scene.menus->CurrentMenu(), &start) << "hiding keeps the current menu";

  // The menu is shown directly, because it is still the current one and Show of its type would do
  // nothing.
  start.Appear();
  Step(3);
  engine::testing::EventWatcher<IMenu*> switched(scene.menus->OnMenuStateChanged);
  // No WinMenu exists, so the old menu is hidden, nothing takes its place and no switch is
  // announced.
  scene.menus->Show<testing::WinMenu>();
  Step(3);
  EXPECT_FALSE(start.IsVisible());
  EXPECT_EQ(scene.menus->CurrentMenu(), nullptr);
  EXPECT_FALSE(switched.Raised());
}

TEST_F(MenuServiceTest, HideAllHidesTheVisibleMenusAndADestroyedCurrentMenuCountsAsAbsent) {
  auto& start = scene.Make<testing::StartMenu>("Start", GameState::Ready);
  auto& won = scene.Make<testing::WinMenu>("Won", GameState::Won);
  ShowByState(GameState::Ready, start);
  // Appearing directly makes a second menu visible without making it current, so HideAll has more
  // to hide than the current menu.
  won.Appear();
  Step(3);
  EXPECT_TRUE(scene.menus->IsAnyVisible());
  scene.menus->HideAll();
  Step(3);
  EXPECT_FALSE(scene.menus->IsAnyVisible());
  EXPECT_EQ(scene.menus->CurrentMenu(), &start);

  engine::Destroy(start.gameObject());
  Step();
  EXPECT_EQ(scene.menus->CurrentMenu(), nullptr);
  scene.game->WinGame();
  Step(3);
  EXPECT_EQ(scene.menus->CurrentMenu(), &won);
  // Three frames may or may not be enough to finish appearing, so either stage counts.
  EXPECT_TRUE(won.IsVisible() || won.IsAppearing());
}

TEST_F(MenuServiceTest, TheServiceStopsFollowingTheGameWhenDestroyed) {
  auto& won = scene.Make<testing::WinMenu>("Won", GameState::Won);
  // Only the menu service goes; the game service lives on and still announces its states. The
  // scene's `menus` pointer must not be used after this.
  engine::DestroyImmediate(scene.menus);
  scene.game->SetCurrentGameState(GameState::Won);
  Step(3);
  EXPECT_FALSE(won.IsAppearing() || won.IsVisible());
}

TEST(MiniGameCanvasHandler, FadesItsCanvasOutAndDisablesItAQuarterSecondAfterAWinOrAFail) {
  // Paused is the control: it is no result, so the canvas must stay as it was.
  for (GameState result : {GameState::Won, GameState::Failed, GameState::Paused}) {
    engine::Engine engine;
    testing::MenuScene scene;
    auto& canvas = engine::testing::UiObject::MakeCanvas("MiniGameCanvas");
    auto& group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
    canvas.gameObject().AddComponent<MiniGameCanvasHandler>();
    scene.game->SetCurrentGameState(result);
    const bool fades = result != GameState::Paused;
    // Stops one frame before the fade's end, where a fading canvas is strictly between 0 and 1 and
    // must still be on and usable.
    engine.RunFrames(FramesToReach(MiniGameCanvasHandler::kFadeDuration) - 1, kDt);
    EXPECT_EQ(group.alpha > 0.0f, true) << GameSystem::ToString(result);
    EXPECT_EQ(group.alpha < 1.0f, fades) << GameSystem::ToString(result);
    EXPECT_TRUE(canvas.enabled()) << "on until the fade ends";
    EXPECT_TRUE(group.interactable);
    engine.Step(kDt);
    // An exact comparison: the last frame has to land on 0 and not merely near it.
    EXPECT_EQ(group.alpha, fades ? 0.0f : 1.0f) << GameSystem::ToString(result);
    EXPECT_EQ(canvas.enabled(), !fades) << GameSystem::ToString(result);
    EXPECT_EQ(group.interactable, !fades);
    EXPECT_EQ(group.blocksRaycasts, !fades);
  }
}

}  // namespace
}  // namespace Corvane::MenuSystem
