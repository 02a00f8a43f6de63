#pragma once
// The DNA level's handler: it spawns the fragments and their slots, fades into the microscope,
// lets one fragment at a time be dragged onto the slots, and once every fragment sits in its
// slot stacks the first three slots for the scanner, whose end is the level's win.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/DnaMatch/DnaMatchDna.h"
#include "minigames/DnaMatch/DnaMatchMiniGame.h"
#include "minigames/DnaMatch/DnaMatchUIHandler.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::DnaMatch {

class DnaMatchMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<DnaMatchMiniGame> {
 public:
  ENGINE_AUTHORED(DnaMatchMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, uiHandler,
                  dnaCreateTransform, staticDnaCreateTransform, microscopeCamera, stackDnaCamera, labEnvironment,
                  stackParent)

  /// The kind of its progress reports: "snap <n>", "wrong <n> <slot>", "stack" and "scanned"
  /// (fragments and slots counted from 1).
  static constexpr const char* kReportKind = "dna";
  static constexpr glm::vec2 kDragHintFrom{-50.0f, -400.0f};
  static constexpr glm::vec2 kDragHintTo{320.0f, 400.0f};
  /// The buzz while a fragment is held.
  static constexpr float kHoldAmplitude = 0.48f;
  static constexpr float kHoldFrequency = 0.16f;
  static constexpr float kHoldSeconds = 60.0f;
  /// The stack: slot 0 goes under slot 1 after kStackDelay, then slot 2 under slot 0.
  static constexpr float kStackDelay = 0.75f;
  static constexpr float kStackMoveSeconds = 0.35f;
  static constexpr float kSecondStackDelay = 0.2f;
  static constexpr int kStackSlots = 3;

  engine::Ref<DnaMatchUIHandler> uiHandler;
  /// Spawn point i receives fragment i.
  std::vector<engine::Ref<engine::Transform>> dnaCreateTransform;
  /// Spawn point i receives slot i.
  std::vector<engine::Ref<engine::Transform>> staticDnaCreateTransform;
  engine::Ref<engine::GameObject> microscopeCamera;
  engine::Ref<engine::GameObject> stackDnaCamera;
  engine::Ref<engine::GameObject> labEnvironment;
  engine::Ref<engine::Transform> stackParent;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  const std::vector<engine::Ref<PlayableDna>>& CreatedPlayables() const { return createdPlayables; }
  const std::vector<engine::Ref<StaticDna>>& CreatedStatics() const { return createdStatics; }
  PlayableDna* SelectedDna() const { return selectedDna.Get(); }
  bool IsStacking() const { return isStacking; }
  TutorialSystem::SlideHandTutorial* DragHandTutorial() const { return dragHandTutorial.Get(); }
  bool IsDragTutorialHiding() const { return isDragTutorialHiding; }
  DnaMatchUIHandler* UIHandler() const { return uiHandler.Get(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void CreateDna(std::size_t count);
  void CreateStaticDna(std::size_t count);
  void ToggleFingerEvents(bool isOn);
  void OnFingerDown(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  void OnFingerSelect(engine::SelectableObject& selectable);
  void EnableFree();
  void Stack();
  void StackFirst();
  void StackLast();
  void ShowDragTutorial();
  void HideDragTutorial();
  void DestroyLabEnvironment();
  void Complete();
  StaticDna* Slot(int index) const;

  std::vector<engine::Ref<PlayableDna>> createdPlayables;
  std::vector<engine::Ref<StaticDna>> createdStatics;
  std::optional<DnaMatchMiniGame::MiniGameSettings> miniGameSettings;
  engine::Ref<PlayableDna> selectedDna;
  engine::Ref<TutorialSystem::SlideHandTutorial> dragHandTutorial;
  bool isStacking = false;
  bool isShowDragTutorial = false;
  bool isDragTutorialHiding = false;
  std::vector<engine::ScopedConnection> fingerEvents_;
  std::vector<engine::ScopedConnection> dnaEvents_;
  engine::ScopedConnection completed_;
};

}  // namespace Corvane::MiniGames::DnaMatch
