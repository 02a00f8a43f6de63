/*
 * Runs a dusting level from spawn to win as event callbacks and coroutines. Init builds the weapon
 * and subscribes to its events, LevelStarted launches the opening, a found print may launch a turn
 * of the weapon, and the last one launches the closing, which ends in CompleteLevel. Brush input
 * is the gate between these phases: off in Init, on after the opening, off during a turn and for
 * good at the closing. Scene objects are held as Refs and looked up again after waits, since they
 * can be destroyed meanwhile. Subscriptions are dropped on completion and again on destruction.
 */
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGameHandler.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::WeaponFingerprint {

// The level is moved into the base call, so from there on it is read through CurrentLevel().
// Without a weapon Init stops early: no events, no brush setup and no shop.
void WeaponFingerprintMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<WeaponFingerprintMiniGame>::Init(std::move(level));
  const auto asset = CurrentLevel();
  engine::Transform* spawn = weaponSpawnPosition.Get();
  // A null asset, a null instance and a prefab without the controller all end as a null weapon, so
  // one check below covers the three.
  engine::GameObject* made = asset ? engine::Object::Instantiate(asset->WeaponControllerPrefab(), spawn) : nullptr;
  WeaponControllerBase* weapon = made ? made->GetComponent<WeaponControllerBase>() : nullptr;
  if (!weapon) {
    engine::Debug::LogError(LevelSystem::detail::Where(kMiniGameName, asset.get()) + ": the weapon '" +
                            (asset ? asset->WeaponControllerPrefab() : std::string()) + "' is not there");
    return;
  }
  // Stored before Initialize, so that CurrentWeaponController() already answers if the weapon asks
  // its handler for it.
  currentWeaponController = engine::Ref<WeaponControllerBase>(*weapon);
  weapon->Initialize(*this);
  // The weapon's events hold these callbacks, so they capture a Ref instead of this: once the
  // handler is gone, Get() gives null and the call does nothing. The value returned by += is the
  // id UnRegisterEvents needs.
  const engine::Ref<WeaponFingerprintMiniGameHandler> self(*this);
  found_ = weapon->OnFingerPrintFoundEvent += [self](FingerPrintHandler& print) {
    if (WeaponFingerprintMiniGameHandler* h = self.Get()) h->OnFingerPrintFound(print);
  };
  allFound_ = weapon->OnAllFingerPrintsFoundEvent += [self] {
    if (WeaponFingerprintMiniGameHandler* h = self.Get()) h->OnAllFingerPrintsFound();
  };
  if (UIController* ui = uiController.Get()) ui->Initialize(*this);
  if (BrushController* brush = brushController.Get()) {
    brush->Initialize(*this);
    // Stays off until LevelStartRoutine turns it on, so no print can be brushed during the intro.
    brush->DisableInput();
  }
  ShowInGameShopUI(0, 0.0f);
  const auto* brushes = LevelSystem::CheckedAt(CurrentInGameShopDataSet(), 0, kMiniGameName, Level().get(), "shop set");
  if (brushes) brushChanged_ = engine::Connect((*brushes)->OnDataChanged, [this](UpgradeableObject& v) { OnBrushChanged(v); });
}

// Takes the mesh straight from the registered prototype, so no brush is instantiated just to read
// it. Only sharedMesh changes on the scene's brush, and on any failure it keeps the mesh it had.
void WeaponFingerprintMiniGameHandler::OnBrushChanged(UpgradeableObject& variant) {
  engine::SkinnedMeshRenderer* brush = brushSkinnedMeshRenderer.Get();
  const std::string* model = LevelSystem::CheckedAt(variant.objectTemplates, 0, kMiniGameName, Level().get(),
                                                    "model of the brush '" + variant.objectID + "', entry");
  if (!brush || !model) return;
  const engine::GameObject* prefab = engine::PrefabRegistry::Prototype(*model);
  const engine::SkinnedMeshRenderer* skin = prefab ? prefab->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
  const engine::MeshFilter* from = skin ? skin->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
  engine::MeshFilter* to = brush->gameObject().GetComponent<engine::MeshFilter>();
  if (!from || !to) {
    engine::Debug::LogError(LevelSystem::detail::Where(kMiniGameName, Level().get()) + ": the brush model '" + *model +
                            "' has no skinned mesh");
    return;
  }
  to->sharedMesh = from->sharedMesh;
}

void WeaponFingerprintMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<WeaponFingerprintMiniGame>::LevelStarted();
  StartRoutine(LevelStartRoutine());
}

void WeaponFingerprintMiniGameHandler::SetCamera(engine::VirtualCamera* camera) {
  if (Tesk::HasService<CameraService>()) Tesk::GetService<CameraService>()->SetVirtualCamera(camera);
}

// With the normal delay the camera and intro come at 0.5 s, the hint at 1.0 s, input at 1.25 s,
// and a held finger counts from 1.75 s. A rewarded level runs the same steps 0.4 s earlier.
engine::Routine WeaponFingerprintMiniGameHandler::LevelStartRoutine() {
  const auto asset = CurrentLevel();
  const float delay = asset && asset->IsRewarded() ? kRewardedStartDelay : kStartDelay;
  co_await engine::routine::Seconds(delay);
  // Bound early but without effect at first: OnFingerUpdate ignores fingers until
  // isHandTutorialVisible is set at the end of this routine.
  updates_.Bind({}, [this](engine::Finger& f) { OnFingerUpdate(f); }, {});
  SetCamera(gamePlayingCamera.Get());
  WeaponControllerBase* weapon = currentWeaponController.Get();
  if (weapon) weapon->PlayIntroAnimation();
  co_await engine::routine::Seconds(kHintDelay);
  ShowHandTutorial();
  co_await engine::routine::Seconds(kInputDelay);
  // Looked up again because the weapon may have been destroyed during the two waits.
  weapon = currentWeaponController.Get();
  if (weapon) weapon->SetAnimatorState(false);
  if (BrushController* brush = brushController.Get()) brush->EnableInput();
  presses_.Bind([this](engine::Finger& f) { OnFingerDown(f); }, {}, {});
  co_await engine::routine::Seconds(kHintVisibleDelay);
  // Set last, so a finger held since before the hint cannot hide it the moment it appears. A new
  // press still can, through OnFingerDown.
  isHandTutorialVisible = true;
}

void WeaponFingerprintMiniGameHandler::ShowHandTutorial() {
  auto* service = Tesk::HasService<TutorialSystem::TutorialService>() ? Tesk::GetService<TutorialSystem::TutorialService>() : nullptr;
  auto* hint = service ? service->Create<TutorialSystem::EightSlideHandTutorial>() : nullptr;
  if (!hint) return;
  eightSlideHandTutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
  hint->SetDuration(kHintSeconds);
  hint->Appear();
}

void WeaponFingerprintMiniGameHandler::HideHandTutorial() {
  isHandTutorialVisible = false;
  if (auto* hint = eightSlideHandTutorial.Get()) hint->Disappear();
}

// Unbinds itself first, so only the first press after input opens gets here.
void WeaponFingerprintMiniGameHandler::OnFingerDown(engine::Finger& finger) {
  (void)finger;
  presses_.Unbind();
  HideHandTutorial();
  // The level's text hint goes with the hand's, so it never lies over the result's title.
  HideDefaultTextTutorial();
}

// Covers a finger that was already down when the presses were bound and so raises no new press.
// HideHandTutorial clears the flag, which keeps later updates from hiding the hint again.
void WeaponFingerprintMiniGameHandler::OnFingerUpdate(engine::Finger& finger) {
  (void)finger;
  if (eightSlideHandTutorial.Get() && isHandTutorialVisible) HideHandTutorial();
}

void WeaponFingerprintMiniGameHandler::OnFingerPrintFound(FingerPrintHandler& print) {
  ++foundCount_;
  const WeaponControllerBase* weapon = currentWeaponController.Get();
  // If the weapon is gone the count stands in for the total, so the report still reads sensibly,
  // such as "found 2 of 2".
  Report("print", "found " + std::to_string(foundCount_) + " of " +
                      std::to_string(weapon ? weapon->GetFingerPrintCount() : foundCount_));
  OnFingerPrintFoundEvent.Invoke(print);
  StartRoutine(PrepareWeaponIfNeeded());
}

