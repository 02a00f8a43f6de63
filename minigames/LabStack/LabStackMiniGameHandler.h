#pragma once
// The test-tube level's handler: the fridge opens and its display counts up, the racks slide out,
// the loose tubes pop up; the player drags each into its rack's gap, then the racks slide back,
// the fridge closes, the display counts down and the level is won.
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "minigames/LabStack/LabStackMiniGame.h"
#include "minigames/LabStack/LabStackRacks.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::LabStack {

class LabStackMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<LabStackMiniGame> {
 public:
  ENGINE_AUTHORED(LabStackMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, fiveRackPositions,
                  fourRackPositions, fiveRackFrigdePos, fourRackFrigdePos, fridgeDegree, fridgeCams, moveZAmount,
                  fridge, fridgeAnimation)

  /// The kind of its progress reports: "fit <n>" as loose tube n (from 1) settles.
  static constexpr const char* kReportKind = "lab";
  static constexpr int kWarmDegrees = 25;
  static constexpr int kColdDegrees = -8;
  /// Degrees a second counted up while the fridge is open and down once it is shut.
  static constexpr float kCountUpSpeed = 4.0f;
  static constexpr float kCountDownSpeed = 3.5f;
  static constexpr float kCountUpDelay = 0.5f;
  static constexpr float kCountDownDelay = 0.5f;
  /// The racks' slide out: its delay, its length and its drop.
  static constexpr float kMoveOutDelay = 1.2f;
  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kMoveOutDrop = 0.15f;
  /// From the last fit to the racks' return.
  static constexpr float kCloseDelay = 0.5f;
  static constexpr float kFridgeTurnDegrees = 130.0f;
  static constexpr float kFridgeTurnSeconds = 0.65f;
  static constexpr float kDragHintRotation = 30.0f;

  std::vector<engine::Ref<engine::Transform>> fiveRackPositions;
  std::vector<engine::Ref<engine::Transform>> fourRackPositions;
  engine::Ref<engine::Transform> fiveRackFrigdePos;
  engine::Ref<engine::Transform> fourRackFrigdePos;
  engine::Ref<engine::Text> fridgeDegree;
  /// 0 for five racks, 1 for four.
  std::vector<engine::Ref<engine::VirtualCamera>> fridgeCams;
  float moveZAmount = -0.8f;
  engine::Ref<engine::Transform> fridge;
  std::vector<engine::Ref<engine::TweenAnimation>> fridgeAnimation;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  void OnSelect(engine::SelectableObject& selectable, engine::Finger* finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);

  RackTubesGenerator* Generator() const { return tubesGenerator.Get(); }
  engine::VirtualCamera* FridgeCam() const { return fridgeCam.Get(); }
  PlayableTube* SelectedTube() const { return selectedPlayableTube.Get(); }
  bool IsGameCompleted() const { return isGameCompleted; }
  bool IsFound() const { return isFound; }
  TutorialSystem::SlideHandTutorial* DragHandTutorial() const { return dragHandTutorial.Get(); }
  bool IsDragTutorialHiding() const { return isDragTutorialHiding; }
  /// Null before Init.
  const LabStackMiniGame::MiniGameSettings* Settings() const { return settings ? &*settings : nullptr; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SetupLevel(const std::vector<engine::Ref<engine::Transform>>& list, engine::Transform* t);
  void MoveTubeOutside();
  engine::Routine AppearTubes();
  engine::Routine CompleteMiniGame(float delay);
  void MoveTubeIn();
  void FindRelatedSpace();
  void LeaveRelatedSpace();
  void CheckGameComplete();
  void ShowDragTutorial();
  void HideDragTutorial();
  void Unsubscribe();
  engine::Transform* FridgePos() const;

  std::optional<LabStackMiniGame::MiniGameSettings> settings;
  engine::Ref<RackTubesGenerator> tubesGenerator;
  engine::Ref<engine::VirtualCamera> fridgeCam;
  engine::Ref<PlayableTube> selectedPlayableTube;
  engine::Tween degreeTween;
  engine::Ref<TutorialSystem::SlideHandTutorial> dragHandTutorial;
  std::vector<bool> reported_;
  bool isGameCompleted = false;
  bool isDragTutorialHiding = false;
  bool isFound = false;
  std::vector<engine::ScopedConnection> subscriptions_;
};

}  // namespace Corvane::MiniGames::LabStack
