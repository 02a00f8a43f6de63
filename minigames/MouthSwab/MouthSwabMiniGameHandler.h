#pragma once
// The mouth swab level's handler: the view changes from the character to the mouth, where the
// player wipes zone after zone (the level's last zone first) with the swab; between zones the
// swab is drawn back to the mouth opening under a transition; after the last zone the swab goes
// onto the dish, the dish glides along its path and the level is won. It cannot be failed.
// It reports each zone cleaned ("zone", "clean") and the swab on the dish ("swab", "on dish").
#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/MouthSwab/MouthSwabMiniGame.h"
#include "minigames/MouthSwab/MouthSwabParts.h"
#include "template/core/camera/CameraService.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::MouthSwab {

class MouthSwabMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<MouthSwabMiniGame> {
 public:
  ENGINE_AUTHORED(MouthSwabMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, character, mouth,
                  mouthSwabController, mouthSwabUIController, petriDishController, characterMouthPosition,
                  proxyMouthPosition, mouthCamera, followCamera)

  /// The opening's waits, seconds.
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kRewardedStartDelay = 0.1f;
  static constexpr float kTransitionSeconds = 0.5f;
  static constexpr float kAppearSeconds = 0.25f;
  static constexpr float kHintDelay = 0.5f;
  static constexpr float kHintDuration = 1.0f;
  /// The zone change's and closing's.
  static constexpr float kProxyMoveSeconds = 0.5f;
  static constexpr float kStepSeconds = 0.25f;
  static constexpr float kWinDelay = 2.0f;

  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::GameObject> mouth;
  engine::Ref<MouthSwabController> mouthSwabController;
  engine::Ref<MouthSwabUIController> mouthSwabUIController;
  engine::Ref<PetriDishController> petriDishController;
  engine::Ref<engine::Transform> characterMouthPosition;
  engine::Ref<engine::Transform> proxyMouthPosition;
  engine::Ref<engine::VirtualCamera> mouthCamera;
  engine::Ref<engine::VirtualCamera> followCamera;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;

  /// Zones in play order.
  std::vector<MouthSalivaController*> SalivaControllers() const;
  MouthSalivaController* GetNextController() const;
  int GetSalivaControllersCount() const { return static_cast<int>(mouthSalivaControllers.size()); }
  int GetTotalSalivaHandlersCount() const;
  /// 0 to 100, every zone weighing the same.
  float GetTotalRatio() const;
  bool IsComplete() const;
  bool IsHandTutorialVisible() const { return isHandTutorialVisible; }
  TutorialSystem::EightSlideHandTutorial* HandTutorial() const { return eightSlideHandTutorial.Get(); }
  CameraService* Cameras();

 protected:
  void LevelStarted() override;
  void OnDestroy() override;

 private:
  void InitializeSalivaControllers();
  void MoveToNextController();
  void ShowHandTutorial();
  void HideHandTutorial();
  void OnSalivaControllerComplete(MouthSalivaController& zone);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  void UpdateProgress();
  engine::Routine LevelStartRoutine();
  engine::Routine OnSalivaControllerCompleteAsync(engine::Ref<MouthSalivaController> zone);
  void ShowTransition();
  void HideTransition();

  std::vector<engine::Ref<MouthSalivaController>> mouthSalivaControllers;
  engine::Ref<TutorialSystem::EightSlideHandTutorial> eightSlideHandTutorial;
  bool isHandTutorialVisible = false;
  bool closingStarted = false;
  CameraService* cameraService = nullptr;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::MouthSwab
