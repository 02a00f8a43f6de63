// The shipped level set played through the game scene: the fallback set under the authored
// "default" definition, the first mini-game's level scene loaded at the first start and its game
// started by the scene-level controller, the next level after a win and a reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "tests/content/GameStart.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::Content {
namespace level_content_test {

// Game time allowed to each wait on its own, not to the whole test: every RunUntil below starts a
// new budget of 10 seconds.
constexpr double kStartSeconds = 10.0;

/// Runs until the scene service has loaded the game scene and its level service chose a level.
bool GameSceneIsUp(engine::Engine& engine) {
  // SceneStackIsUp alone doesn't promise a level service, and the test fetches one straight
  // afterwards, so both are awaited. The check can't tell a new game scene from an old one still
  // standing, so before a reload is awaited the old service must be seen to go.
  return engine.RunUntil([] { return SceneStackIsUp() && Tesk::HasService<LevelSystem::LevelService>(); },
                         kStartSeconds);
}

// One engine plays two rounds: boot, check the set and the first level, win it, then load the game
// scene again and look at the level that comes next. The parts share saved progress and recorded
// events, so their order matters.
TEST(LevelContent, TheShippedLevelsPlayInOrderThroughTheGameScene) {
  engine::Engine engine;
  RegisterContent(engine);
  engine::SceneManager::Boot();
  ASSERT_TRUE(GameSceneIsUp(engine));

  auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  ASSERT_NE(levels->CurrentLevelSet(), nullptr);
  EXPECT_EQ(levels->CurrentLevelSet()->ID(), "fallback") << "the authored definition is no level list";
  // The crime scene first, then the morgue, then the suspect and lab levels.
  std::vector<std::string> ids;
  // The IDs are gathered in the set's own order, so the comparison fails on a moved level as well
  // as on a missing or added one.
  for (const auto& level : levels->CurrentLevelSet()->Levels()) ids.push_back(level->ID());
  EXPECT_EQ(ids, (std::vector<std::string>{"find_clues_01", "crime_scene_photography_01",
                                             "chalk_outline_01", "follow_footprints_01",
                                             "crime_scene_ik_01", "crime_board_01", "clue_runner_01",
                                             "weapon_fingerprint_01", "cause_of_death_01",
                                             "autopsy_report_01", "face_fix_01", "mouth_swab_01",
                                             "fingernail_scrape_01", "corpse_makeup_01",
                                             "coffin_ragdoll_01", "crematorium_01", "ik_morgue_01",
                                             "killers_image_01", "lie_detector_01", "photofit_01",
                                             "chat_master_01", "police_lineup_01", "dna_match_01",
                                             "lab_stack_01"}));
  ASSERT_NE(levels->CurrentLevel(), nullptr);
  EXPECT_EQ(levels->CurrentLevel()->ID(), "find_clues_01");
  auto* controller = levels->GetController<LevelSystem::SceneLevelController>();
  ASSERT_NE(controller, nullptr);
  // The expected scene is read from the first shipped level's own asset, so moving that level to
  // another scene needs no change here.
  const auto first = engine::Resources::LoadJson(ShippedLevels().at(0));
  ASSERT_TRUE(first);
  const std::string firstScene = (*first)["scene"].get<std::string>();
  EXPECT_EQ(controller->CurrentLevelRef(), firstScene);

  // This pointer, like `levels` and `controller`, belongs to the first round. Don't use it once
  // the game scene is reloaded below; the last check fetches its service anew.
  auto* game = Tesk::GetService<GameSystem::GameService>();
  ASSERT_TRUE(engine.RunUntil([game] { return game->IsGamePlaying(); }, kStartSeconds))
      << "the level's handler registers and the controller starts the game";
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(firstScene).isLoaded());
  // No frame runs between the win and the reading of the events, so the end event has to be sent
  // within this call.
  game->WinGame();
  auto analytics = engine.Get<ProjectContext>().Container().Resolve<Framework::Analytics::ITeskAnalyticsProvider>();
  auto recording = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(analytics);
  ASSERT_NE(recording, nullptr);
  std::vector<std::string> sent;
  for (const auto& event : recording->Events()) {
    // Events that carry no level data are skipped. A level event becomes "name level type", and
    // one without a progression type would end in a blank after the level ID.
    if (event.Event) sent.push_back(event.Name + " " + event.Event->LevelId + " " + event.Event->ProgressionType.value_or(""));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"custom_level_start find_clues_01 First",
                                            "custom_level_end find_clues_01 Success"}));

  // The returned task is not awaited; the load moves on as the engine runs frames in the two waits
  // that follow.
  Tesk::GetService<SceneService>()->LoadGameScene(false).Forget();
  // Wait for the old level service to go first. Otherwise GameSceneIsUp could be true at once on
  // the scene being left, and the check would read the old service.
  ASSERT_TRUE(engine.RunUntil([] { return !Tesk::HasService<LevelSystem::LevelService>(); }, kStartSeconds));
  ASSERT_TRUE(GameSceneIsUp(engine));
  EXPECT_EQ(Tesk::GetService<LevelSystem::LevelService>()->CurrentLevel()->ID(), "crime_scene_photography_01");
  // Checked last so that it covers both rounds and the reload between them.
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace level_content_test
}  // namespace Corvane::Content
