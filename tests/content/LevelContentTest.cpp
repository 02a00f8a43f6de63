// The authored level set played through the game scene: the fallback set under the authored
// "default" definition, the first placeholder level's scene loaded at the first start and its
// game started by the scene-level controller, the next level after a win and a reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "tests/content/GameStart.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::Content {
namespace {

constexpr double kStartSeconds = 10.0;

/// Runs until the scene service has loaded the game scene and its level service chose a level.
bool GameSceneIsUp(engine::Engine& engine) {
  return engine.RunUntil([] { return SceneStackIsUp() && Tesk::HasService<LevelSystem::LevelService>(); },
                         kStartSeconds);
}

TEST(LevelContent, TheAuthoredPlaceholderLevelsPlayInOrderThroughTheGameScene) {
  engine::Engine engine;
  RegisterContent(engine);
  engine::SceneManager::Boot();
  ASSERT_TRUE(GameSceneIsUp(engine));

  auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  ASSERT_NE(levels->CurrentLevelSet(), nullptr);
  EXPECT_EQ(levels->CurrentLevelSet()->ID(), "fallback") << "the authored definition is no level list";
  // The three placeholders, then the search level, the morgue level and the interrogation.
  ASSERT_EQ(levels->CurrentLevelSet()->Levels().size(), 6u);
  EXPECT_EQ(levels->CurrentLevelSet()->Levels()[3]->ID(), "find_clues_01");
  EXPECT_EQ(levels->CurrentLevelSet()->Levels()[4]->ID(), "cause_of_death_01");
  EXPECT_EQ(levels->CurrentLevelSet()->Levels()[5]->ID(), "lie_detector_01");
  ASSERT_NE(levels->CurrentLevel(), nullptr);
  EXPECT_EQ(levels->CurrentLevel()->ID(), "placeholder_01");
  auto* controller = levels->GetController<LevelSystem::SceneLevelController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CurrentLevelRef(), PlaceholderLevelScenePath);

  auto* game = Tesk::GetService<GameSystem::GameService>();
  ASSERT_TRUE(engine.RunUntil([game] { return game->IsGamePlaying(); }, kStartSeconds))
      << "the level's handler registers and the controller starts the game";
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(PlaceholderLevelScenePath).isLoaded());
  game->WinGame();
  auto analytics = engine.Get<ProjectContext>().Container().Resolve<Framework::Analytics::ITeskAnalyticsProvider>();
  auto recording = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(analytics);
  ASSERT_NE(recording, nullptr);
  std::vector<std::string> sent;
  for (const auto& event : recording->Events()) {
    if (event.Event) sent.push_back(event.Name + " " + event.Event->LevelId + " " + event.Event->ProgressionType.value_or(""));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"custom_level_start placeholder_01 First",
                                            "custom_level_end placeholder_01 Success"}));

  Tesk::GetService<SceneService>()->LoadGameScene(false).Forget();
  ASSERT_TRUE(engine.RunUntil([] { return !Tesk::HasService<LevelSystem::LevelService>(); }, kStartSeconds));
  ASSERT_TRUE(GameSceneIsUp(engine));
  EXPECT_EQ(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevel()->ID(), "placeholder_02");
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::Content
