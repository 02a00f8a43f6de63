#pragma once
// The autopsy report level's handler: the player drags the view finder over the body until it
// snaps, takes the photo, then signs the report; the done button ends the level, won, after the
// level's delay. It shows the drag hint after the opening wait and the figure-eight hint while
// signing, and raises the vibration while a moving finger is over the framed area (before the
// snap) or over the signature (after the photo). It reports the snap ("frame", "snapped"), the
// photo ("photo", "taken") and the done button ("report", "signed").
#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"
#include "minigames/AutopsyReport/SignArea.h"
#include "minigames/AutopsyReport/TakePhoto.h"
#include "template/core/camera/CameraService.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::AutopsyReport {

class AutopsyReportMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<AutopsyReportMiniGame> {
 public:
  ENGINE_AUTHORED(AutopsyReportMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, signArea,
                  uiHandler, photoCamera, reportCamera, gameplayCamera)

  /// Seconds from the level's start to the view finder.
  static constexpr float kViewFinderDelay = 2.0f;
  /// The hints' places, canvas units.
  static constexpr glm::vec2 kDragHintFrom{0.0f, -400.0f};
  static constexpr glm::vec2 kDragHintTo{0.0f, 400.0f};
  static constexpr glm::vec2 kEightHintAt{0.0f, -400.0f};
  /// The vibration a finger down starts, silent until a finger moves over what it may frame or
  /// sign; then raised to kRaisedAmplitude and kRaisedFrequency.
  static constexpr float kVibrationSeconds = 60.0f;
  static constexpr float kRaisedAmplitude = 0.34f;
  static constexpr float kRaisedFrequency = 0.16f;
  /// How far the finger's ray looks.
  static constexpr float kRayLength = 1000.0f;

  engine::Ref<SignArea> signArea;
  engine::Ref<AutopsyReportUIHandler> uiHandler;
  engine::Ref<TakePhoto> photoCamera;
  /// The report camera's object starts inactive; it comes on with the polaroid.
  engine::Ref<engine::VirtualCamera> reportCamera;
  engine::Ref<engine::VirtualCamera> gameplayCamera;

  MiniGameState GetMiniGameState() const { return miniGameState; }
  /// The drag hint, and the figure-eight hint; null when not (or no longer) shown.
  TutorialSystem::SlideHandTutorial* DragTutorial() const { return dragTutorial.Get(); }
  TutorialSystem::EightSlideHandTutorial* EightTutorial() const { return eightTutorial.Get(); }

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  /// The photo button.
  void GetPhoto();
  /// The done button.
  void CompleteGame();

 protected:
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void CameraMove();
  void ShowDragTutorial();
  void HideDragTutorial();
  void ShowEightHandTutorial();
  void HideEightHandTutorial();
  void EnableReportCamera();
  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  void ManageHaptic(engine::Finger& finger);
  engine::Routine CompleteLevelDelay(float delay);
  CameraService* Cameras();

  MiniGameState miniGameState = MiniGameState::SnapPhoto;
  CameraService* cameraService = nullptr;
  AutopsyReportMiniGame::MiniGameSettings miniGameSettings;
  engine::Ref<TutorialSystem::SlideHandTutorial> dragTutorial;
  engine::Ref<TutorialSystem::EightSlideHandTutorial> eightTutorial;
  bool dragShown = false;
  bool dragHiding = false;
  bool eightShown = false;
  bool eightHiding = false;
  engine::FingerBinding fingers_;
  engine::ScopedConnection onShow_;
  engine::ScopedConnection onHide_;
  engine::ScopedConnection onCameraPlace_;
  engine::HapticHandle vibration_;
  bool raised_ = false;
  bool started_ = false;
  bool photoTaken_ = false;
  bool completing_ = false;
};

}  // namespace Corvane::MiniGames::AutopsyReport
