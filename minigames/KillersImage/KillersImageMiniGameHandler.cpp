/*
 * Runs the eye level from its intro to the win. Each intro step starts the next from its tween's
 * completion: camera move, zoom and blackout, scene swap, then play. A step whose scene reference
 * is missing is passed over, so the chain still reaches play. Once fingers are bound, one stored
 * slide distance drives the beam, the gauge and the tool's angle. The target's hit signal ends the
 * level through a delayed win.
 */
#include "minigames/KillersImage/KillersImageMiniGameHandler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::KillersImage {

void KillersImageMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<KillersImageMiniGame>::Init(std::move(level));
  // The callback captures this, so the connection is kept in a member of the handler. The head and
  // the gauge are then hidden until ClearBlackout shows them.
  if (LaserTarget* target = laserTarget.Get()) hit_ = engine::Connect(target->OnHit, [this] { OnTargetHit(); });
  if (engine::GameObject* head = gameHead.Get()) head->SetActive(false);
  if (UILaser* gauge = UILaserContainer.Get()) gauge->gameObject().SetActive(false);
}

void KillersImageMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<KillersImageMiniGame>::LevelStarted();
  engine::VirtualCamera* camera = ingameCamera.Get();
  engine::Transform* to = ingameFinalPosition.Get();
  if (!camera || !to) {
    StartGameAnimation();
    return;
  }
  const engine::Ref<KillersImageMiniGameHandler> self(*this);
  // The tween is linked to the handler, and the callback tests the reference again before it goes
  // on, as the handler may be gone after two seconds.
  tween_ = engine::Tweens::Move(camera->transform(), to->position(), kCameraMoveSeconds).SetLink(self).OnComplete([self] {
    if (self) self->StartGameAnimation();
  });
}

void KillersImageMiniGameHandler::StartGameAnimation() {
  if (engine::VirtualCamera* zoom = eyeCam.Get()) zoom->gameObject().SetActive(true);
  engine::CanvasGroup* blackout = eyeZoomBlackout.Get();
  if (!blackout) {
    ClearBlackout();
    return;
  }
  const engine::Ref<KillersImageMiniGameHandler> self(*this);
  // The delay lets the zoom run first: with 0.3 s of delay and 0.2 s of fade, the screen is black
  // 0.5 s after the zoom camera goes on.
  tween_ = engine::Tweens::Fade(*blackout, 1.0f, kBlackoutInSeconds).SetDelay(kZoomSeconds).SetLink(self).OnComplete([self] {
    if (self) self->ClearBlackout();
  });
}

void KillersImageMiniGameHandler::ClearBlackout() {
  // The swap from the intro to the eye is done while the blackout covers it; fading back before
  // this would show the change.
  if (engine::GameObject* intro = introScene.Get()) engine::Object::Destroy(intro);
  if (engine::GameObject* head = gameHead.Get()) head->SetActive(true);
  if (UILaser* gauge = UILaserContainer.Get()) gauge->gameObject().SetActive(true);
  if (engine::VirtualCamera* zoom = eyeCam.Get()) zoom->gameObject().SetActive(false);
  engine::CanvasGroup* blackout = eyeZoomBlackout.Get();
  if (!blackout) {
    BeginPlay();
    return;
  }
  const engine::Ref<KillersImageMiniGameHandler> self(*this);
  tween_ = engine::Tweens::Fade(*blackout, 0.0f, kBlackoutOutSeconds).SetLink(self).OnComplete([self] {
    if (self) self->BeginPlay();
  });
}

void KillersImageMiniGameHandler::BeginPlay() {
  ShowTutorial();
  engine::Transform* tool = eyeLaser.Get();
  // Read before the move below starts, because DelayedCompleteLevel sends the tool back to this
  // spot.
  if (tool) eyeLaserInitialPosition = tool->position();
  engine::Transform* place = laserIngamePosition.Get();
  if (tool && place) {
    const engine::Ref<Laser> laser = laserRay;
    // The ray from tool to retina appears when the tool arrives. With no tool or no place to move
    // to, it appears at once.
    toolTween_ = engine::Tweens::Move(*tool, place->position(), kToolMoveSeconds).SetLink(engine::Ref<KillersImageMiniGameHandler>(*this)).OnComplete([laser] {
      if (Laser* l = laser.Get()) l->EnableRetinaRay();
    });
  } else if (Laser* laser = laserRay.Get()) {
    laser->EnableRetinaRay();
  }
  ToggleFingerEvents(true);
}

