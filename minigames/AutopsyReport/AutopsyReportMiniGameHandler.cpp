/*
 * Runs the level through its two steps, framing the body for a photo and then signing the report,
 * and ends it after a short delay. Init takes the level's settings, and LevelStarted hands them to
 * the cameras, the UI handler and the signature area. From then on Update polls the framing, the
 * two buttons call GetPhoto and CompleteGame, and events from the UI handler drive the second hint
 * and the report camera. The current step, miniGameState, also decides which surface a moving
 * finger must touch to be felt as vibration.
 */
#include "minigames/AutopsyReport/AutopsyReportMiniGameHandler.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::AutopsyReport {

// The base call comes first because CurrentLevel is read right after it. With no current level the
// settings stay as they were, and the UI handler's PreInit still runs.
void AutopsyReportMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<AutopsyReportMiniGame>::Init(std::move(level));
  if (const auto current = CurrentLevel()) miniGameSettings = current->miniGameSettings;
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) ui->PreInit();
}

// Looks the service up on first use and keeps it. A failed lookup is not remembered as final, so
// the next call tries again; callers must handle null.
CameraService* AutopsyReportMiniGameHandler::Cameras() {
  if (!cameraService) cameraService = Tesk::GetService<CameraService>();
  return cameraService;
}

void AutopsyReportMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<AutopsyReportMiniGame>::LevelStarted();
  if (CameraService* cameras = Cameras()) cameras->SetVirtualCamera(gameplayCamera.Get());
  fingers_.Bind([this](engine::Finger& f) { OnFingerDown(f); }, [this](engine::Finger& f) { OnFingerUpdate(f); },
                [this](engine::Finger& f) { OnFingerUp(f); });
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) {
    // Connected before the UI handler's Init below, so an event raised during Init already finds
    // its listener.
    onHide_ = engine::Connect(ui->OnHide, [this] { HideEightHandTutorial(); });
    onShow_ = engine::Connect(ui->OnShow, [this] { ShowEightHandTutorial(); });
    onCameraPlace_ = engine::Connect(ui->OnCameraPlace, [this] { EnableReportCamera(); });
  }
  CameraMove();
  if (TakePhoto* photo = photoCamera.Get()) photo->Init(miniGameSettings);
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) {
    ui->Init(miniGameSettings, kViewFinderDelay, [this] { ShowDragTutorial(); });
  }
  if (SignArea* area = signArea.Get()) area->Init(miniGameSettings);
  const std::string& body = miniGameSettings.character;
  // Has is asked first, so Instantiate is not called with an unknown name. A missing body is only
  // logged; the level still starts without it.
  if (!engine::PrefabRegistry::Has(body) || !engine::Object::Instantiate(body, &transform())) {
    engine::Debug::LogError(std::string(kMiniGameName) + ": the level '" + (Level() ? Level()->ID() : std::string()) +
                            "' needs the body prefab '" + body + "', which is not there");
  }
  miniGameState = MiniGameState::SnapPhoto;
  // Set last, so Update does nothing until the parts above have received their settings.
  started_ = true;
}

void AutopsyReportMiniGameHandler::Update() {
  if (!started_) return;
  AutopsyReportUIHandler* ui = uiHandler.Get();
  // Asked on every frame, so it is the check's return value that decides how often the report goes
  // out.
  if (ui && ui->CheckCorrectPosition(miniGameSettings)) Report("frame", "snapped");
}

void AutopsyReportMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<AutopsyReportMiniGame>::LevelCompleted(isFail);
  Unsubscribe();
}

// Covers a level torn down before it was completed. After a normal finish Unsubscribe runs a
// second time, so its steps must bear repeating.
void AutopsyReportMiniGameHandler::OnDestroy() {
  Unsubscribe();
  BaseSceneLevelHandler<AutopsyReportMiniGame>::OnDestroy();
}

// All these callbacks capture `this`, so they have to be released before the handler is gone.
void AutopsyReportMiniGameHandler::Unsubscribe() {
  fingers_.Unbind();
  onHide_.Reset();
  onShow_.Reset();
  onCameraPlace_.Reset();
}

void AutopsyReportMiniGameHandler::CameraMove() {
  engine::VirtualCamera* camera = gameplayCamera.Get();
  if (!camera) return;
  camera->lens.fieldOfView = miniGameSettings.reportCameraScriptable.gameplayCameraFOV;
  camera->transform().SetPosition(miniGameSettings.reportCameraScriptable.gameplayCameraPosition);
}

