// The five menus on their own: the home menu's one start, the win menu's gift decision and payout
// that always goes on, and the fail menu's countdown, retry and skip, with an ad that the test holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "framework/ads/IAdProvider.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/data/DataService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/save/SaveService.h"
#include "template/ui/menus/GameFailMenu.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/GameWonMenu.h"
#include "template/ui/popups/NoInternetPopup.h"
#include "template/ui/popups/PopupService.h"
#include "tests/template/ui/menus/MenuSupport.h"
#include "tests/support/template/QuietAdProvider.h"
#include "tests/support/template/QuietGateway.h"

namespace Corvane::MenuSystem {
namespace game_menus_test {

using GameSystem::GameState;
using testing::kDt;
namespace Ads = Framework::Ads;

// The literal has to be the key the level service reads; with another one the numbers the tests
// save would not reach the menus.
constexpr const char* kLevelNumberKey = "Tesk.LevelService.CurrentLevelNumber";
// Rounds up, so the frames cover at least the given time: at a step of 0.2 s, half a second
// becomes 3 frames, not 2. Tests that look just before and just after a deadline leave a frame or
// two of margin around this count.
constexpr int Frames(double seconds) { return static_cast<int>(std::ceil(seconds / kDt)); }

// An ad service whose rewarded ads the test holds open and then closes with or without the reward.
class HeldAds : public Corvane::testing::QuietAdProvider {
 public:
  // The placement of each ad asked for, in order, so a tap that was ignored shows as a missing
  // entry.
  std::vector<std::string> calls;
  // The source behind the latest ad. It is null until the first ad is asked for, so a test
  // completes it only after a tap that opens one.
  std::shared_ptr<engine::CompletionSource<bool>> open;

  // Runs as a coroutine: it notes the placement, then suspends until the test calls TrySetResult
  // on `open`, and that value becomes the ad's reward.
  engine::Task<bool> ShowRewarded(std::string placement, Ads::AdExtras) override {
    calls.push_back(placement);
    open = std::make_shared<engine::CompletionSource<bool>>();
    // The copy lives in the coroutine's frame, so this ad's source stays alive even when a later
    // ad replaces `open`.
    auto held = open;
    co_return co_await held->Task();
  }
};

class AdOnlyGateway : public Corvane::testing::QuietGateway {
 public:
  // Kept under its concrete type so that tests can reach `calls` and `open`, while the menus get
  // it as a plain IAdProvider through Ad().
  std::shared_ptr<HeldAds> ads = std::make_shared<HeldAds>();

  std::shared_ptr<Ads::IAdProvider> Ad() const override { return ads; }
};

// Makes a new configuration per call, so a test can vary the gift frequency or the offline rule
// without touching another menu's. A frequency of 0 or -1 turns the gift off.
std::shared_ptr<StandardSetupConfigs> Configs(int giftPopupFrequency, bool canPlayWithNoInternet = true) {
  auto configs = std::make_shared<StandardSetupConfigs>();
  auto data = std::make_shared<StandardSetupConfigs::StandardSetupConfigData>();
  data->giftPopupFrequency = giftPopupFrequency;
  data->canPlayWithNoInternet = canPlayWithNoInternet;
  configs->SetData(data);
  return configs;
}

class GameMenusTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the engine and the menu scene already exist when these
  // services join them.
  GameMenusTest() {
    engine::testing::SceneBuilder services;
    services.Object("LevelService").Add<LevelSystem::LevelService>();
    data = &services.Object("DataService").Add<DataService>();
    auto popupCanvas = services.Object("PopupCanvas");
    popupCanvas.Add<engine::RectTransform>();
    popupCanvas.Add<engine::Canvas>();
    // The prefab list is filled while the component is added and before Wake() below, so the
    // service has both popups from its start.
    popups = &popupCanvas.Add<PopupSystem::PopupService>([](PopupSystem::PopupService& p) {
      p.popupPrefabs = {engine::Ref<PopupSystem::BasePopup>(Template<PopupSystem::GiftPopup>("Gift")),
                        engine::Ref<PopupSystem::BasePopup>(Template<PopupSystem::NoInternetPopup>("NoInternet"))};
    });
    services.Wake();
  }

