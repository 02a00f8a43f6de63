#pragma once
// The crime-reconstruction level's handler: at its first frame it spawns the level's scenario
// under itself and hands it the canvas, the touch router and the slider; the scenario's end wins.
#include <memory>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKCharacters.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGame.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKScenario.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKTimeline.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::MiniGames::CrimeSceneIK {

class CrimeSceneIKMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CrimeSceneIKMiniGame> {
 public:
  ENGINE_AUTHORED(CrimeSceneIKMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, miniGameCanvas,
                  inputHandler, iconController)
  /// The kind of its progress reports: "moment found", "character posed <n> of <m>", "playback".
  static constexpr const char* kReportKind = "crime";

  engine::Ref<engine::Canvas> miniGameCanvas;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<TimelineUIHandler> iconController;

  Scenario* SpawnedScenario() const { return spawnedScenario.Get(); }

  void LevelStarted() override;
  void PrepareSelectedScenario();
  void OnScenarioComplete();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  /// Once: the level's scenario under the handler, initialised, its reports wired.
  void SpawnScenario();

  engine::Ref<Scenario> spawnedScenario;
  bool spawned_ = false;
  std::vector<engine::ScopedConnection> connections_;
  engine::ScopedConnection complete_;
};

}  // namespace Corvane::MiniGames::CrimeSceneIK
