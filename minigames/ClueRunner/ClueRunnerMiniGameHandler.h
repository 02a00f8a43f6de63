#pragma once
// The runner level's handler: makes the level object from the asset's template, starts it and
// hears its two results after the runner has: a win completes the level 3 s after the finish,
// a fall fails it 1 s after. It reports the freed clues ("clue", "freed 1") and the ending
// ("run", "finished" or "fell").
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/ClueRunner/ClueRunnerMiniGame.h"
#include "minigames/ClueRunner/Runner.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::MiniGames::ClueRunner {

class ClueRunnerMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<ClueRunnerMiniGame> {
 public:
  ENGINE_AUTHORED(ClueRunnerMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition)

  static constexpr float kWinSeconds = 3.0f;
  static constexpr float kFailSeconds = 1.0f;

  engine::Ref<Levels> currentLevel;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void SuccessGame();
  void FailGame();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine Complete(float seconds, bool isFail);
  engine::SubscriptionId success_ = 0, fail_ = 0;
  int reportedClues_ = 0;
  // The hint goes with the first touch, which starts the run.
  bool tutorialHidden_ = false;
};

}  // namespace Corvane::MiniGames::ClueRunner