// Moving to DrawSign also switches the vibration from the view plane to the signature strip. The
// report goes out for the first photo only, while SetPhoto runs on every call.
void AutopsyReportMiniGameHandler::GetPhoto() {
  miniGameState = MiniGameState::DrawSign;
  if (!photoTaken_) Report("photo", "taken");
  photoTaken_ = true;
  if (TakePhoto* photo = photoCamera.Get()) photo->SetPhoto();
}

void AutopsyReportMiniGameHandler::CompleteGame() {
  // One result: a second tap during the delay changes nothing.
  if (completing_) return;
  completing_ = true;
  Report("report", "signed");
  StartRoutine(CompleteLevelDelay(miniGameSettings.completeLevelDelay));
}

// Everything before the wait closes the level to further input: the button disappears and the
// brush is switched off, so the signature cannot change during the delay. The false passed at the
// end means the level was not failed.
engine::Routine AutopsyReportMiniGameHandler::CompleteLevelDelay(float delay) {
  engine::Haptics::StopAllHaptics();
  AutopsyReportUIHandler* ui = uiHandler.Get();
  if (engine::Button* done = ui ? ui->doneSigningButton.Get() : nullptr) ui->DisappearButton(*done);
  if (SignArea* area = signArea.Get()) area->EnableSignBrush(false);
  co_await engine::routine::Seconds(delay);
  CompleteLevel(false);
}

// The flag is set before the service is looked up, so the hint gets one chance: if it cannot be
// created, later calls do not retry.
void AutopsyReportMiniGameHandler::ShowDragTutorial() {
  if (dragShown) return;
  dragShown = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(kDragHintFrom);
  hint->SetTo(kDragHintTo);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
}

void AutopsyReportMiniGameHandler::HideDragTutorial() {
  // A touch before the hint has been shown returns here without setting dragHiding, so a later
  // touch can still dismiss it.
  if (!dragShown || dragHiding) return;
  dragHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragTutorial.Get()) hint->Disappear();
}

void AutopsyReportMiniGameHandler::ShowEightHandTutorial() {
  if (eightShown) return;
  eightShown = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::EightSlideHandTutorial>() : nullptr;
  if (!hint) return;
  eightTutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
  hint->SetAppearPosition(kEightHintAt);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
}

void AutopsyReportMiniGameHandler::HideEightHandTutorial() {
  if (eightHiding) return;
  eightHiding = true;
  if (TutorialSystem::EightSlideHandTutorial* hint = eightTutorial.Get()) hint->Disappear();
}

void AutopsyReportMiniGameHandler::EnableReportCamera() {
  if (engine::VirtualCamera* camera = reportCamera.Get()) camera->gameObject().SetActive(true);
}

void AutopsyReportMiniGameHandler::OnFingerDown(engine::Finger& finger) {
  (void)finger;
  HideDragTutorial();
  // Starts at zero strength, so a touch is not felt at first. ManageHaptic later raises this same
  // vibration instead of starting another.
  vibration_ = engine::Haptics::PlayConstant(0.0f, 0.0f, kVibrationSeconds);
  raised_ = false;
}

void AutopsyReportMiniGameHandler::OnFingerUpdate(engine::Finger& finger) {
  // A finger held still casts no ray; vibration needs movement over the right surface.
  if (finger.ScaledDelta() != glm::vec2(0.0f)) ManageHaptic(finger);
}

// Casts a ray from the finger into the scene and raises the vibration if the object hit belongs to
// the current step. A miss or a wrong object leaves raised_ false, so a finger that starts beside
// the target is still felt once it slides onto it.
void AutopsyReportMiniGameHandler::ManageHaptic(engine::Finger& finger) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || raised_) return;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f));
  if (!engine::Physics::Raycast(ray, hit, kRayLength) || !hit.collider) return;
  const engine::GameObject& object = hit.collider->gameObject();
  const AutopsyReportUIHandler* ui = uiHandler.Get();
  const ViewFinder* finder = ui ? ui->viewFinder.Get() : nullptr;
  // Once the frame has snapped there is nothing left to drag, so the view plane stops counting.
  const bool framing = miniGameState == MiniGameState::SnapPhoto && object.GetComponent<ViewPlane>() &&
                       !(finder && finder->IsSnapped());
  const bool signing = miniGameState == MiniGameState::DrawSign && object.GetComponent<SignArea>();
  if (!framing && !signing) return;
  // Raised once per touch: nothing lowers it before the finger goes up.
  vibration_.SetAmplitude(kRaisedAmplitude);
  vibration_.SetFrequency(kRaisedFrequency);
  raised_ = true;
}

void AutopsyReportMiniGameHandler::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  engine::Haptics::StopAllHaptics();
  // Drops the handle to the stopped vibration; the next touch makes a new one.
  vibration_ = {};
}

}  // namespace Corvane::MiniGames::AutopsyReport
