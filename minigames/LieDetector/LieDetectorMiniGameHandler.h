#pragma once
// The interrogation level's handler: it seats the suspect, wires the conversation's events to the
// suspect and the machine, dresses the machine in the shop's chosen model (again whenever the
// player picks another), reports the interrogation's progress and the verdict's result.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::LieDetector {

class LieDetectorMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<LieDetectorMiniGame> {
 public:
  ENGINE_AUTHORED(LieDetectorMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, uiHandler,
                  instantiateCharacterTransform, machineHandler)

  /// The kind of its progress reports: "machine <model>", "question <n> asked", "answer <n> lie"
  /// or "answer <n> truth", "tap lie" or "tap truth", "verdict guilty" or "verdict innocent".
  static constexpr const char* kReportKind = "interrogation";
  /// Where the slide hint starts and ends, canvas units.
  static constexpr glm::vec2 kTutorialFrom{450.0f, -30.0f};
  static constexpr glm::vec2 kTutorialTo{-470.0f, -30.0f};

  engine::Ref<LieDetectorUIHandler> uiHandler;
  /// The suspect's parent.
  engine::Ref<engine::Transform> instantiateCharacterTransform;
  engine::Ref<LieDetectorMachineHandler> machineHandler;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  /// Reports `isFail` after `delay` seconds, or after the level's completeLevelDelay without one.
  void CompleteMiniGameDelay(bool isFail, std::optional<float> delay = std::nullopt);
  /// The slide hint over the Lie and Truth buttons: shown the first time only.
  void ShowDragTutorial();
  /// Hidden the first time only.
  void HideDragTutorial();

  LieDetectorUIHandler* UIHandler() const { return uiHandler.Get(); }
  LieDetectorMachineHandler* MachineHandler() const { return machineHandler.Get(); }
  LieDetectorCharacterHandler* SuspectCharacter() const { return suspectCharacter.Get(); }
  /// Null before Init.
  const LieDetectorMiniGame::MiniGameSettings* MiniGameSettings() const {
    return miniGameSettings ? &*miniGameSettings : nullptr;
  }
  /// The machine's model, the shop's chosen variant; null before the level starts.
  engine::GameObject* SpawnedObject() const { return machineModel_.Model(); }
  TutorialSystem::SlideHandTutorial* DragHandTutorial() const { return dragHandTutorial.Get(); }

  /// Checked reads of the level's content: null, with an error naming the level and the index
  /// or asset, when the level has no such entry or its asset does not load.
  int QuestionCount() const;
  const LieDetectorQuestionScriptable* QuestionAt(int index) const;
  const LieDetectorAnswerScriptable* AnswerAt(int index) const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine CompleteRoutine(bool isFail, float delay);
  void Wire();
  void Unwire();
  void ReportAnswer(int index);

  std::optional<LieDetectorMiniGame::MiniGameSettings> miniGameSettings;
  std::vector<std::shared_ptr<const LieDetectorQuestionScriptable>> questions_;
  std::vector<std::shared_ptr<const LieDetectorAnswerScriptable>> answers_;
  engine::Ref<LieDetectorCharacterHandler> suspectCharacter;
  engine::Ref<TutorialSystem::SlideHandTutorial> dragHandTutorial;
  LevelSystem::ShopModel machineModel_;
  bool isShowDragTutorial = false;
  bool isDragTutorialHiding = false;
  // The conversation's events, in wiring order.
  std::vector<engine::ScopedConnection> wired_;
};

}  // namespace Corvane::MiniGames::LieDetector
