#pragma once
// The evidence board level's handler: it makes the board from the level's template and starts
// it; once the board's last task is ticked the level is won a second later.
#include <memory>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/CrimeBoard/CrimeBoardBoard.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGame.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::MiniGames::CrimeBoard {

class CrimeBoardMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CrimeBoardMiniGame> {
 public:
  ENGINE_AUTHORED(CrimeBoardMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition)

  /// The kind of its progress reports: "task ticked <n> of <total>".
  static constexpr const char* kReportKind = "board";
  /// Seconds from the board's win to the result.
  static constexpr float kSuccessDelay = 1.0f;

  /// The board made from the level's template.
  engine::Ref<Levels> currentLevel;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelCompleted(bool isFail) override;

 protected:
  void OnDisable() override;

 private:
  void SuccessGame();
  engine::Routine WaitAndSuccess();

  int totalTasks_ = 0;
  engine::ScopedConnection success_;
  engine::ScopedConnection ticked_;
};

}  // namespace Corvane::MiniGames::CrimeBoard
