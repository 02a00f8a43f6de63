#pragma once
// The line-up level's handler: it stands the suspects on their anchors, turns them all from the
// turn buttons, zooms onto a tapped suspect, lets the zoom camera be dragged, shows the Guilty
// button once a clue is touched from the right side, and accuses the clue's suspect.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGame.h"
#include "minigames/PoliceLineup/PoliceLineupUIHandler.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::PoliceLineup {

class PoliceLineupMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<PoliceLineupMiniGame> {
 public:
  ENGINE_AUTHORED(PoliceLineupMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, uiHandler,
                  characterTransforms)

  /// The kind of its progress reports: "zoom <n>", "clue <n>", "back", "accuse <n> guilty" or
  /// "accuse <n> innocent" (n counts the suspects from 1 in line-up order).
  static constexpr const char* kReportKind = "lineup";
  /// The drag hint: where it appears and where its slide ends, canvas units, and its tilt.
  static constexpr glm::vec2 kDragHintFrom{0.0f, -500.0f};
  static constexpr glm::vec2 kDragHintTo{0.0f, 0.0f};
  static constexpr float kDragHintRotation = 40.0f;
  /// Seconds between the looping drag haptics.
  static constexpr float kHapticInterval = 0.3f;
  /// Seconds after Go back before the suspects take taps again.
  static constexpr float kReselectDelay = 0.5f;

  engine::Ref<PoliceLineupUIHandler> uiHandler;
  /// Anchor i receives suspect i.
  std::vector<engine::Ref<engine::Transform>> characterTransforms;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  void TurnLeft();
  void TurnRight();
  /// Accuses the suspect of the camera handler in focus.
  void CheckGuilty();
  /// Go back: leaves the zoom.
  void CheckInnocent();

  void OnSelectGlobal(engine::SelectableObject& selectable, engine::Finger* finger);
  void OnFingerUpdate(engine::Finger& finger);

  const std::vector<engine::Ref<PoliceLineupCharacterHandler>>& CharacterHandlers() const { return characterHandlers; }
  PoliceLineupCameraHandler* SelectedCharacterCameraHandler() const { return selectedCharacterCameraHandler.Get(); }
  PoliceLineupUIHandler* UIHandler() const { return uiHandler.Get(); }
  TutorialSystem::SlideHandTutorial* DragHandTutorial() const { return dragHandTutorial.Get(); }
  bool IsDragTutorialHiding() const { return isDragTutorialHiding; }
  const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return colliders; }
  /// Null before Init.
  const PoliceLineupMiniGame::Settings* Settings() const { return settings ? &*settings : nullptr; }

 protected:
  void OnDisable() override;

 private:
  void ShowDragTutorial();
  void HideDragTutorial();
  void CheckClueInList();
  void PlayHaptic(bool isLoop, engine::HapticPreset preset);
  void ActivateAll(bool isActive);
  void Unsubscribe();
  int NumberOf(const PoliceLineupCharacterHandler* character) const;
  engine::Routine CompleteMiniGameDelay();
  engine::Routine ActivateSelectable(float delay);

  std::vector<engine::Ref<PoliceLineupCharacterHandler>> characterHandlers;
  engine::Ref<PoliceLineupCameraHandler> selectedCharacterCameraHandler;
  std::optional<PoliceLineupMiniGame::Settings> settings;
  engine::Event<> OnZoomInCompleted;
  engine::Event<> OnZoomOutCompleted;
  engine::Ref<TutorialSystem::SlideHandTutorial> dragHandTutorial;
  std::vector<engine::Ref<engine::Collider>> colliders;
  bool isDragTutorialHiding = false;
  bool isFail = false;
  float time = 0.0f;
  std::vector<engine::ScopedConnection> subscriptions_;
};

}  // namespace Corvane::MiniGames::PoliceLineup
