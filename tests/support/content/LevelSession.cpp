/*
 * Drives a whole game from a test, one frame at a time. The constructor replaces the level setup
 * with a single level, registers the content and boots; after that, time passes when Step is
 * called, and waiting, tapping and script playback are built on single frames. The outcome is read
 * from the game service, which may not exist yet, so each reader copes with a null one.
 */
#include "tests/support/content/LevelSession.h"

#include "content/Content.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Touches.h"
#include "template/core/game/GameService.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/ProgressReports.h"

namespace Corvane::Content::Testing {

namespace {

GameSystem::GameService* Game() {
  return Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
}

bool Ended() {
  const auto* game = Game();
  return game && (game->IsGameWon() || game->IsGameFailed() ||
                  game->CurrentGameState() == GameSystem::GameState::Skipped);
}

}  // namespace

// An edit is applied to the loaded JSON and registered under the level's own name, so later loads
// get the edited level. If the asset cannot be loaded, the edit is not run.
void PlayOnlyTheLevel(const std::string& levelAsset, const std::function<void(engine::ordered_json&)>& edit) {
  if (edit) {
    auto level = engine::Resources::LoadJson(levelAsset);
    if (level) {
      edit(*level);
      engine::Resources::RegisterAsset(levelAsset, *level);
    }
  }
  const engine::ordered_json levels = engine::ordered_json::array({levelAsset});
  engine::Resources::RegisterAsset("LevelSession/LevelSet", {{"id", "level_session"}, {"levels", levels}});
  // The fallback list and the pool both lead to the same single level, so either route picks it.
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", "LevelSession/LevelSet"},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

std::string ShippedScript(const std::string& file) { return std::string(DUNMERE_SOURCE_DIR) + "/content/scripts/" + file; }

LevelSession::LevelSession(const std::string& levelAsset, const std::function<void(engine::ordered_json&)>& edit,
                           double frameSeconds)
    : dt(frameSeconds), reports(LevelSystem::ProgressReports::Current().OnReport()) {
  PlayOnlyTheLevel(levelAsset, edit);
  RegisterContent(engine);
  engine::SceneManager::Boot();
}

bool LevelSession::RunUntilPlaying(double seconds) {
  return RunUntil([this] { return playingFrame >= 0; }, seconds);
}

void LevelSession::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine.Step(dt);
    // The frame is recorded once and kept: later steps skip the check as soon as playingFrame is
    // no longer negative.
    if (playingFrame < 0 && Game() && Game()->IsGamePlaying() && Handler<LevelSystem::SceneLevelHandlerBase>()) {
      playingFrame = Frame();
    }
  }
}

bool LevelSession::RunUntil(const std::function<bool()>& done, double seconds) {
  // The division is cut to whole frames and one is added, so 1 second at 0.25 a frame allows 5
  // steps. The condition is tested before each step, so one that already holds costs no frame.
  const auto frames = static_cast<std::int64_t>(seconds / dt) + 1;
  for (std::int64_t i = 0; i < frames && !done(); ++i) Step();
  return done();
}

void LevelSession::Tap(engine::GameObject& object) {
  engine::testing::Tap(engine, object, dt);
}

void LevelSession::PlayScript(const std::string& file) {
  engine::testing::TouchScriptPlayer player(engine, engine::testing::TouchScript::Load(ShippedScript(file)));
  while (player.BeforeFrame()) Step();
  // A level that has already ended takes no further frames.
  for (int i = 0; i < kScriptResultFrames && !Ended(); ++i) Step();
}

std::string LevelSession::Result() const {
  const auto* game = Game();
  if (!game) return "unfinished";
  if (game->IsGameWon()) return "won";
  if (game->IsGameFailed()) return "failed";
  if (game->CurrentGameState() == GameSystem::GameState::Skipped) return "skipped";
  return "unfinished";
}

std::vector<std::string> LevelSession::Reports() const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < reports.Count(); ++i) lines.push_back(reports.Arg<0>(i) + " " + reports.Arg<1>(i));
  return lines;
}

}  // namespace Corvane::Content::Testing