// Started for every found print, but returns with input untouched when the weapon has no turn to
// make. Otherwise it waits in order for the brush to reach rest, the flashes to end and the turn
// to finish, and only then gives input back.
engine::Routine WeaponFingerprintMiniGameHandler::PrepareWeaponIfNeeded() {
  WeaponControllerBase* weapon = currentWeaponController.Get();
  if (!weapon || !weapon->CanRotateToNextPosition()) co_return;
  BrushController* brush = brushController.Get();
  if (brush) brush->DisableInput();
  weapon->SetRotationData(weapon->GetNexRotationData());
  if (brush) {
    engine::Tween rest = brush->MoveBrushToRestPosition();
    const std::function<bool()> resting = [rest] { return rest.IsActive(); };
    co_await engine::routine::While(resting);
  }
  const engine::Ref<WeaponControllerBase> held(*weapon);
  // A destroyed weapon makes the condition false, so the wait ends instead of hanging.
  const std::function<bool()> flashing = [held] { return held && held->IsAnyFingerPrintAnimating(); };
  co_await engine::routine::While(flashing);
  weapon = held.Get();
  if (!weapon) co_return;
  engine::Tween turn = weapon->RotateToNextPosition();
  const std::function<bool()> turning = [turn] { return turn.IsActive(); };
  co_await engine::routine::While(turning);
  brush = brushController.Get();
  if (brush) brush->EnableInput();
}

void WeaponFingerprintMiniGameHandler::OnAllFingerPrintsFound() { StartRoutine(LevelCompleteRoutine()); }

// Every wait also ends when its object is missing or destroyed, so the level completes even
// without a bag or a weapon.
engine::Routine WeaponFingerprintMiniGameHandler::LevelCompleteRoutine() {
  if (BrushController* brush = brushController.Get()) {
    brush->DisableInput();
    // The tween is not awaited; the brush travels while the delay below runs.
    brush->MoveBrushToRestPosition();
  }
  engine::Haptics::StopAllHaptics();
  co_await engine::routine::Seconds(kBagDelay);
  const engine::Ref<WeaponControllerBase> weapon = currentWeaponController;
  const std::function<bool()> flashed = [weapon] { return weapon && weapon->IsAnyFingerPrintAnimating(); };
  co_await engine::routine::While(flashed);
  SetCamera(gamePreWonCamera.Get());
  EvidenceBagController* bag = evidenceBagController.Get();
  if (bag) bag->StartMovement();
  // Gives the movement a frame to get going: IsMoving() polled too early could still be false and
  // end the wait at once.
  co_await engine::routine::NextFrame();
  const engine::Ref<EvidenceBagController> held = evidenceBagController;
  const std::function<bool()> moving = [held] { return held && held->IsMoving(); };
  co_await engine::routine::While(moving);
  bag = held.Get();
  if (bag) {
    engine::Tween open = bag->OpenBag();
    const std::function<bool()> opening = [open] { return open.IsActive(); };
    co_await engine::routine::While(opening);
  }
  if (WeaponControllerBase* w = weapon.Get()) w->PlayOutroAnimation();
  // A fixed time, not a poll of the animation: a slide longer than kOutroSeconds would still be
  // moving when the bag starts to close.
  co_await engine::routine::Seconds(kOutroSeconds);
  bag = held.Get();
  if (bag) {
    engine::Tween close = bag->CloseBag();
    const std::function<bool()> closing = [close] { return close.IsActive(); };
    co_await engine::routine::While(closing);
  }
  Report("bag", "closed");
  co_await engine::routine::Seconds(kResultDelay);
  CompleteLevel(false);
}

// Runs on completion and again on destruction. The weapon may already be gone by then, hence the
// lookup before its events are touched.
void WeaponFingerprintMiniGameHandler::UnRegisterEvents() {
  if (WeaponControllerBase* weapon = currentWeaponController.Get()) {
    weapon->OnFingerPrintFoundEvent -= found_;
    weapon->OnAllFingerPrintsFoundEvent -= allFound_;
  }
  found_ = allFound_ = 0;
  presses_.Unbind();
  updates_.Unbind();
}

void WeaponFingerprintMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<WeaponFingerprintMiniGame>::LevelCompleted(isFail);
  UnRegisterEvents();
}

void WeaponFingerprintMiniGameHandler::OnDestroy() {
  UnRegisterEvents();
  // This callback captures a bare this, so it must be cut before the handler goes. It outlasts
  // LevelCompleted, unlike the other subscriptions.
  brushChanged_.Reset();
}

}  // namespace Corvane::MiniGames::WeaponFingerprint
