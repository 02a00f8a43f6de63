// A placeholder level played through the game scene: its scene loads over the game scene, its
// handler registers, the controller starts the game once, and the handler's one result wins or
// fails the game a frame later with the "levelcomplete" interstitial where configured.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/PlaceholderAdService.h"
#include "tests/support/content/PlaceholderLevels.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Content {
namespace scene_level_controller_test {

using GameSystem::GameService;
using GameSystem::GameState;
using LevelSystem::SceneLevelController;
using LevelSystem::SceneLevelHandlerBase;

// Follows one scene-based level from the moment its handler registers to the game's win or fail,
// checking in which frame things happen and what is reported. `UntilRegistered` has to run first
// in a test: it waits for the services and the scene, fills the fixture's pointers and starts
// recording states. Tests then run out the start delay, or start the game themselves, and call
// `CompleteLevel`. State changes are recorded relative to the registration frame, so the expected
// values don't depend on how long loading took.
constexpr double kDt = 1.0 / 64.0;
constexpr double kStartSeconds = 10.0;
// Whole frames needed to cover the delay, rounded up; one frame fewer must leave the game not yet
// playing.
const int kStartDelayFrames = static_cast<int>(std::ceil(SceneLevelController::kStartDelay / kDt));

class SceneLevelControllerTest : public ::testing::Test {
 protected:
  // The levels are chosen before `Boot` so that the first level to load is already a placeholder.
  // No frames run here; loading happens in `UntilRegistered`.
  SceneLevelControllerTest() {
    RegisterContent(engine);
    Testing::PlayThePlaceholderLevels();
    engine::SceneManager::Boot();
  }

  /// Runs until the level scene's handler has registered; records its frame and the game's states.
  void UntilRegistered() {
    // Waits in two stages, because the controller can only be asked for once the level service
    // exists, and the handler only once the level's scene is loaded on top.
    ASSERT_TRUE(engine.RunUntil([] { return Tesk::HasService<LevelSystem::LevelService>(); }, kStartSeconds, kDt));
    controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<SceneLevelController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(engine.RunUntil(
        [] { return engine::SceneManager::GetSceneByName(Testing::PlaceholderLevelScenePath).isLoaded(); }, kStartSeconds,
        kDt));
    // Frame zero for the recorded states and for the start delay that the tests count from here.
    registeredFrame = engine.GetClock().frameCount;
    handler = controller->GetLevelHandler<SceneLevelHandlerBase>();
    ASSERT_NE(handler, nullptr);
    game = Tesk::GetService<GameService>();
    // Each entry is the frames since registration, a space and the state's number. "0 1" means
    // state 1, which is Playing, raised in the registration frame itself. Changes before this
    // subscription are not in the list.
    game->OnGameStateChanged += [this](GameState state) {
      states.push_back(std::to_string(engine.GetClock().frameCount - registeredFrame) + " " +
                       std::to_string(static_cast<int>(state)));
    };
    handler->OnLevelStart() += [this](std::int32_t) { ++levelStarts; };
    auto& container = engine.Get<ProjectContext>().Container();
    ad = std::dynamic_pointer_cast<Framework::Ads::PlaceholderAdService>(
        container.Resolve<Framework::Ads::IAdProvider>());
    analytics = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(
        container.Resolve<Framework::Analytics::ITeskAnalyticsProvider>());
    configs = container.Resolve<StandardSetupConfigs>();
  }

  // Replaces the settings with a changed copy, so the other switches keep their values. It needs
  // `configs`, which is null until `UntilRegistered` has run.
  void SetAdOnLevelComplete(bool on) {
    auto data = std::make_shared<StandardSetupConfigs::StandardSetupConfigData>(*configs->Data());
    data->hasAdOnLevelComplete = on;
    configs->SetData(data);
  }

  // Keeps the analytics entries that carry an event object and skips the rest. Each becomes its
  // name and progression type, such as "custom_level_end Fail"; without a type the text ends in a
  // space.
  std::vector<std::string> LevelEvents() const {
    std::vector<std::string> sent;
    for (const auto& event : analytics->Events()) {
      if (event.Event) sent.push_back(event.Name + " " + event.Event->ProgressionType.value_or(""));
    }
    return sent;
  }

  // Position 0 makes `rfind` compare the beginning of the text only, so other kinds of ad calls
  // are left out.
  std::vector<std::string> InterstitialCalls() const {
    std::vector<std::string> calls;
    for (const auto& call : Framework::testing::AdRequestCalls())
      if (call.rfind("ShowInterstitial", 0) == 0) calls.push_back(call);
    return calls;
  }

