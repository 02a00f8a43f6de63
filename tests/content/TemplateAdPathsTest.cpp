// The template's ad paths end to end through the real ad service with the placeholders: each
// request is refused, its shown event is raised with false, and the game goes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/IAdProvider.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/data/DataService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/GameFailMenu.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/GameWonMenu.h"
#include "template/ui/menus/MenuService.h"
#include "template/ui/popups/GiftPopup.h"
#include "tests/content/LoopTestGame.h"

namespace Corvane::Content {
namespace template_ad_paths_test {

using GameSystem::GameService;
using LevelSystem::LevelService;
using LevelSystem::SceneLevelController;
using LoopTest::CaseHandler;
using MenuSystem::MenuService;
using Strings = std::vector<std::string>;

// Plays whole rounds of the game and checks that a refused ad never leaves it stuck. The fixture
// boots with settings that bring up both the level-complete interstitial and the gift, and records
// each shown event in `heard`; `Outcomes` reads the ad log for the reasons. The `Until` helpers
// run frames until the game, a menu or a reloaded scene is ready, because the scene, and with it
// the services, is replaced between levels. Pointers taken before a reload must therefore be
// fetched again after it.
constexpr double kDt = 1.0 / 64.0;
// Simulated time, at most 1280 frames per wait.
constexpr double kWaitSeconds = 20.0;

class TemplateAdPathsTest : public ::testing::Test {
 protected:
  TemplateAdPathsTest() {
    RegisterContent(engine);
    LoopTest::Register();
    engine::SceneManager::Boot();
    auto& container = engine.Get<ProjectContext>().Container();
    ad = container.Resolve<Framework::Ads::IAdProvider>();
    // Subscribed right after boot, before the first frame of a test, so no shown event is missed.
    // The events carry just the flag, so the text says which kind was heard.
    ad->OnInterstitialShown() += [this](bool shown) { heard.push_back(std::string("interstitial ") + (shown ? "true" : "false")); };
    ad->OnRewardedShown() += [this](bool shown) { heard.push_back(std::string("rewarded ") + (shown ? "true" : "false")); };
    // The level-complete interstitial and a gift at every won level from the third on.
    auto configs = container.Resolve<StandardSetupConfigs>();
    auto data = std::make_shared<StandardSetupConfigs::StandardSetupConfigData>(*configs->Data());
    // A copy of the settings is changed and then set as a whole, which leaves the remaining values
    // as configured.
    data->hasAdOnLevelComplete = true;
    data->giftPopupFrequency = 1;
    configs->SetData(data);
  }

  // Returns false when the time runs out instead of failing the test, so callers turn it into an
  // assertion or a null pointer.
  template <class Pred>
  bool Until(Pred pred) {
    return engine.RunUntil(pred, kWaitSeconds, kDt);
  }
  // Waits until the game is playing and the level's handler is registered, then returns that
  // handler, or null on timeout.
  CaseHandler* UntilPlaying() {
    const bool playing = Until([] {
      auto* game = Tesk::HasService<GameService>() ? Tesk::GetService<GameService>() : nullptr;
      // Services come and go while scenes load, so each one is tested for before it is used;
      // asking too early just means trying again next frame.
      if (!game || !game->IsGamePlaying() || !Tesk::HasService<LevelService>()) return false;
      auto* controller = Tesk::GetService<LevelService>()->GetController<SceneLevelController>();
      return controller && controller->GetLevelHandler<CaseHandler>();
    });
    if (!playing) return nullptr;
    return Tesk::GetService<LevelService>()->GetController<SceneLevelController>()->GetLevelHandler<CaseHandler>();
  }
  // Waits for a visible menu of the given type. A different menu or one not yet shown counts as
  // not ready, because the cast gives null or `IsVisible` is false.
  template <class T>
  T* UntilMenu() {
    const bool shown = Until([] {
      auto* menus = Tesk::HasService<MenuService>() ? Tesk::GetService<MenuService>() : nullptr;
      auto* menu = menus ? dynamic_cast<T*>(menus->CurrentMenu()) : nullptr;
      return menu && menu->IsVisible();
    });
    return shown ? dynamic_cast<T*>(Tesk::GetService<MenuService>()->CurrentMenu()) : nullptr;
  }
  // Holds a reference to the present game service and waits until that object is gone and a new
  // one is registered. Checking `HasService` alone would be true at once, with the old service
  // still there. It must be called before the reload has replaced the service, or it waits for the
  // following one.
  bool UntilReloaded() {
    const engine::Ref<GameService> old(Tesk::GetService<GameService>());
    return Until([old] { return !old && Tesk::HasService<GameService>(); });
  }
  static std::int32_t LevelNumber() { return Tesk::GetService<LevelService>()->CurrentLevelNumber(); }

  /// The requests' decisions and ends (the requests themselves left out).
  Strings Outcomes() {
    Strings lines;
    for (const auto& entry : engine.Get<Framework::Ads::AdRequestLog>().Entries()) {
      if (entry.stage != Framework::Ads::AdRequestLog::Stage::Requested) lines.push_back(entry.ToString());
    }
    return lines;
  }

