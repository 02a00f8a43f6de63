/*
 * Tests the debug options object that forwards reads, writes and actions to the game, level,
 * currency, score and optimisation services. The fixture composes the framework, registers the
 * resources and wakes one scene with all of these services. A test then acts through the options
 * and checks the result on the service itself, in the save store or in the raised events. Two
 * tests run without the fixture: one has no services to forward to, the other checks that the
 * instance belongs to the engine.
 */
#include "template/core/debug/DebugOptionsStandardSetup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/quality/QualitySettings.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/SceneBuilder.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/locator/Tesk.h"
#include "template/core/optimisation/FPSCounter.h"
#include "template/core/optimisation/OptimizationService.h"
#include "template/core/save/SaveService.h"
#include "template/core/score/ScoreService.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/template/core/levels/LevelSupport.h"

namespace Corvane {
namespace {

using GameSystem::GameService;
using GameSystem::GameState;
using LevelSystem::LevelService;
using SaveSystem::SaveService;
namespace lt = LevelSystem::testing;

// The game shell's services in one scene, as the game scene holds them.
class DebugOptionsStandardSetupTest : public ::testing::Test {
 protected:
  DebugOptionsStandardSetupTest() {
    // Comes first because the wrapper set up below takes its gateway from this composition, which
    // also holds the engine the scene runs in.
    fw.Compose();
    engine::Resources::RegisterAsset("Money", {{"key", "Money"}});
    engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", std::vector<std::string>{"Money"}}});
    // Three levels with the middle one, index 1, as the start, so the quality test has room to
    // step both up and down.
    engine::QualitySettings::SetLevels({{"Low", nullptr}, {"Medium", nullptr}, {"High", nullptr}}, 1);
    engine::testing::SceneBuilder scene;
    scene.Object("TeskFrameworkWrapper").Add<GameSystem::TeskFrameworkWrapper>([this](GameSystem::TeskFrameworkWrapper& w) {
      w.Construct(fw.Gateway(), lt::ConfigsWith("default"));
    });
    auto levelObject = scene.Object("LevelService");
    levels = &levelObject.Add<LevelService>([](LevelService& s) {
      // The position in this list matters to the level test: number 0 is autopsy, 1 is dna and 2
      // is lineup.
      s.dynamicLevelSetup = lt::MakeSetup({}, {lt::Level("autopsy"), lt::Level("dna"), lt::Level("lineup")});
    });
    scene.Object("Controller", levelObject).Add<lt::RecordingController>();
    game = &scene.Object("GameService").Add<GameService>();
    currency = &scene.Object("CurrencyService").Add<CurrencyService>();
    score = &scene.Object("ScoreService").Add<ScoreService>();
    auto quality = scene.Object("OptimizationService");
    quality.Add<FPSCounter>();
    optimisation = &quality.Add<OptimizationService>();
    // Wakes everything in one go after the last service is added, so no service wakes while
    // another is still missing from the scene.
    scene.Wake();
  }

  // Asks for the instance at each use and keeps no pointer, since the instance changes with the
  // engine.
  static DebugOptionsStandardSetup& options() { return DebugOptionsStandardSetup::Instance(); }

