/*
 * Runs the level from the opening view to the win by means of two kinds of coroutine, one for the
 * start and one for each finished zone. Init builds the zones from their templates and points the
 * swab at the first; the start routine then changes to the mouth and enables input. A zone's
 * completion event starts the other routine, which either brings in the next unfinished zone or
 * plays the closing. Which zone is next, the progress and the end are all worked out afresh from
 * the zones' own state. Objects are held by references that are checked again after waits, since
 * they may be gone by then.
 */
#include "minigames/MouthSwab/MouthSwabMiniGameHandler.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/TransitionPopup.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::MouthSwab {

namespace {

// Yields false when the service or the brain is missing, so a routine waiting for a blend to end
// goes on at once and does not hang.
bool MainBrainBlending() {
  auto* cameras = Tesk::GetService<CameraService>();
  engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
  return brain && brain->IsBlending();
}

}  // namespace

// Looked up on first use and then kept; a failed lookup is not remembered, so the next call tries
// again.
CameraService* MouthSwabMiniGameHandler::Cameras() {
  if (!cameraService) cameraService = Tesk::GetService<CameraService>();
  return cameraService;
}

void MouthSwabMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<MouthSwabMiniGame>::Init(std::move(level));
  // Must run before the swab is set up, because GetNextController reads the list built here to
  // find the swab's first look-at target.
  InitializeSalivaControllers();
  if (MouthSwabController* swab = mouthSwabController.Get()) {
    swab->Init(*this);
    MouthSalivaController* first = GetNextController();
    swab->SetLookAtTarget(first ? first->GetLookAtTarget() : nullptr);
  }
  if (MouthSwabUIController* ui = mouthSwabUIController.Get()) ui->Init(*this);
  // The first callback, for a finger going down, is left empty: only movement and release matter
  // to the hint and the bar.
  fingers_.Bind({}, [this](engine::Finger& f) { OnFingerUpdate(f); }, [this](engine::Finger& f) { OnFingerUp(f); });
  if (engine::GameObject* c = character.Get()) c->SetActive(true);
  // Comes after the zones were instantiated beneath the mouth, so they are hidden together with it
  // until the opening has changed the view.
  if (engine::GameObject* m = mouth.Get()) m->SetActive(false);
}

// Fills the list in play order. A name without a template, or whose template lacks a
// MouthSalivaController, is logged and skipped, and the level goes on with the remaining zones.
void MouthSwabMiniGameHandler::InitializeSalivaControllers() {
  mouthSalivaControllers.clear();
  const auto level = CurrentLevel();
  engine::GameObject* parent = mouth.Get();
  if (!level || !parent) return;
  for (const std::string& name : level->MouthSalivaControllers()) {
    engine::GameObject* copy = engine::PrefabRegistry::Has(name) ? engine::Object::Instantiate(name, &parent->transform()) : nullptr;
    MouthSalivaController* zone = copy ? copy->GetComponent<MouthSalivaController>() : nullptr;
    if (!zone) {
      engine::Debug::LogError(std::string(kMiniGameName) + ": no zone template '" + name + "'");
      continue;
    }
    mouthSalivaControllers.emplace_back(*zone);
  }
  // Turns the level's order into play order: authored A, B, C becomes C, B, A. The rest of the
  // class takes the front of the list as the first to play.
  std::reverse(mouthSalivaControllers.begin(), mouthSalivaControllers.end());
  for (const auto& ref : mouthSalivaControllers) {
    MouthSalivaController& zone = *ref;
    zone.Init(*this);
    // Subscribed after the zone's Init; the callback holds `this`, so it relies on the handler
    // living as long as the zone can complete.
    zone.OnComplete += [this](MouthSalivaController& done) { OnSalivaControllerComplete(done); };
  }
}

void MouthSwabMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<MouthSwabMiniGame>::LevelStarted();
  StartRoutine(LevelStartRoutine());
}

void MouthSwabMiniGameHandler::OnDestroy() {
  // Released first, since the bound callbacks hold `this` and must not run on a handler being torn
  // down.
  fingers_.Unbind();
  BaseSceneLevelHandler<MouthSwabMiniGame>::OnDestroy();
}

// Skips zones whose object is gone, so the pointers returned are never null. They are meant for
// immediate use and should not be kept across a wait.
std::vector<MouthSalivaController*> MouthSwabMiniGameHandler::SalivaControllers() const {
  std::vector<MouthSalivaController*> zones;
  for (const auto& zone : mouthSalivaControllers) {
    if (MouthSalivaController* z = zone.Get()) zones.push_back(z);
  }
  return zones;
}

