// The level loop through the authored game scene, playing the tests' own mini-game: the home
// menu, a case closed or abandoned on the test's word, the win menu paying the coins and loading
// the next level, and the fail menu with its rewarded retry and its skip. Each run checks the saved
// level number, the coins, the level events and the ad calls in the order they came.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Touches.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/menus/GameFailMenu.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/GameWonMenu.h"
#include "template/ui/menus/MenuService.h"
#include "tests/content/LoopTestGame.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Content {
namespace level_loop_test {

using GameSystem::GameService;
using LevelSystem::LevelService;
using LevelSystem::SceneLevelController;
using LoopTest::CaseHandler;
using LoopTest::kCaseIds;
using MenuSystem::MenuService;

constexpr double kDt = 1.0 / 64.0;
constexpr double kWaitSeconds = 20.0;

class LevelLoopTest : public ::testing::Test {
 protected:
  LevelLoopTest() {
    RegisterContent(engine);
    LoopTest::Register();
    // The real ad service over units the test loads and closes.
    engine.Get<ProjectContext>().Composed += [](engine::di::Container& c) { Framework::testing::UseScriptedAdUnits(c); };
    engine::SceneManager::Boot();
    auto& container = engine.Get<ProjectContext>().Container();
    ad = std::dynamic_pointer_cast<Framework::Ads::PlaceholderAdService>(container.Resolve<Framework::Ads::IAdProvider>());
    rewarded = std::dynamic_pointer_cast<Framework::testing::ScriptedRewardedVideoAd>(
        container.Resolve<Framework::Ads::RewardedVideoAd>());
    analytics = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(
        container.Resolve<Framework::Analytics::ITeskAnalyticsProvider>());
  }

  template <class Pred>
  bool Until(Pred pred) {
    return engine.RunUntil(pred, kWaitSeconds, kDt);
  }

  /// Runs until the level of this game scene is being played, and returns its handler.
  CaseHandler* UntilPlaying() {
    const bool playing = Until([] {
      auto* game = Tesk::HasService<GameService>() ? Tesk::GetService<GameService>() : nullptr;
      if (!game || !game->IsGamePlaying() || !Tesk::HasService<LevelService>()) return false;
      auto* controller = Tesk::GetService<LevelService>()->GetController<SceneLevelController>();
      return controller && controller->GetLevelHandler<CaseHandler>();
    });
    if (!playing) return nullptr;
    return Tesk::GetService<LevelService>()->GetController<SceneLevelController>()->GetLevelHandler<CaseHandler>();
  }

  /// Runs until the menu of type T is current and fully shown.
  template <class T>
  T* UntilMenu() {
    const bool shown = Until([] {
      auto* menus = Tesk::HasService<MenuService>() ? Tesk::GetService<MenuService>() : nullptr;
      auto* menu = menus ? dynamic_cast<T*>(menus->CurrentMenu()) : nullptr;
      return menu && menu->IsVisible();
    });
    return shown ? dynamic_cast<T*>(Tesk::GetService<MenuService>()->CurrentMenu()) : nullptr;
  }

  /// Runs until the game scene has been loaded again (its game service is a new one).
  bool UntilReloaded() {
    const GameService* before = Tesk::GetService<GameService>();
    const engine::Ref<GameService> old(const_cast<GameService*>(before));
    return Until([old] { return !old && Tesk::HasService<GameService>(); });
  }

  static std::string Reload() { return std::string("ShowInterstitial(") + SceneService::kReloadPlacement + ",true)"; }
  static std::int32_t LevelNumber() { return Tesk::GetService<LevelService>()->CurrentLevelNumber(); }
  static std::string LevelId() { return Tesk::GetService<LevelService>()->CurrentLevel()->ID(); }
  static double Money() { return Tesk::GetService<CurrencyService>()->GetCurrency(MoneyCurrency)->Currency(); }
  static std::int32_t Reward() { return Tesk::GetService<CurrencyService>()->LevelCompleteCurrency(); }

  std::vector<std::string> LevelEvents() const {
    std::vector<std::string> sent;
    for (const auto& event : analytics->Events()) {
      if (event.Event) sent.push_back(event.Name + " " + event.Event->LevelId + " " + event.Event->ProgressionType.value_or(""));
    }
    return sent;
  }
  /// The ad calls that show something, in order.
  std::vector<std::string> AdShows() const {
    std::vector<std::string> shows;
    for (const auto& call : Framework::testing::AdRequestCalls()) {
      if (call.rfind("ShowAppOpen", 0) != 0) shows.push_back(call);
    }
    return shows;
  }