  engine::Engine engine;
  std::shared_ptr<Framework::Ads::IAdProvider> ad;
  Strings heard;
};

TEST_F(TemplateAdPathsTest, TheLevelCompleteAdTheGiftAndTheReloadAreRefusedAndTheNextLevelLoads) {
  CaseHandler* handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  // Past the first interstitial's wait, so the refusals are the placeholders' own.
  engine.RunFor(10, kDt);
  // Numbers start at 0, so 2 is the third level, the first at which the gift is due with a
  // frequency of 1. The counter is reset so that earlier play has no say in it.
  Tesk::GetService<LevelService>()->SetCurrentLevelNumber(2);
  Tesk::GetService<DataService>()->SetGiftPopupCounter(0);
  handler->Close();
  // The won menu holds its payout while the gift is up.
  MenuSystem::GameWonMenu* won = nullptr;
  // The menu pointer is fetched anew in each frame, since the won menu appears some time after the
  // level closes and the gift later still.
  ASSERT_TRUE(Until([&] {
    won = dynamic_cast<MenuSystem::GameWonMenu*>(Tesk::GetService<MenuService>()->CurrentMenu());
    return won && won->GiftPopupShown();
  }));
  EXPECT_EQ(Outcomes(), (Strings{R"(interstitial "levelcomplete" refused: Interstitial ad is not loaded yet.)",
                                 R"(interstitial "levelcomplete" ended with false)"}));
  auto* gift = won->GiftPopupShown();
  ASSERT_NE(gift, nullptr);
  // The refusal arrives inside this call: `heard` is checked next without running a frame.
  gift->PlayRewardedLevel();
  EXPECT_EQ(heard, (Strings{"interstitial false", "rewarded false"}));
  // No reward: the gift stays until it is skipped, then the level is paid and the next loads.
  engine.RunFor(3, kDt);
  ASSERT_NE(won->GiftPopupShown(), nullptr);
  won->GiftPopupShown()->OnSkipButtonPressed();
  ASSERT_TRUE(UntilReloaded());
  // The win moved the number from 2 to 3, and it must survive the reload.
  EXPECT_EQ(LevelNumber(), 3);
  ASSERT_NE(UntilPlaying(), nullptr);
  // The complete log for the round, in order. The last pair belongs to the reload, which asks for
  // an interstitial of its own and must go on after the refusal.
  EXPECT_EQ(Outcomes(), (Strings{R"(interstitial "levelcomplete" refused: Interstitial ad is not loaded yet.)",
                                 R"(interstitial "levelcomplete" ended with false)",
                                 R"(rewarded "level_gift" refused: Rewarded video ad is not loaded yet.)",
                                 R"(rewarded "level_gift" ended with false)",
                                 R"(interstitial "gamescenereloaded" refused: Interstitial ad is not loaded yet.)",
                                 R"(interstitial "gamescenereloaded" ended with false)"}));
  EXPECT_EQ(heard, (Strings{"interstitial false", "rewarded false", "interstitial false"}));
  EXPECT_EQ(engine.Console().UnhandledErrors(), Strings{});
}

TEST_F(TemplateAdPathsTest, TheRefusedRewardedRetryKeepsTheFailMenuAndItsSkipGoesOn) {
  CaseHandler* handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  // Ends the level as failed, without the ten-second run of the other test; that is why the
  // interstitial's refusal gives a different reason.
  handler->Abandon();
  auto* fail = UntilMenu<MenuSystem::GameFailMenu>();
  ASSERT_NE(fail, nullptr);
  fail->OnRetryButtonTap();
  // The menu needs one frame to release its button after the refusal. If it stayed clicked, the
  // player could not try again.
  engine.Step(kDt);
  EXPECT_FALSE(fail->IsClicked()) << "the retry can be tapped again";
  // A failed level ends with the level-complete interstitial too (refused in the first 10 s).
  EXPECT_EQ(Outcomes(), (Strings{R"(interstitial "levelcomplete" refused: Interstitial ad display conditions are not met.)",
                                 R"(interstitial "levelcomplete" ended with false)",
                                 R"(rewarded "gamefailmenuretry" refused: Rewarded video ad is not loaded yet.)",
                                 R"(rewarded "gamefailmenuretry" ended with false)"}));
  EXPECT_EQ(heard, (Strings{"interstitial false", "rewarded false"}));
  // Declining moves on without an ad: no interstitial or reward has been shown, yet the scene
  // reloads and the next level becomes playable.
  fail->OnNoThanksButtonPressed();
  ASSERT_TRUE(UntilReloaded());
  // The number has advanced although the level was never won, so declining skips the level and
  // does not repeat it.
  EXPECT_EQ(LevelNumber(), 1) << "skipped";
  ASSERT_NE(UntilPlaying(), nullptr);
  EXPECT_EQ(engine.Console().UnhandledErrors(), Strings{});
}

}  // namespace template_ad_paths_test
}  // namespace Corvane::Content