  Framework::testing::FrameworkComposition fw;
  // These pointers do not own anything. The components belong to the scene and are valid as long
  // as the engine inside fw.
  LevelService* levels = nullptr;
  GameService* game = nullptr;
  CurrencyService* currency = nullptr;
  ScoreService* score = nullptr;
  OptimizationService* optimisation = nullptr;
};

TEST_F(DebugOptionsStandardSetupTest, GameStateReadsAndWritesTheGameService) {
  EXPECT_EQ(options().GetGameState(), GameState::Ready);
  engine::testing::EventWatcher<GameState> changed(game->OnGameStateChanged);
  options().SetGameState(GameState::Paused);
  EXPECT_EQ(game->CurrentGameState(), GameState::Paused);
  EXPECT_EQ(changed.Count(), 1u);
  EXPECT_EQ(options().GetGameState(), GameState::Paused);
}

TEST_F(DebugOptionsStandardSetupTest, TheGameActionsMoveTheStateAndTheLevelNumber) {
  struct Case {
    // A pointer to a member function fits here because std::function passes the options object as
    // the object to call it on.
    std::function<void(DebugOptionsStandardSetup&)> action;
    GameState state;
    std::int32_t level;
  };
  // The rows run in sequence on one game without a reset, so their order matters. From level 0,
  // starting keeps 0, winning moves to 1, failing stays at 1 and skipping moves to 2.
  const Case cases[] = {
      {&DebugOptionsStandardSetup::StartGame, GameState::Playing, 0},
      {&DebugOptionsStandardSetup::WinGame, GameState::Won, 1},
      {&DebugOptionsStandardSetup::FailGame, GameState::Failed, 1},
      {&DebugOptionsStandardSetup::SkipGame, GameState::Skipped, 2},
  };
  for (const auto& c : cases) {
    c.action(options());
    EXPECT_EQ(game->CurrentGameState(), c.state);
    EXPECT_EQ(levels->CurrentLevelNumber(), c.level);
    EXPECT_EQ(options().Level(), c.level);
  }
}

TEST_F(DebugOptionsStandardSetupTest, WritingLevelClampsChoosesTheLevelAgainAndNotifies) {
  struct Case {
    std::int32_t written;
    std::int32_t stored;
  };
  // Values outside the range are clamped and not rejected: -3 is stored as 0 and 10000000 as
  // kMaxLevel, while 2 and 1 are kept as they are.
  const Case cases[] = {{-3, 0}, {2, 2}, {10000000, DebugOptionsStandardSetup::kMaxLevel}, {1, 1}};
  for (const auto& c : cases) {
    // Made anew for each row, so the count of 2 below belongs to a single write.
    engine::testing::EventWatcher<DebugOptionsStandardSetup&, const std::string&> changed(options().PropertyChanged);
    options().SetLevel(c.written);
    EXPECT_EQ(levels->CurrentLevelNumber(), c.stored);
    EXPECT_EQ(options().Level(), c.stored);
    // One write gives two notices, because the level's ID depends on its number and a display
    // bound to the ID has to refresh too.
    ASSERT_EQ(changed.Count(), 2u);
    EXPECT_EQ(std::get<1>(changed.Raises()[0].args), "Level");
    EXPECT_EQ(std::get<1>(changed.Raises()[1].args), "LevelID");
    ASSERT_TRUE(levels->CurrentLevel());
    // Compared with the service and not with a literal, as the table does not say which level is
    // chosen at kMaxLevel.
    EXPECT_EQ(options().LevelID(), levels->CurrentLevel()->ID());
  }
  options().SetLevel(1);
  EXPECT_EQ(options().LevelID(), "dna");
}

TEST_F(DebugOptionsStandardSetupTest, CurrencyReadsAndSetsCurrencyZero) {
  currency->GetCurrency(0)->SetCurrency(100, false);
  EXPECT_EQ(options().Currency(), 100);
  // Attached after the balance was set to 100, so it sees only the change made through the
  // options, 250 - 100 = 150.
  engine::testing::EventWatcher<double, bool> shown(currency->GetCurrency(0)->OnVisibleCurrencyUpdate);
  options().SetCurrency(250);
  // Not instant: a shown currency panel counts the 150 up.
  EXPECT_TRUE(shown.RaisedOnceWith(150.0, false));
  EXPECT_EQ(currency->GetCurrency(0)->Currency(), 250);
  // The fallback of -1 cannot be mistaken for a balance, because stored amounts do not go below
  // zero.
  EXPECT_EQ(SaveService::GetDouble("Tesk.CurrencyService.Currencies.Money", -1), 250);
}

TEST_F(DebugOptionsStandardSetupTest, ScoresForwardToTheScoreService) {
  // The lower limit of the score service also holds for debug writes: -4 is stored as 0.
  options().SetCurrentScore(-4);
  EXPECT_EQ(score->CurrentScore(), 0);
  options().SetCurrentScore(12);
  EXPECT_EQ(score->CurrentScore(), 12);
  EXPECT_EQ(options().CurrentScore(), 12);
  options().SetBestScore(40);
  EXPECT_EQ(SaveService::GetDouble("Tesk.ScoreService.BestScore", -1), 40);
  EXPECT_EQ(options().BestScore(), 40);
}

TEST_F(DebugOptionsStandardSetupTest, ForceLevelPoolAndTimeScale) {
  EXPECT_FALSE(options().ForceLevelPool());
  options().SetForceLevelPool(true);
  EXPECT_TRUE(SaveService::GetBool("DebugOptions.ForceLevelPool", false));
  EXPECT_TRUE(options().ForceLevelPool());
  // Zero stops scaled time and is a valid setting. It has to arrive unchanged and not be taken for
  // a missing value.
  options().SetTimeScale(0.0f);
  EXPECT_EQ(fw.engine.TimeScale(), 0.0f);
  options().SetTimeScale(2.0f);
  EXPECT_EQ(options().TimeScale(), 2.0f);
}

TEST_F(DebugOptionsStandardSetupTest, ClearPreferencesEmptiesTheStoreButNotTheSaveFile) {
  engine::testing::LogRecorder log(fw.engine);
  engine::Preferences::SetString("Corvane.Framework.Pylon.Session.AccountId", "acc-1");
  engine::Preferences::SetInt("TeskFramework.SessionCountKey", 4);
  SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", 6);
  // Puts the level number into the file, so that HasSave has something to find after the
  // preferences are cleared. The two stores are separate, and clearing one must not touch the
  // other.
  SaveService::Write();
  options().ClearPreferences();
  EXPECT_FALSE(engine::Preferences::HasKey("Corvane.Framework.Pylon.Session.AccountId"));
  EXPECT_FALSE(engine::Preferences::HasKey("TeskFramework.SessionCountKey"));
  EXPECT_TRUE(SaveService::HasSave());
  EXPECT_EQ(SaveService::GetInt("Tesk.LevelService.CurrentLevelNumber", 0), 6);
  EXPECT_TRUE(log.Contains("Preference store cleared successfully."));
}

TEST_F(DebugOptionsStandardSetupTest, DeleteSaveRemovesTheFileAndItsValuesButNoPreference) {
  engine::Preferences::SetInt("TeskFramework.SessionCountKey", 4);
  SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", 6);
  SaveService::Write();
  ASSERT_TRUE(SaveService::HasSave());
  options().DeleteSave();
  EXPECT_FALSE(SaveService::HasSave());
  // The values in memory have to go along with the file. If they stayed, the next write would
  // bring the deleted save back.
  EXPECT_FALSE(SaveService::Has("Tesk.LevelService.CurrentLevelNumber"));
  EXPECT_EQ(engine::Preferences::GetInt("TeskFramework.SessionCountKey"), 4);
}

TEST_F(DebugOptionsStandardSetupTest, QualityActionsStepTheOptimisationService) {
  const int start = engine::QualitySettings::GetQualityLevel();
  options().IncreaseQualityLevel();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), start + 1);
  EXPECT_EQ(optimisation->CurrentQualityLevel(), start + 1);
  // Two steps down from start + 1 end at start - 1. With the fixture's levels the index runs 1, 2,
  // 1, 0, so no step is swallowed at either end.
  options().DecreaseQualityLevel();
  options().DecreaseQualityLevel();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), start - 1);
  EXPECT_EQ(SaveService::GetInt("Tesk.OptimizationService.CurrentQualityLevel", -1), start - 1);
}