  engine::Engine engine;
  std::shared_ptr<Framework::Ads::PlaceholderAdService> ad;
  std::shared_ptr<Framework::testing::ScriptedRewardedVideoAd> rewarded;
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics;
};

/// The case the handler plays, as the level service chose it and as the handler was given it.
std::string PlayedCase(const CaseHandler& handler) {
  const auto level = handler.CurrentLevel();
  return level ? level->ID() : std::string("(none)");
}

TEST_F(LevelLoopTest, AWonLevelPaysTheCoinsThenTheNextLevelLoads) {
  ASSERT_NE(UntilMenu<MenuSystem::HomeMenu>(), nullptr);
  CaseHandler* handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(UntilMenu<MenuSystem::GamePlayMenu>(), nullptr);
  const std::string first = LevelId();
  EXPECT_EQ(first, kCaseIds[0]);
  EXPECT_EQ(PlayedCase(*handler), first);
  EXPECT_EQ(handler->Starts(), 1);
  EXPECT_EQ(LevelNumber(), 0);
  EXPECT_EQ(Money(), 0);

  handler->Close();
  ASSERT_NE(UntilMenu<MenuSystem::GameWonMenu>(), nullptr);
  EXPECT_EQ(LevelNumber(), 1) << "the win advances the level before the menu shows";
  EXPECT_EQ(Money(), Reward()) << "stored as the coins set off; the reload waits for their landing";
  ASSERT_TRUE(UntilReloaded());
  EXPECT_EQ(Money(), Reward());
  EXPECT_EQ(LevelNumber(), 1);
  handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  const std::string second = LevelId();
  EXPECT_EQ(second, kCaseIds[1]);
  EXPECT_EQ(PlayedCase(*handler), second);
  EXPECT_EQ(handler->Starts(), 1);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"custom_level_start " + first + " First",
                                                     "custom_level_end " + first + " Success",
                                                     "custom_level_start " + second + " First"}));
  EXPECT_EQ(AdShows(), (std::vector<std::string>{Reload()}));
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(LevelLoopTest, AFailedLevelIsRetriedForARewardThenSkipped) {
  using Ending = Framework::testing::ScriptedRewardedVideoAd::Ending;
  CaseHandler* handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  const std::string first = LevelId();
  EXPECT_EQ(first, kCaseIds[0]);
  handler->Abandon();
  auto* fail = UntilMenu<MenuSystem::GameFailMenu>();
  ASSERT_NE(fail, nullptr);

  // No reward: the menu stays and the retry can be tapped again.
  rewarded->Load();
  rewarded->ending = Ending::ClosedEarly;
  fail->OnRetryButtonTap();
  engine.Step(kDt);
  EXPECT_FALSE(fail->IsClicked());
  rewarded->Load();
  rewarded->ending = Ending::Rewarded;
  fail->OnRetryButtonTap();
  ASSERT_TRUE(UntilReloaded());
  EXPECT_EQ(LevelNumber(), 0) << "the same level again";
  handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(LevelId(), first);
  EXPECT_EQ(PlayedCase(*handler), first);
  EXPECT_EQ(handler->Starts(), 1);

  handler->Abandon();
  fail = UntilMenu<MenuSystem::GameFailMenu>();
  ASSERT_NE(fail, nullptr);
  fail->OnNoThanksButtonPressed();
  EXPECT_EQ(LevelNumber(), 1) << "skipped";
  ASSERT_TRUE(UntilReloaded());
  handler = UntilPlaying();
  ASSERT_NE(handler, nullptr);
  const std::string second = LevelId();
  EXPECT_EQ(second, kCaseIds[1]);
  EXPECT_EQ(PlayedCase(*handler), second);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"custom_level_start " + first + " First",
                                                     "custom_level_end " + first + " Fail",
                                                     "custom_level_start " + first + " First",
                                                     "custom_level_end " + first + " Fail",
                                                     // The skip from the fail menu starts the level it ends.
                                                     "custom_level_start " + first + " First",
                                                     "custom_level_end " + first + " Skip",
                                                     "custom_level_start " + second + " First"}));
  const std::string retry = std::string("ShowRewarded(") + MenuSystem::GameFailMenu::kRetryPlacement + ")";
  EXPECT_EQ(AdShows(), (std::vector<std::string>{retry, retry, Reload(), Reload()}));
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace level_loop_test
}  // namespace Corvane::Content
