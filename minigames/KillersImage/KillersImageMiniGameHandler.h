#pragma once
// The eye level's handler: the camera moves to the head and zooms into the eye behind a short
// blackout, the laser tool moves in, and a vertical slide aims the laser. When the target's
// ring is full ("image", "revealed") the tool withdraws, the view turns to the won camera and
// the level is won a second later. It cannot be failed.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "minigames/KillersImage/EyeParts.h"
#include "minigames/KillersImage/EyeTarget.h"
#include "minigames/KillersImage/KillersImageMiniGame.h"
#include "minigames/KillersImage/Laser.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::KillersImage {

class KillersImageMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<KillersImageMiniGame> {
 public:
  ENGINE_AUTHORED(KillersImageMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, eyeCam,
                  eyeZoomBlackout, ingameCamera, ingameFinalPosition, introScene, gameHead, eyeLaser,
                  laserIngamePosition, maxLaserAngle, maxSlideDelta, laserRay, laserTarget, UILaserContainer)

  /// Seconds of each intro step: the camera's move, the zoom before the blackout, the fade to
  /// black, the fade back, and the tool's move in (and back out at the end).
  static constexpr float kCameraMoveSeconds = 2.0f;
  static constexpr float kZoomSeconds = 0.3f;
  static constexpr float kBlackoutInSeconds = 0.2f;
  static constexpr float kBlackoutOutSeconds = 0.5f;
  static constexpr float kToolMoveSeconds = 0.5f;
  /// Seconds from the full ring to the win.
  static constexpr float kWinDelaySeconds = 1.0f;
  /// Share of the way the tool's angle follows the aim per finger update.
  static constexpr float kAngleSmoothing = 0.2f;
  /// The slide hint, in the tutorial canvas's units.
  static constexpr glm::vec2 kHintFrom{300.0f, -100.0f};
  static constexpr glm::vec2 kHintTo{300.0f, -600.0f};

  engine::Ref<engine::VirtualCamera> eyeCam;
  engine::Ref<engine::CanvasGroup> eyeZoomBlackout;
  engine::Ref<engine::VirtualCamera> ingameCamera;
  engine::Ref<engine::Transform> ingameFinalPosition;
  engine::Ref<engine::GameObject> introScene;
  engine::Ref<engine::GameObject> gameHead;
  engine::Ref<engine::Transform> eyeLaser;
  engine::Ref<engine::Transform> laserIngamePosition;
  /// Degrees the tool turns at full slide.
  float maxLaserAngle = 30.0f;
  /// Scaled pixels of slide for full aim.
  float maxSlideDelta = 500.0f;
  engine::Ref<Laser> laserRay;
  engine::Ref<LaserTarget> laserTarget;
  engine::Ref<UILaser> UILaserContainer;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;

  float DragNormalized() const { return touchDrag / maxSlideDelta; }
  float DragBasedAngle() const { return DragNormalized() * maxLaserAngle; }
  float TouchDrag() const { return touchDrag; }
  float SmoothedLaserAngle() const { return smoothedLaserAngle; }
  bool Dragging() const { return dragging; }
  bool FingersBound() const { return fingers_.Bound(); }
  bool GameComplete() const { return gameComplete; }
  TutorialSystem::SlideHandTutorial* Tutorial() const { return tutorial.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void StartGameAnimation();
  void ClearBlackout();
  void BeginPlay();
  void ShowTutorial();
  void ToggleFingerEvents(bool on);
  void BeginTap(engine::Finger& finger);
  void Drag(engine::Finger& finger);
  void EndTap(engine::Finger& finger);
  void OnTargetHit();
  void DelayedCompleteLevel(float delay);

  engine::Ref<TutorialSystem::SlideHandTutorial> tutorial;
  bool dragging = false;
  float touchDrag = 0.0f;
  float smoothedLaserAngle = 0.0f;
  bool gameComplete = false;
  glm::vec3 eyeLaserInitialPosition{0.0f};
  engine::FingerBinding fingers_;
  engine::ScopedConnection hit_;
  engine::Tween tween_;
  engine::Tween toolTween_;
  engine::Tween winTween_;
};

}  // namespace Corvane::MiniGames::KillersImage
