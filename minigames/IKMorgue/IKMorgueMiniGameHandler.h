#pragma once
// The body-fitting level's handler: a limp body lies contorted on the morgue table; the player
// drags its limbs until more than five indicators have shown the fit colour for a second without
// a break; then the table slides into the chamber, the door shuts and the level is won. It cannot
// be failed and has no shop. It reports the finish ("limbs", "6 fitting").
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "minigames/IKMorgue/IKMorgueMiniGame.h"
#include "minigames/IKMorgue/IKMorgueParts.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::IKMorgue {

class IKMorgueMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<IKMorgueMiniGame> {
 public:
  ENGINE_AUTHORED(IKMorgueMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, indicatorParent,
                  gameCanvas, indicatorHandler, characterController, conditionCheckers, gamePlayCamera, finishCamera,
                  morgueDoor, morgueTable, morgueTransporter, completeParticle, indicatorParticle)

  /// Frames before the puppet follows the animator, and then before it goes limp.
  static constexpr int kPrepareFrames = 9;
  static constexpr int kPoseFrames = 5;
  static constexpr float kStartDelay = 1.0f;
  static constexpr float kHintDelay = 0.05f;
  /// More than this many fitting indicators, for kFitSeconds, finish the level.
  static constexpr int kFitNeeded = 5;
  static constexpr float kFitSeconds = 1.0f;
  static constexpr float kTransporterZ = -4.5f;
  static constexpr float kTransporterSeconds = 0.5f;
  static constexpr float kTableZ = -8.0f;
  static constexpr float kTableSeconds = 1.0f;
  static constexpr float kDoorSeconds = 0.35f;
  static constexpr float kCompleteDelay = 0.2f;
  static constexpr float kHintRotation = 40.0f;
  static constexpr float kHintScale = 0.8f;
  /// Colours closer than this (squared distance of their components) count as one for the hint.
  static constexpr float kColorTolerance = 1e-10f;
  static constexpr const char* kIndicatorPrefab = "IKMorgue/Indicator";

  engine::Ref<engine::Transform> indicatorParent;
  engine::Ref<engine::Canvas> gameCanvas;
  /// The indicator template's prefab.
  std::string indicatorHandler = kIndicatorPrefab;
  engine::Ref<CharacterController> characterController;
  std::vector<engine::Ref<ConditionChecker>> conditionCheckers;
  engine::Ref<engine::VirtualCamera> gamePlayCamera;
  engine::Ref<engine::VirtualCamera> finishCamera;
  engine::Ref<engine::Transform> morgueDoor;
  engine::Ref<engine::Transform> morgueTable;
  engine::Ref<engine::Transform> morgueTransporter;
  engine::Ref<engine::ParticleSystem> completeParticle;
  engine::Ref<engine::ParticleSystem> indicatorParticle;

  const std::vector<engine::Ref<IndicatorHandler>>& SpawnedIndicators() const { return spawnedIndicators; }
  float CheckTime() const { return checkTime; }
  bool IsFinishSequenceStarted() const { return isFinishSequenceStarted; }
  TutorialSystem::SlideHandTutorial* SlideTutorial() const { return slideTutorial.Get(); }
  /// The pose written at the preparation; -1 before.
  int ChosenPose() const { return chosenPose_; }
  int FittingCount() const;

  void SetCharacterPose();
  void InstantiateIndicators();
  void ShowSlideHandTutorial();
  void HideTutorial();
  void CheckCorpseFits();

 protected:
  void LevelStarted() override;
  void Update() override;

 private:
  engine::Routine PrepareCharacter();
  engine::Routine StartGameSequenceAsync();
  engine::Routine FinishGameSequenceAsync();

  std::vector<engine::Ref<IndicatorHandler>> spawnedIndicators;
  float checkTime = 0.0f;
  bool isFinishSequenceStarted = false;
  engine::Ref<TutorialSystem::SlideHandTutorial> slideTutorial;
  bool isTutorialDisappear = false;
  bool prepared_ = false;
  int chosenPose_ = -1;
};

}  // namespace Corvane::MiniGames::IKMorgue
