/*
 * Runs the line-up from spawn to verdict. Init fills the list of suspects, and LevelStarted
 * connects the touch events, which stay connected until the level completes or the handler is
 * disabled. A tap sets the camera handler in focus, the state that dragging, going back and
 * accusing all share. The ends of the zooms come back as two events, which switch the buttons and
 * show the drag hint. An accusation runs as a routine that waits twice before completing the
 * level.
 */
#include "minigames/PoliceLineup/PoliceLineupMiniGameHandler.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

// Names the mini-game in its errors.
constexpr const char* kOwner = "PoliceLineup";

}  // namespace

// Without a level of the expected type it stops early, the settings stay empty and no suspect is
// spawned.
void PoliceLineupMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<PoliceLineupMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  if (!current) return;
  settings = current->settings;
  // Problems are logged and the level still goes on, so the code below checks each reference
  // itself.
  for (const std::string& problem : CheckPoliceLineupScene(*this, *settings)) {
    engine::Debug::LogError(std::string(kOwner) + ": the level '" + current->ID() + "': " + problem);
  }
  if (PoliceLineupUIHandler* ui = uiHandler.Get()) ui->Init(settings->objectiveCount);
  // Pairs suspect i with anchor i. A missing anchor or a failed spawn skips that suspect alone,
  // and it gets no entry in characterHandlers.
  for (std::size_t i = 0; i < settings->characters.size(); ++i) {
    const auto* anchorRef = LevelSystem::CheckedAt(characterTransforms, static_cast<std::ptrdiff_t>(i), kOwner,
                                                   current.get(), "suspect anchor");
    engine::Transform* anchor = anchorRef ? anchorRef->Get() : nullptr;
    if (!anchor) continue;
    auto* character = LevelSystem::SpawnAs<PoliceLineupCharacterHandler>(kOwner, current.get(),
                                                                         settings->characters[i], anchor);
    if (!character) continue;
    character->transform().SetPosition(anchor->position());
    character->transform().SetRotation(anchor->rotation());
    characterHandlers.emplace_back(*character);
  }
  // A second pass, so that the list is complete before the first suspect's Init runs.
  for (const auto& character : characterHandlers) {
    if (PoliceLineupCharacterHandler* c = character.Get()) c->Init();
  }
}

void PoliceLineupMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<PoliceLineupMiniGame>::LevelStarted();
  PoliceLineupUIHandler* ui = uiHandler.Get();
  if (ui) ui->AppearButton(ui->turnButtons);
  auto& gestures = engine::TouchGestures::Current();
  // The selecting finger may be null; OnSelectGlobal allows for that.
  subscriptions_.push_back(engine::Connect(gestures.OnAnySelected, [this](engine::SelectableObject& selectable) {
    OnSelectGlobal(selectable, selectable.selectingFinger());
  }));
  subscriptions_.push_back(engine::Connect(gestures.OnFingerUpdate, [this](engine::Finger& f) { OnFingerUpdate(f); }));
  const engine::Ref<PoliceLineupUIHandler> uiRef = uiHandler;
  // The listeners that only need the UI hold a Ref to it and do nothing once it is gone. Those
  // that capture this depend on Unsubscribe to let go in time.
  subscriptions_.push_back(engine::Connect(OnZoomInCompleted, [uiRef] {
    if (PoliceLineupUIHandler* u = uiRef.Get()) u->AppearDecideButton();
  }));
  subscriptions_.push_back(engine::Connect(OnZoomInCompleted, [this] { ShowDragTutorial(); }));
  subscriptions_.push_back(engine::Connect(OnZoomOutCompleted, [uiRef] {
    if (PoliceLineupUIHandler* u = uiRef.Get()) u->AppearTurnButtons();
  }));
  // Takes Guilty away after each return to the line-up, so that it has to be earned again by
  // touching a clue.
  subscriptions_.push_back(engine::Connect(OnZoomOutCompleted, [uiRef] {
    if (PoliceLineupUIHandler* u = uiRef.Get()) u->DisappearGuilty();
  }));
}

// Called on completion and again on disable; the second call finds an empty list and does nothing.
void PoliceLineupMiniGameHandler::Unsubscribe() {
  for (auto& subscription : subscriptions_) subscription.Reset();
  subscriptions_.clear();
}

void PoliceLineupMiniGameHandler::LevelCompleted(bool failed) {
  BaseSceneLevelHandler<PoliceLineupMiniGame>::LevelCompleted(failed);
  Unsubscribe();
}

