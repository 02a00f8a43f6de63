/*
 * Spawns the board from the level's prefab, starts it and turns its success signal into a finished
 * level. Init connects both board signals to this handler; success starts a routine that waits a
 * second and then completes the level. The connections are scoped members whose callbacks hold
 * `this`, so resetting them is what stops the board from calling back.
 */
#include "minigames/CrimeBoard/CrimeBoardMiniGameHandler.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CrimeBoard {
namespace {
constexpr const char* kOwner = "CrimeBoard";
}  // namespace

void CrimeBoardMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<CrimeBoardMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  if (!current) return;
  Levels* board = LevelSystem::SpawnAs<Levels>(kOwner, current.get(), current->levelPrefab, nullptr);
  if (!board) return;
  // Made without a parent, it would land in whichever scene is active; it belongs to the level's.
  engine::SceneManager::MoveGameObjectToScene(board->gameObject(), gameObject().scene());
  currentLevel = engine::Ref<Levels>(*board);
  if (EvidenceManager* manager = board->evidenceManager.Get()) {
    // Read once before StartGame, the total lets the report count upwards from a remaining number:
    // with 5 tasks and 3 remaining it says "task ticked 2 of 5".
    totalTasks_ = static_cast<int>(manager->allEvidenceTask.size());
    ticked_ = engine::Connect(manager->taskCompleted, [this](int remaining) {
      Report(kReportKind, "task ticked " + std::to_string(totalTasks_ - remaining) + " of " + std::to_string(totalTasks_));
    });
  }
  board->StartGame();
  success_ = engine::Connect(board->successGame, [this] { SuccessGame(); });
}

void CrimeBoardMiniGameHandler::SuccessGame() { StartRoutine(WaitAndSuccess()); }

engine::Routine CrimeBoardMiniGameHandler::WaitAndSuccess() {
  co_await engine::routine::Seconds(kSuccessDelay);
  CompleteLevel(false);
}

// Drops just the win connection, so a finished level cannot start the win routine again; progress
// reports stay connected until OnDisable.
void CrimeBoardMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<CrimeBoardMiniGame>::LevelCompleted(isFail);
  success_.Reset();
}

void CrimeBoardMiniGameHandler::OnDisable() {
  success_.Reset();
  ticked_.Reset();
  BaseSceneLevelHandler<CrimeBoardMiniGame>::OnDisable();
}

}  // namespace Corvane::MiniGames::CrimeBoard