void KillersImageMiniGameHandler::ShowTutorial() {
  auto* service = Tesk::HasService<TutorialSystem::TutorialService>() ? Tesk::GetService<TutorialSystem::TutorialService>() : nullptr;
  auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  tutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(kHintFrom);
  hint->SetTo(kHintTo);
  hint->Appear();
}

void KillersImageMiniGameHandler::ToggleFingerEvents(bool on) {
  if (!on) {
    fingers_.Unbind();
    return;
  }
  // Fingers are bound while the tool is still moving in, so a slide can aim the beam during that
  // half second.
  fingers_.Bind([this](engine::Finger& f) { BeginTap(f); }, [this](engine::Finger& f) { Drag(f); },
                [this](engine::Finger& f) { EndTap(f); });
}

void KillersImageMiniGameHandler::BeginTap(engine::Finger& finger) {
  (void)finger;
  if (auto* hint = tutorial.Get()) hint->Disappear();
  dragging = true;
}

void KillersImageMiniGameHandler::Drag(engine::Finger& finger) {
  if (!dragging) return;
  // The sum is clamped, not just the result, so turning back works at once: at 450 of 500 a slide
  // of 100 stops at 500, and the next −50 gives 450. EndTap leaves the sum alone, so a new touch
  // goes on from the last aim.
  touchDrag = std::clamp(touchDrag + finger.ScaledDelta().y, -maxSlideDelta, maxSlideDelta);
  const float f = DragNormalized();
  // The tool covers a fifth of the remaining angle per drag update: at full slide with 30 degrees
  // it goes 6, 10.8, 14.64. The beam and the gauge take the unsmoothed value.
  smoothedLaserAngle += (maxLaserAngle * f - smoothedLaserAngle) * kAngleSmoothing;
  if (Laser* laser = laserRay.Get()) laser->AimFirstRay(f);
  if (UILaser* gauge = UILaserContainer.Get()) gauge->SetZTarget(f);
  if (engine::Transform* tool = eyeLaser.Get()) tool->SetLocalEulerAngles({0.0f, smoothedLaserAngle, -90.0f});
}

void KillersImageMiniGameHandler::EndTap(engine::Finger& finger) {
  (void)finger;
  if (!dragging) return;
  dragging = false;
  // Only the gauge returns to the middle; the beam and the tool keep their aim.
  if (UILaser* gauge = UILaserContainer.Get()) gauge->SetZTarget(0.0f);
}

void KillersImageMiniGameHandler::OnTargetHit() {
  // Later hits are ignored, so the report and the win timer happen once.
  if (gameComplete) return;
  gameComplete = true;
  Report("image", "revealed");
  DelayedCompleteLevel(kWinDelaySeconds);
}

void KillersImageMiniGameHandler::DelayedCompleteLevel(float delay) {
  const engine::Ref<KillersImageMiniGameHandler> self(*this);
  if (engine::Transform* tool = eyeLaser.Get()) {
    // The move in may still be running, and two tweens on one transform would pull against each
    // other.
    toolTween_.Kill();
    toolTween_ = engine::Tweens::Move(*tool, eyeLaserInitialPosition, kToolMoveSeconds).SetLink(self);
  }
  if (Tesk::HasService<CameraService>()) {
    CameraService* cameras = Tesk::GetService<CameraService>();
    cameras->SetVirtualCamera(cameras->GameWonVirtualCamera());
  }
  winTween_ = engine::Tweens::Sequence().AppendInterval(delay).AppendCallback([self] {
    if (self) self->CompleteLevel(false);
  });
}

void KillersImageMiniGameHandler::OnDestroy() {
  // The finger callbacks hold a plain this, so they are unbound before the handler goes.
  ToggleFingerEvents(false);
  CancelInvoke();
  BaseSceneLevelHandler<KillersImageMiniGame>::OnDestroy();
}

}  // namespace Corvane::MiniGames::KillersImage