  // First among the members, so it outlives the raw pointers below, whose objects belong to its
  // scenes.
  engine::Engine engine;
  SceneLevelController* controller = nullptr;
  SceneLevelHandlerBase* handler = nullptr;
  GameService* game = nullptr;
  std::shared_ptr<Framework::Ads::PlaceholderAdService> ad;
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics;
  std::shared_ptr<StandardSetupConfigs> configs;
  std::int64_t registeredFrame = 0;
  std::vector<std::string> states;
  int levelStarts = 0;
};

TEST_F(SceneLevelControllerTest, TheGameStartsOnceAfterTheDelayEvenWhenAnotherCallerStartedItFirst) {
  UntilRegistered();
  ASSERT_FALSE(HasFatalFailure());
  // One frame before the delay is over the game must still wait; the next frame must produce
  // exactly one state entry.
  engine.RunFrames(kStartDelayFrames - 1, kDt);
  EXPECT_FALSE(game->IsGamePlaying());
  engine.RunFrames(1, kDt);
  EXPECT_EQ(states, std::vector<std::string>{std::to_string(kStartDelayFrames) + " 1"});
  EXPECT_EQ(levelStarts, 1);

  // A second start (a home menu's tap) raises Playing again; the level does not start again.
  game->StartGame();
  // Another full delay passes so that a repeated level start would have time to raise the counter
  // above 1.
  engine.RunFrames(kStartDelayFrames, kDt);
  EXPECT_EQ(levelStarts, 1);
  EXPECT_EQ(controller->CurrentLevelRef(), Testing::PlaceholderLevelScenePath);
}

TEST_F(SceneLevelControllerTest, TheControllerSkipsItsStartWhenTheLevelIsAlreadyPlaying) {
  UntilRegistered();
  ASSERT_FALSE(HasFatalFailure());
  // Starts the game in the registration frame, ahead of the controller. After twice the delay
  // there must still be a single state entry, "0 1", and a single start event, so the controller
  // did not start it again.
  game->StartGame();
  engine.RunFrames(kStartDelayFrames * 2, kDt);
  EXPECT_EQ(states, std::vector<std::string>{"0 1"});
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"custom_level_start First"});
  EXPECT_EQ(levelStarts, 1);
}

TEST_F(SceneLevelControllerTest, AWinIsReportedOneFrameLaterWithTheInterstitialAndASecondResultIsIgnored) {
  UntilRegistered();
  ASSERT_FALSE(HasFatalFailure());
  engine.RunFrames(kStartDelayFrames, kDt);
  ASSERT_TRUE(game->IsGamePlaying());
  SetAdOnLevelComplete(true);
  // Read before the result, because a win raises the number by one and the checks compare against
  // the old value.
  const auto number = Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber();

  engine::testing::LogRecorder log(engine);
  handler->CompleteLevel(false);
  // The second call comes before the first result has been handled, the tightest case for a double
  // report. Counting both would raise the level number by two and send two end events.
  handler->CompleteLevel(false);
  EXPECT_TRUE(game->IsGamePlaying()) << "the result waits one frame";
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(game->IsGameWon());
  EXPECT_EQ(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber(), number + 1);
  // The placement is "levelcomplete" here, while the levels made of mini-games ask with
  // "levelcompleted"; the two texts are not interchangeable.
  EXPECT_EQ(InterstitialCalls(), std::vector<std::string>{"ShowInterstitial(levelcomplete,true)"});
  EXPECT_TRUE(log.Contains("The level's result is already reported; CompleteLevel(false) is ignored."));
  // Lets many more frames pass and checks the events and number again, to catch a duplicate that
  // would arrive late.
  engine.RunFrames(kStartDelayFrames, kDt);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"custom_level_start First", "custom_level_end Success"}));
  EXPECT_EQ(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber(), number + 1);
}

TEST_F(SceneLevelControllerTest, AFailWithTheSwitchOffAsksForNoAd) {
  UntilRegistered();
  ASSERT_FALSE(HasFatalFailure());
  engine.RunFrames(kStartDelayFrames, kDt);
  // Switched off after the level has started, so the setting must be read when the result is
  // handled and not at the start.
  SetAdOnLevelComplete(false);
  const auto number = Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber();
  handler->CompleteLevel(true);
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(game->IsGameFailed());
  // Unlike a win, a fail leaves the number as it was, so the same level stays current.
  EXPECT_EQ(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber(), number);
  EXPECT_EQ(InterstitialCalls(), std::vector<std::string>{});
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"custom_level_start First", "custom_level_end Fail"}));
}

// Runs on a bare engine with no level loaded: the answer is null along with a logged warning, so
// callers have to check the pointer.
TEST(SceneLevelController, AskedForItsHandlerBeforeAnyRegistrationItWarnsAndAnswersNone) {
  engine::Engine engine;
  auto& controller = engine::GameObject::Create("Controller").AddComponent<SceneLevelController>();
  engine::testing::LogRecorder log(engine);
  EXPECT_EQ(controller.GetLevelHandler<SceneLevelHandlerBase>(), nullptr);
  EXPECT_TRUE(log.Contains("Level handler is not registered yet!"));
}

}  // namespace scene_level_controller_test
}  // namespace Corvane::Content
