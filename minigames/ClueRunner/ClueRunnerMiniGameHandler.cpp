/*
 * Starts the level object named by the asset, turns its win or fall into a delayed completion and
 * reports progress on the way. Init instantiates the prefab, moves it into the handler's scene,
 * starts it and subscribes to its two events, which lead through SuccessGame or FailGame into the
 * Complete routine. Meanwhile Update polls the level for the first touch and for freed clues.
 * While `currentLevel` is empty, Update and OnDisable leave the level alone.
 */
#include "minigames/ClueRunner/ClueRunnerMiniGameHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "minigames/ClueRunner/Track.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::ClueRunner {

void ClueRunnerMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<ClueRunnerMiniGame>::Init(std::move(level));
  const auto asset = CurrentLevel();
  engine::GameObject* made = asset ? engine::Object::Instantiate(asset->levelPrefab) : nullptr;
  Levels* levels = made ? made->GetComponent<Levels>() : nullptr;
  // Covers three cases at once: no asset, no such prefab, or a prefab without `Levels` on its
  // root.
  if (!levels) {
    engine::Debug::LogError(LevelSystem::detail::Where(kMiniGameName, asset.get()) + ": the level object '" +
                            (asset ? asset->levelPrefab : std::string()) + "' is not there");
    return;
  }
  // At the root of the level's own scene, whichever scene is active, so it goes with the level.
  engine::SceneManager::MoveGameObjectToScene(*made, gameObject().scene());
  currentLevel = engine::Ref<Levels>(*levels);
  levels->StartGame();
  const engine::Ref<ClueRunnerMiniGameHandler> self(*this);
  // The callback looks the handler up when the event comes, so one that is already destroyed is
  // skipped.
  success_ = levels->successGame += [self] {
    if (ClueRunnerMiniGameHandler* h = self.Get()) h->SuccessGame();
  };
  fail_ = levels->failGame += [self] {
    if (ClueRunnerMiniGameHandler* h = self.Get()) h->FailGame();
  };
}

void ClueRunnerMiniGameHandler::SuccessGame() {
  Report("run", "finished");
  StartRoutine(Complete(kWinSeconds, false));
}

void ClueRunnerMiniGameHandler::FailGame() {
  Report("run", "fell");
  StartRoutine(Complete(kFailSeconds, true));
}

// Takes its arguments by value, so they live on in the routine across the wait.
engine::Routine ClueRunnerMiniGameHandler::Complete(float seconds, bool isFail) {
  co_await engine::routine::Seconds(seconds);
  CompleteLevel(isFail);
}

void ClueRunnerMiniGameHandler::Update() {
  Levels* levels = currentLevel.Get();
  if (!levels) return;
  const InputManager* input = levels->inputManager.Get();
  if (!tutorialHidden_ && input && input->characterMoveStart) {
    HideDefaultTextTutorial();
    tutorialHidden_ = true;
  }
  if (!levels->GetClueManager()) return;
  // A freed clue shows in its button; the last index is freed again, so count the shown buttons.
  int shown = 0;
  for (const ClueInfo& info : levels->allTaskClue) {
    const ClueButton* button = info.spawnedClueButton.Get();
    const engine::GameObject* unlocked = button ? button->unlockedButton.Get() : nullptr;
    if (unlocked && unlocked->activeSelf()) ++shown;
  }
  // Catches up one by one: with 1 reported and 3 shown it reports "freed 2" and "freed 3". A lower
  // count reports nothing again.
  for (; reportedClues_ < shown; ++reportedClues_) Report("clue", "freed " + std::to_string(reportedClues_ + 1));
}

void ClueRunnerMiniGameHandler::OnDisable() {
  if (Levels* levels = currentLevel.Get()) {
    levels->successGame -= success_;
    levels->failGame -= fail_;
  }
  BaseSceneLevelHandler<ClueRunnerMiniGame>::OnDisable();
}

}  // namespace Corvane::MiniGames::ClueRunner
