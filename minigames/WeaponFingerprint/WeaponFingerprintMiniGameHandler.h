#pragma once
// The dusting level's handler: builds the weapon under its spawn point and the slots, shows the
// brush shop at once, then opens (camera, the weapon's intro, the eight-slide hint, input on).
// Each found print fills a slot and, when its side is done, turns the weapon to the next side
// once the print's flash has ended. The last print sends the bag along its path; the weapon
// slides in, the bag closes and the level is won. It cannot fail. Reports: each print
// ("print", "found 1 of 3") and the bag ("bag", "closed").
#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "minigames/WeaponFingerprint/Brush.h"
#include "minigames/WeaponFingerprint/Weapon.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGame.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/shop/UpgradeableObject.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::WeaponFingerprint {

class WeaponFingerprintMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<WeaponFingerprintMiniGame> {
 public:
  ENGINE_AUTHORED(WeaponFingerprintMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition,
                  weaponSpawnPosition, uiController, brushController, evidenceBagController, gamePlayingCamera,
                  gamePreWonCamera, brushSkinnedMeshRenderer)

  /// Seconds of the opening: before play (rewarded or not), after the intro starts, before input,
  /// before a held finger may hide the hint; the hint's loop.
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kRewardedStartDelay = 0.1f;
  static constexpr float kHintDelay = 0.5f;
  static constexpr float kInputDelay = 0.25f;
  static constexpr float kHintVisibleDelay = 0.5f;
  static constexpr float kHintSeconds = 1.0f;
  /// Seconds of the closing: before the bag comes, the weapon's slide in, before the result.
  static constexpr float kBagDelay = 0.5f;
  static constexpr float kOutroSeconds = 1.25f;
  static constexpr float kResultDelay = 0.5f;

  engine::Ref<engine::Transform> weaponSpawnPosition;
  /// Optional: without it no slots exist.
  engine::Ref<UIController> uiController;
  engine::Ref<BrushController> brushController;
  engine::Ref<EvidenceBagController> evidenceBagController;
  engine::Ref<engine::VirtualCamera> gamePlayingCamera;
  engine::Ref<engine::VirtualCamera> gamePreWonCamera;
  /// Wears the chosen brush's mesh.
  engine::Ref<engine::SkinnedMeshRenderer> brushSkinnedMeshRenderer;

  engine::Event<FingerPrintHandler&> OnFingerPrintFoundEvent;
  WeaponControllerBase* CurrentWeaponController() const { return currentWeaponController.Get(); }
  bool IsHandTutorialVisible() const { return isHandTutorialVisible; }
  TutorialSystem::EightSlideHandTutorial* HandTutorial() const { return eightSlideHandTutorial.Get(); }
  int FoundCount() const { return foundCount_; }

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void OnBrushChanged(UpgradeableObject& variant);

 protected:
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void OnDestroy() override;

 private:
  engine::Routine LevelStartRoutine();
  engine::Routine PrepareWeaponIfNeeded();
  engine::Routine LevelCompleteRoutine();
  void OnFingerPrintFound(FingerPrintHandler& print);
  void OnAllFingerPrintsFound();
  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void ShowHandTutorial();
  void HideHandTutorial();
  void SetCamera(engine::VirtualCamera* camera);
  void UnRegisterEvents();

  engine::Ref<WeaponControllerBase> currentWeaponController;
  engine::Ref<TutorialSystem::EightSlideHandTutorial> eightSlideHandTutorial;
  bool isHandTutorialVisible = false;
  engine::SubscriptionId found_ = 0, allFound_ = 0;
  engine::ScopedConnection brushChanged_;
  // Presses and updates are bound apart: the first press unbinds only the presses.
  engine::FingerBinding presses_, updates_;
  int foundCount_ = 0;
};

}  // namespace Corvane::MiniGames::WeaponFingerprint