// The first unfinished zone in play order, or null when every zone is complete or there are none.
MouthSalivaController* MouthSwabMiniGameHandler::GetNextController() const {
  for (MouthSalivaController* zone : SalivaControllers()) {
    if (!zone->IsComplete()) return zone;
  }
  return nullptr;
}

void MouthSwabMiniGameHandler::MoveToNextController() {
  if (MouthSalivaController* zone = GetNextController()) zone->SetActiveState(true);
}

int MouthSwabMiniGameHandler::GetTotalSalivaHandlersCount() const {
  int count = 0;
  for (const MouthSalivaController* zone : SalivaControllers()) count += zone->GetSalivaHandlersCount();
  return count;
}

// Averages the zones and not their patches: zones at 100 and 50 give 75 however many patches each
// has. The early return for no zones avoids dividing by zero.
float MouthSwabMiniGameHandler::GetTotalRatio() const {
  const auto zones = SalivaControllers();
  if (zones.empty()) return 0.0f;
  float sum = 0.0f;
  for (const MouthSalivaController* zone : zones) sum += zone->GetSalivaControllerRatio();
  return sum / static_cast<float>(zones.size());
}

// With no zones this is true, since there is nothing left to wipe.
bool MouthSwabMiniGameHandler::IsComplete() const {
  const auto zones = SalivaControllers();
  return std::all_of(zones.begin(), zones.end(), [](const MouthSalivaController* z) { return z->IsComplete(); });
}

// Leaves isHandTutorialVisible false on purpose of timing: the start routine sets it after
// kHintDelay, so a touch before then does not dismiss the hint.
void MouthSwabMiniGameHandler::ShowHandTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::EightSlideHandTutorial>() : nullptr;
  if (!hint) return;
  eightSlideHandTutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
  hint->SetDuration(kHintDuration);
  hint->Appear();
}

void MouthSwabMiniGameHandler::HideHandTutorial() {
  // Cleared first, so later finger updates no longer ask the hint to disappear.
  isHandTutorialVisible = false;
  if (TutorialSystem::EightSlideHandTutorial* hint = eightSlideHandTutorial.Get()) hint->Disappear();
}

void MouthSwabMiniGameHandler::UpdateProgress() {
  MouthSwabUIController* ui = mouthSwabUIController.Get();
  if (MouthSwabProgressionHandler* bar = ui ? ui->ProgressionHandler() : nullptr) bar->UpdateProgress(GetTotalRatio());
}

void MouthSwabMiniGameHandler::OnFingerUpdate(engine::Finger& finger) {
  (void)finger;
  if (eightSlideHandTutorial && isHandTutorialVisible) HideHandTutorial();
  // Once all zones are complete, movement stops refreshing the bar; the release of the finger
  // still brings it up to date.
  if (!IsComplete()) UpdateProgress();
}

void MouthSwabMiniGameHandler::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  UpdateProgress();
}

void MouthSwabMiniGameHandler::ShowTransition() {
  if (auto* popups = Tesk::GetService<PopupSystem::PopupService>()) popups->Show<PopupSystem::TransitionPopup>();
}

void MouthSwabMiniGameHandler::HideTransition() {
  if (auto* popups = Tesk::GetService<PopupSystem::PopupService>()) popups->Hide<PopupSystem::TransitionPopup>();
}

// The fixed waits add up to 2.25 seconds, or 1.85 for a rewarded level, and the camera blend comes
// on top. Input is enabled only at the very end, so the player cannot steer during the change of
// view.
engine::Routine MouthSwabMiniGameHandler::LevelStartRoutine() {
  const auto level = CurrentLevel();
  const float startDelay = level && level->IsRewarded() ? kRewardedStartDelay : kStartDelay;
  co_await engine::routine::Seconds(startDelay);
  if (CameraService* cameras = Cameras()) cameras->SetVirtualCamera(mouthCamera.Get());
  // Gives the camera brain a frame to begin the blend; asked straight away it could still answer
  // that none is running, and the wait would end too early. The same pause precedes the other
  // blend waits.
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = MainBrainBlending;
  co_await engine::routine::While(std::move(blending));
  ShowTransition();
  co_await engine::routine::Seconds(kTransitionSeconds);
  // The sets are swapped after the transition has had its half second to appear. The mouth is
  // activated before MoveToNextController so that the zone is switched on inside an active parent.
  if (engine::GameObject* c = character.Get()) c->SetActive(false);
  if (engine::GameObject* m = mouth.Get()) m->SetActive(true);
  MoveToNextController();
  HideTransition();
  co_await engine::routine::Seconds(kTransitionSeconds);
  if (MouthSwabController* swab = mouthSwabController.Get()) swab->Appear(kAppearSeconds);
  co_await engine::routine::Seconds(kAppearSeconds);
  ShowHandTutorial();
  co_await engine::routine::Seconds(kHintDelay);
  isHandTutorialVisible = true;
  if (MouthSwabController* swab = mouthSwabController.Get()) swab->IsInputEnabled = true;
}