void PoliceLineupMiniGameHandler::OnDisable() {
  Unsubscribe();
  BaseSceneLevelHandler<PoliceLineupMiniGame>::OnDisable();
}

// Turns a list index into the number used in reports, so the first suspect is 1. A suspect that
// isn't in the list gives 0.
int PoliceLineupMiniGameHandler::NumberOf(const PoliceLineupCharacterHandler* character) const {
  for (std::size_t i = 0; i < characterHandlers.size(); ++i) {
    if (characterHandlers[i].Get() == character) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Handles a tap on any selectable, be it a suspect or a clue. Clues are looked for along the whole
// ray first; only a selectable with a character handler goes on to zoom. Taps over the GUI are
// dropped, so pressing a button doesn't also pick the suspect behind it.
void PoliceLineupMiniGameHandler::OnSelectGlobal(engine::SelectableObject& selectable, engine::Finger* finger) {
  if (finger && finger->IsOverGui()) return;
  colliders.clear();
  auto* cameras = Tesk::GetService<CameraService>();
  engine::Camera* main = cameras ? cameras->MainCamera() : nullptr;
  if (main && finger) {
    const engine::Ray ray = main->ScreenPointToRay(glm::vec3(finger->screenPosition, 0.0f));
    // Takes every hit and not just the nearest, because the body's box encloses the clue and would
    // hide it from a single raycast.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
      if (!hit.collider) continue;
      engine::Debug::Log(hit.collider->gameObject().name());
      colliders.emplace_back(*hit.collider);
    }
  }
  // Has to run before the focus is set below: a clue may move the focus to its own suspect, but
  // the suspect actually tapped has the last word.
  CheckClueInList();
  auto* character = selectable.GetComponent<PoliceLineupCharacterHandler>();
  if (!character) return;
  auto* camera = character->GetComponent<PoliceLineupCameraHandler>();
  if (!camera) return;
  selectedCharacterCameraHandler = engine::Ref<PoliceLineupCameraHandler>(*camera);
  // The choice between the upper and lower camera must come before ZoomIn. Without a finger the
  // height counts as 0.
  camera->DecideZoomCamera(finger ? finger->screenPosition.y : 0.0f);
  camera->ZoomIn([this] { OnZoomInCompleted.Invoke(); });
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  if (PoliceLineupUIHandler* ui = uiHandler.Get()) ui->FadeGamePlayMenu(true);
  // While zoomed in, the suspects take no taps; CheckInnocent gives them back after a delay.
  ActivateAll(false);
  Report(kReportKind, "zoom " + std::to_string(NumberOf(character)));
}

// Acts on each clue hit that can be selected from the current side. If several qualify, the last
// one in the list keeps the focus.
void PoliceLineupMiniGameHandler::CheckClueInList() {
  for (const auto& colliderRef : colliders) {
    engine::Collider* collider = colliderRef.Get();
    Clue* clue = collider ? collider->GetComponent<Clue>() : nullptr;
    if (!clue || !clue->CanSelected()) continue;
    PoliceLineupCameraHandler* camera = clue->CameraHandler();
    if (!camera) continue;
    selectedCharacterCameraHandler = engine::Ref<PoliceLineupCameraHandler>(*camera);
    // The flag tells the UI whether the zoom is already done, since the clue can be hit by the
    // same tap that starts the zoom.
    if (PoliceLineupUIHandler* ui = uiHandler.Get()) ui->AppearGuiltyButton(camera->ZoomDone());
    Report(kReportKind, "clue " + std::to_string(NumberOf(clue->CharacterHandler())));
  }
}

void PoliceLineupMiniGameHandler::ActivateAll(bool isActive) {
  for (const auto& character : characterHandlers) {
    if (PoliceLineupCharacterHandler* c = character.Get()) c->ActivateFingerSelectable(isActive);
  }
}

void PoliceLineupMiniGameHandler::OnFingerUpdate(engine::Finger& finger) {
  PoliceLineupCameraHandler* camera = selectedCharacterCameraHandler.Get();
  if (!camera) return;
  // The sign is flipped, so a finger moving up by 10 passes -10 and the view follows the finger.
  camera->EnableFingerDragCamera(-finger.ScaledDelta().y);
  // Until the zoom has finished, a moving finger neither buzzes nor dismisses the hint.
  if (!camera->ZoomDone()) return;
  PlayHaptic(true, engine::HapticPreset::MediumImpact);
  HideDragTutorial();
}

void PoliceLineupMiniGameHandler::PlayHaptic(bool isLoop, engine::HapticPreset preset) {
  if (!isLoop) {
    engine::Haptics::PlayPreset(preset);
    return;
  }
  // Time adds up only while calls come in, so the first pulse needs 0.3 s of dragging; with frames
  // of 0.02 s that is about every 15th call.
  time += engine::Time::deltaTime();
  if (time >= kHapticInterval) {
    engine::Haptics::PlayPreset(preset);
    time = 0.0f;
  }
}

// Shows the hint at the end of each zoom in until the player has dragged once. With no service or
// no hint the level plays on without it.
void PoliceLineupMiniGameHandler::ShowDragTutorial() {
  if (isDragTutorialHiding) return;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(kDragHintFrom);
  hint->SetTo(kDragHintTo);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->SetRotation(kDragHintRotation);
  hint->Appear();
}

void PoliceLineupMiniGameHandler::HideDragTutorial() {
  if (isDragTutorialHiding) return;
  // Set once and not cleared in this class, so later zooms show no hint.
  isDragTutorialHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragHandTutorial.Get()) hint->Disappear();
}