  // Registers a minimal popup prefab under `name` and returns the component on the registry's
  // prototype. That pointer is something to copy popups from, not a popup in the scene.
  template <class T>
  static T* Template(const std::string& name) {
    engine::PrefabRegistry::Register(name, [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      // The canvas starts off, so a popup counts as hidden until it is made to appear.
      root.AddComponent<engine::Canvas>().SetEnabled(false);
      root.AddComponent<engine::CanvasGroup>();
      root.AddComponent<T>();
    });
    return engine::PrefabRegistry::Prototype(name)->GetComponent<T>();
  }

  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  // Makes a fail menu with the held ads and a level label. The label is optional: the offline test
  // builds its menu without one.
  GameFailMenu& MakeFailMenu() {
    return scene.Make<GameFailMenu>("Fail", GameState::Failed, [&](engine::testing::UiObject& ui, GameFailMenu& m) {
      m.Construct(gateway, Configs(6));
      engine::testing::UiObject level("Level", ui.object());
      level.AddText("", 40);
      m.levelText = engine::Ref<engine::Text>(level.template Get<engine::Text>());
    });
  }

  // Declared first because the log and the scene need a living engine when they are built; for the
  // same reason it is destroyed after them.
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  testing::MenuScene scene;
  // Both services belong to their scene objects; the fixture only points at them.
  DataService* data = nullptr;
  PopupSystem::PopupService* popups = nullptr;
  std::shared_ptr<AdOnlyGateway> gateway = std::make_shared<AdOnlyGateway>();
};

TEST(HomeMenu, StartsTheGameOnceAfterItsDelayOrAtOnceOnATap) {
  struct Case {
    bool tap;
    bool alreadyPlaying;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    engine::Engine local;
    testing::MenuScene menus;
    int starts = 0;
    // The comparison adds 1 for Playing and 0 for other states, so the count is of starts and not
    // of state changes.
    menus.game->OnGameStateChanged += [&](GameState s) { starts += s == GameState::Playing; };
    if (c.alreadyPlaying) menus.game->StartGame();
    // Drops the start made by the test itself, so what is counted from here on comes from the home
    // menu.
    starts = 0;
    auto& home = menus.Make<HomeMenu>("Home", GameState::Ready, [](engine::testing::UiObject& ui, HomeMenu& m) {
      engine::testing::UiObject back("Background", ui.object());
      back.AddImage().AddButton();
      m.backgroundButton = engine::Ref<engine::Button>(back.Get<engine::Button>());
      m.autoStartDelay = 0.5f;
    });
    local.Step(kDt);
    EXPECT_EQ(menus.menus->CurrentMenu(), &home) << "it asks for itself";
    if (c.tap) {
      home.backgroundButton->onClick.Invoke();
      EXPECT_EQ(starts, 1);
      // The tap takes the listener off the button, which is what keeps a second tap from starting
      // the game again.
      EXPECT_EQ(home.backgroundButton->onClick.Count(), 0u) << "a second tap does nothing";
    }
    // The end of the first frame, then the delay.
    local.RunFrames(Frames(0.5) - 1, kDt);
    // Frames(0.5) frames have run in all, counting the first step. That is still short of the
    // start, since the delay begins at the end of the first frame; the two frames below carry it
    // over.
    EXPECT_EQ(starts, c.tap ? 1 : 0);
    local.RunFrames(2, kDt);
    EXPECT_EQ(starts, c.alreadyPlaying ? 0 : 1) << "tap " << c.tap << " playing " << c.alreadyPlaying;
    // Twice the delay again, to catch a timer that would still fire after a tap or start the game
    // a second time.
    local.RunFrames(Frames(1.0), kDt);
    EXPECT_EQ(starts, c.alreadyPlaying ? 0 : 1);
  }
}

TEST_F(GameMenusTest, TheWinMenuOffersTheGiftEveryFewWinsFromTheSecondLevelOn) {
  // The counter before the win decides. 12 is a multiple of 6, so level 13 gets a gift; 0 is one
  // too, but level 1 gets none; 5 is not. With the gift on, the counter moves up by one either
  // way; with a frequency of -1 or 0 it stays put.
  const struct {
    int counter, frequency, level;
    bool gift;
    int counterAfter;
  } cases[] = {
      {12, 6, 13, true, 13}, {0, 6, 1, false, 1}, {5, 6, 7, false, 6},
      {12, -1, 13, false, 12}, {12, 0, 13, false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + "/" + std::to_string(c.frequency) + " level " + std::to_string(c.level));
    SaveSystem::SaveService::SetInt(kLevelNumberKey, c.level);
    data->SetGiftPopupCounter(c.counter);
    auto& won = scene.Make<GameWonMenu>("Won" + std::to_string(c.counter), GameState::Won,
                                        [&](engine::testing::UiObject&, GameWonMenu& m) { m.Construct(Configs(c.frequency)); });
    won.Appear();
    // No frame runs after Appear(), so the gift has to be decided inside that call.
    EXPECT_EQ(won.GiftPopupShown() != nullptr, c.gift);
    EXPECT_EQ(data->GiftPopupCounter(), c.counterAfter);
    // Both go at once, as no frame runs between the rows; a gift left over would be found by the
    // next row.
    engine::DestroyImmediate(&won.gameObject());
    if (auto* gift = popups->Get<PopupSystem::GiftPopup>()) engine::DestroyImmediate(&gift->gameObject());
  }
}

TEST_F(GameMenusTest, AWinWithoutTheCoinCurrencyOrACoinPanelSaysSoAndGoesOn) {
  // A frequency of -1 keeps the gift out of the way, leaving just the payout.
  auto& won = scene.Make<GameWonMenu>("Won", GameState::Won,
                                      [&](engine::testing::UiObject&, GameWonMenu& m) { m.Construct(Configs(-1)); });
  won.Appear();
  Step(Frames(GameWonMenu::kPayoutDelay) + 2);
  EXPECT_TRUE(log.Contains("GameWonMenu: no \"Money\" currency"));
  // The scene has no SceneService, so this message is the sign that the menu tried to load the
  // next level.
  EXPECT_TRUE(log.Contains("GameWonMenu: no SceneService")) << "it went on to the next level";
  EXPECT_TRUE(won.IsVisible()) << "its show routine ended";
}

TEST_F(GameMenusTest, TheFailMenuShowsTheNextLevelsNumberAndSkipsTheLevelWhenTheCountdownEnds) {
  SaveSystem::SaveService::SetInt(kLevelNumberKey, 4);
  auto& fail = MakeFailMenu();
  scene.game->FailGame();
  Step();
  // The label is one above the saved number: 4 is shown as 5.
  EXPECT_EQ(fail.levelText->text, "LEVEL 5");
  // With one frame already run, this stops one short of the countdown. If it took 300 frames, the
  // check is at 299 and the next one at 301.
  Step(Frames(GameFailMenu::kAutoDeclineAt) - 2);
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Failed);
  Step(2);
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Skipped);
  EXPECT_EQ(SaveSystem::SaveService::GetInt(kLevelNumberKey, 0), 5);
}