void MouthSwabMiniGameHandler::OnSalivaControllerComplete(MouthSalivaController& zone) {
  Report("zone", "clean");
  // Passes a checked reference and not the plain one, because the routine lasts many frames and
  // the zone may be destroyed meanwhile.
  StartRoutine(OnSalivaControllerCompleteAsync(engine::Ref<MouthSalivaController>(zone)));
}

engine::Routine MouthSwabMiniGameHandler::OnSalivaControllerCompleteAsync(engine::Ref<MouthSalivaController> zone) {
  // Waiting a frame lets other zones that finish in the same frame be counted before IsComplete
  // decides between the next zone and the closing.
  co_await engine::routine::NextFrame();
  engine::Haptics::StopAllHaptics();
  // Zones finished within one frame each start a routine that finds every zone complete: the
  // closing runs for the first of them only, so the swab goes onto the dish and the level ends once.
  const bool closing = IsComplete();
  if (closing && closingStarted) co_return;
  closingStarted = closingStarted || closing;
  MouthSwabController* swab = mouthSwabController.Get();
  if (swab) {
    // Input goes off before the swab is drawn back, so the finger does not fight the movement.
    swab->IsInputEnabled = false;
    if (SwabControllerTip* tip = swab->GetSwabControllerTip()) tip->DisableParticle();
    if (engine::Transform* proxy = proxyMouthPosition.Get()) {
      // The tween is copied into the condition, which therefore stays valid for as long as the
      // wait lasts.
      engine::Tween move = swab->MoveToProxyMouthPosition(*proxy, kProxyMoveSeconds);
      std::function<bool()> moving = [move] { return move.IsActive(); };
      co_await engine::routine::While(std::move(moving));
    }
  }
  co_await engine::routine::Seconds(kStepSeconds);
  ShowTransition();
  co_await engine::routine::Seconds(kStepSeconds);
  if (!closing) {
    // The next zone is switched on before the finished one is switched off, and both stay active
    // until the blend has ended, all of it under the transition.
    MoveToNextController();
    co_await engine::routine::NextFrame();
    std::function<bool()> blending = MainBrainBlending;
    co_await engine::routine::While(std::move(blending));
    if (MouthSalivaController* done = zone.Get()) done->SetActiveState(false);
    HideTransition();
    co_await engine::routine::Seconds(kStepSeconds);
    // Fetched again because the swab may have been destroyed during the waits above.
    if (MouthSwabController* s = mouthSwabController.Get()) {
      s->IsInputEnabled = true;
      // Later zones show their saliva too.
      if (SwabControllerTip* tip = s->GetSwabControllerTip()) tip->EnableParticle();
    }
    co_return;
  }
  // The closing returns to the outside view while the transition is up. Deactivating the mouth
  // takes the zones beneath it along, and the swab is put at the character's lips before the
  // transition is lifted.
  if (engine::GameObject* c = character.Get()) c->SetActive(true);
  if (engine::GameObject* m = mouth.Get()) m->SetActive(false);
  swab = mouthSwabController.Get();
  if (swab && characterMouthPosition) swab->MoveToCharacterMouthPosition(*characterMouthPosition);
  HideTransition();
  co_await engine::routine::Seconds(kStepSeconds);
  if (CameraService* cameras = Cameras()) cameras->SetVirtualCamera(followCamera.Get());
  co_await engine::routine::NextFrame();
  std::function<bool()> following = MainBrainBlending;
  co_await engine::routine::While(std::move(following));
  swab = mouthSwabController.Get();
  // If the swab or the dish is missing, only the flight is left out; the report and the win below
  // still follow, so the level can end.
  if (PetriDishController* dish = petriDishController.Get(); swab && dish) {
    engine::Tween onto = swab->MoveToPetriDish(*dish);
    std::function<bool()> flying = [onto] { return onto.IsActive(); };
    co_await engine::routine::While(std::move(flying));
  }
  Report("swab", "on dish");
  if (PetriDishController* dish = petriDishController.Get()) dish->MoveToInspectionPositionSpline();
  // A fixed pause: the win does not wait for the dish to reach the end of its path, so a longer
  // path or a slower dish needs this delay checked too.
  co_await engine::routine::Seconds(kWinDelay);
  CompleteLevel(false);
}

}  // namespace Corvane::MiniGames::MouthSwab