void PoliceLineupMiniGameHandler::TurnLeft() {
  for (const auto& character : characterHandlers) {
    if (PoliceLineupCharacterHandler* c = character.Get()) c->TurnLeft();
  }
}

void PoliceLineupMiniGameHandler::TurnRight() {
  for (const auto& character : characterHandlers) {
    if (PoliceLineupCharacterHandler* c = character.Get()) c->TurnRight();
  }
}

void PoliceLineupMiniGameHandler::CheckGuilty() {
  PoliceLineupUIHandler* ui = uiHandler.Get();
  // Switched off at once, so a second press can't start another completion during the waits.
  if (ButtonHandler* guilty = ui ? ui->GuiltyButton() : nullptr) guilty->gameObject().SetActive(false);
  StartRoutine(CompleteMiniGameDelay());
  if (ui) ui->DisappearButton(ui->decideButtons);
}

// Settles the verdict before the first wait, so a later change of focus can't alter it. With no
// suspect in focus the level counts as failed.
engine::Routine PoliceLineupMiniGameHandler::CompleteMiniGameDelay() {
  PoliceLineupCameraHandler* camera = selectedCharacterCameraHandler.Get();
  PoliceLineupCharacterHandler* accused = camera ? camera->GetComponent<PoliceLineupCharacterHandler>() : nullptr;
  isFail = !(accused && accused->IsGuilty());
  Report(kReportKind, "accuse " + std::to_string(NumberOf(accused)) + (isFail ? " innocent" : " guilty"));
  engine::Haptics::PlayPreset(isFail ? engine::HapticPreset::Failure : engine::HapticPreset::Success);
  if (camera) camera->SetGameEndCamera();
  const float endDelay = settings ? settings->startEndAnimationDelay : 0.0f;
  co_await engine::routine::Seconds(endDelay);
  // References are looked up again after the wait, as a suspect may have gone meanwhile. The
  // accused pointer is only compared here, not followed; keep it that way.
  for (const auto& character : characterHandlers) {
    PoliceLineupCharacterHandler* c = character.Get();
    if (!c) continue;
    // The accused plays Defeat and the rest Victory, whether or not the accusation was right.
    if (c == accused) {
      c->Defeat();
    } else {
      c->Victory();
    }
  }
  const float completeDelay = settings ? settings->startCompleteLevelDelay : 0.0f;
  // With the default settings the result comes 1.5 s after the accusation: 0.5 s to the animations
  // and 1 s more.
  co_await engine::routine::Seconds(completeDelay);
  CompleteLevel(isFail);
}

// Passes no judgement, despite its name: it only steps back to the line-up. The turn buttons
// return later, once the zoom out reports its end.
void PoliceLineupMiniGameHandler::CheckInnocent() {
  colliders.clear();
  if (PoliceLineupCameraHandler* camera = selectedCharacterCameraHandler.Get()) {
    camera->ZoomOut([this] { OnZoomOutCompleted.Invoke(); });
  }
  PoliceLineupUIHandler* ui = uiHandler.Get();
  if (ui) {
    ui->DisappearButton(ui->decideButtons);
    ui->FadeGamePlayMenu(false);
  }
  // Taps come back after a fixed 0.5 s, independent of the zoom's own end event.
  StartRoutine(ActivateSelectable(kReselectDelay));
  Report(kReportKind, "back");
}

engine::Routine PoliceLineupMiniGameHandler::ActivateSelectable(float delay) {
  co_await engine::routine::Seconds(delay);
  ActivateAll(true);
}

}  // namespace Corvane::MiniGames::PoliceLineup