TEST_F(DebugOptionsStandardSetupTest, TempChangesNothing) {
  // Moves away from the starting level 0, so that an action resetting the level would be noticed.
  options().SetLevel(1);
  const auto level = levels->CurrentLevelNumber();
  // Declared with plain auto, which makes a copy even where a function returns a reference, so the
  // comparison below is against the earlier state.
  const auto savedBefore = SaveService::Data();
  options().TEMP();
  EXPECT_EQ(SaveService::Data(), savedBefore);
  EXPECT_EQ(levels->CurrentLevelNumber(), level);
  EXPECT_EQ(game->CurrentGameState(), GameState::Ready);
}

TEST(DebugOptionsStandardSetup, WithoutServicesReadsDefaultsAndDoesNothing) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto& options = DebugOptionsStandardSetup::Instance();
  // Without a game service the state reads as Failed and not as Ready, the state a fresh game has.
  // The other reads give zero or empty text.
  EXPECT_EQ(options.GetGameState(), GameState::Failed);
  EXPECT_EQ(options.Level(), 0);
  EXPECT_EQ(options.LevelID(), "");
  EXPECT_EQ(options.Currency(), 0);
  EXPECT_EQ(options.CurrentScore(), 0);
  EXPECT_EQ(options.BestScore(), 0);
  const int quality = engine::QualitySettings::GetQualityLevel();
  // None of these calls may throw or crash when its service is absent; a missing service is
  // reported in the log instead.
  options.SetLevel(5);
  options.StartGame();
  options.WinGame();
  options.SetCurrency(10);
  options.SetCurrentScore(3);
  options.IncreaseQualityLevel();
  options.DecreaseQualityLevel();
  options.LoadGameScene();
  options.LoadMetaScene();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), quality);
  EXPECT_EQ(options.Level(), 0);
  EXPECT_TRUE(log.Contains("There is no service like"));
}

TEST(DebugOptionsStandardSetup, IsOneInstancePerEngine) {
  DebugOptionsStandardSetup* first = nullptr;
  {
    engine::Engine engine;
    first = &DebugOptionsStandardSetup::Instance();
    EXPECT_EQ(first, &DebugOptionsStandardSetup::Instance());
    // Left subscribed when the engine ends, to mark this instance for the check below.
    first->PropertyChanged += [](DebugOptionsStandardSetup&, const std::string&) {};
  }
  engine::Engine engine;
  // Looks at the subscribers and not at the address, because a new instance may be placed where
  // the old one was. An empty list shows that nothing carried over from the first engine.
  EXPECT_TRUE(DebugOptionsStandardSetup::Instance().PropertyChanged.Empty());
}

}  // namespace
}  // namespace Corvane