TEST_F(GameMenusTest, ARetryWhoseAdOutlastsTheCountdownAndPaysNothingLeavesTheMenuWaiting) {
  auto& fail = MakeFailMenu();
  scene.game->FailGame();
  Step(Frames(1.0));
  fail.OnRetryButtonTap();
  // The first tap has an ad open, so this tap and the decline after it must do nothing.
  fail.OnRetryButtonTap();
  fail.OnNoThanksButtonPressed();
  EXPECT_EQ(gateway->ads->calls, std::vector<std::string>{GameFailMenu::kRetryPlacement}) << "one action at a time";
  Step(Frames(GameFailMenu::kAutoDeclineAt));
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Failed) << "the countdown's decline was ignored";
  // Completing the source resumes the menu inside this call, so IsClicked() can be read without a
  // step.
  gateway->ads->open->TrySetResult(false);
  EXPECT_FALSE(fail.IsClicked());
  // A second full countdown shows that a failed ad does not start the timer again.
  Step(Frames(GameFailMenu::kAutoDeclineAt));
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Failed) << "waiting for a tap";
  fail.OnNoThanksButtonPressed();
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Skipped);
}

TEST_F(GameMenusTest, AnAdThatEndsAfterTheMenuIsGoneResumesNothing) {
  auto& fail = MakeFailMenu();
  scene.game->FailGame();
  Step();
  fail.OnRetryButtonTap();
  engine::Destroy(fail.gameObject());
  // Lets the destruction finish before the ad ends, so the reward arrives with no menu left to
  // take it.
  Step();
  gateway->ads->open->TrySetResult(true);
  Step();
  // A paid retry would look for the scene service and log this, so its absence shows that nothing
  // resumed.
  EXPECT_FALSE(log.Contains("GameFailMenu: no SceneService")) << "the reward came to a menu that is gone";
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(GameMenusTest, OfflineTheSkipWaitsBehindTheNoInternetPopupFromTheConfiguredLevel) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  SaveSystem::SaveService::SetInt(kLevelNumberKey, 1);
  auto& fail = scene.Make<GameFailMenu>("Fail", GameState::Failed, [&](engine::testing::UiObject&, GameFailMenu& m) {
    // Passing false makes the skip depend on a connection, which is what brings up the popup.
    m.Construct(gateway, Configs(6, false));
  });
  scene.game->FailGame();
  Step();
  fail.OnNoThanksButtonPressed();
  auto* popup = popups->Get<PopupSystem::NoInternetPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(scene.game->CurrentGameState(), GameState::Failed);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Coming back online releases the waiting skip after some frames, so the test waits for the
  // state, for up to 5 seconds.
  ASSERT_TRUE(engine.RunUntil([&] { return scene.game->CurrentGameState() == GameState::Skipped; }, 5, kDt));
}

}  // namespace game_menus_test
}  // namespace Corvane::MenuSystem
