#pragma once
// The corpse make-up level's handler: two stages, each with its tool, its paintable texture and
// its change counter; a stage ends when its counter reaches the stage's higher ratio, the tools
// swap, and after the second the corpse shows its full make-up and the level is won half a second
// later. It cannot be failed. The tools' models follow the two shop sets. It reports each stage
// as it ends ("stage", "lips done" / "face done").
#include <memory>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/painting/Painting.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGame.h"
#include "minigames/CorpseMakeup/MakeupTools.h"
#include "minigames/CorpseMakeup/UIController.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/shop/UpgradeableObject.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CorpseMakeup {

class CorpseMakeupMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CorpseMakeupMiniGame> {
 public:
  ENGINE_AUTHORED(CorpseMakeupMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, uIController,
                  painter, lipCounter, faceCounter, corpse, lipstick, foundation, gamePlayingCamera, lipstickLowerRatio,
                  lipstickHigherRatio, foundationLowerRatio, foundationHigherRatio, lipstickMaterial, makeupMaterial)

  static constexpr int kLipstick = 0;
  static constexpr int kFoundation = 1;
  /// Seconds from the level's start to the first tool.
  static constexpr float kFirstToolDelay = 1.5f;
  /// Seconds of a tool's scaling in or out, of the pause between two tools, from the finish to
  /// the result.
  static constexpr float kToolScaleSeconds = 0.35f;
  static constexpr float kSwapPause = 0.5f;
  static constexpr float kWinDelay = 0.5f;
  /// A variant swap: the tool's shrinking, its growing back.
  static constexpr float kChangeOutSeconds = 0.12f;
  static constexpr float kChangeInSeconds = 0.25f;
  static constexpr const char* kChangeTween = "Change";
  /// The corpse's material slots that the end of the lipstick and of the foundation replace.
  static constexpr int kLipSlot = 2;
  static constexpr int kFaceSlot = 1;
  /// The variants, and the scale each gives its model.
  static constexpr const char* kLipstickDefault = "1_lipstickDefault";
  static constexpr const char* kLipstickUnlockable = "1_lipstickUnlockable";
  static constexpr const char* kLipstickRewarded = "1_lipstickRewarded";
  static constexpr const char* kFoundationDefault = "1_foundationDefault";
  static constexpr const char* kFoundationUnlockable = "1_foundationUnlockable";
  static constexpr const char* kFoundationRewarded = "1_foundationRewarded";
  static constexpr float kLipstickDefaultScale = 0.4f;
  static constexpr float kLipstickOtherScale = 0.33f;
  static constexpr float kFoundationDefaultScale = 0.6f;
  static constexpr float kFoundationOtherScale = 0.41f;
  static constexpr glm::vec3 kLipstickModelPosition{-0.0035f, -0.0099f, -0.0016f};
  static constexpr glm::vec3 kLipstickModelRotation{-180.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kFoundationModelRotation{0.0f, 0.0f, 180.0f};
  /// The item hint's turn, degrees.
  static constexpr float kSelectionHintRotation = 40.0f;

  engine::Ref<UIController> uIController;
  /// Active only while a stage can be painted.
  engine::Ref<engine::DecalPainter> painter;
  engine::Ref<engine::ChangeCounter> lipCounter;
  engine::Ref<engine::ChangeCounter> faceCounter;
  engine::Ref<CorpseController> corpse;
  engine::Ref<Lipstick> lipstick;
  engine::Ref<BeautyBlender> foundation;
  engine::Ref<engine::VirtualCamera> gamePlayingCamera;
  /// Fractions 0 to 1 of the stage's texture.
  float lipstickLowerRatio = 0.4f;
  float lipstickHigherRatio = 0.6f;
  float foundationLowerRatio = 0.4f;
  float foundationHigherRatio = 0.6f;
  std::shared_ptr<engine::Material> lipstickMaterial;
  std::shared_ptr<engine::Material> makeupMaterial;

  bool IsPainting = false;
  bool GameStarted() const { return gameStarted; }
  bool GameWon() const { return gameWon; }
  int ChosenMakeupItem() const { return chosenMakeupItem; }
  int StageIndex() const { return stageIndex; }
  engine::ChangeCounter* Counter() const { return counter.Get(); }
  float TargetLowerRatio() const { return targetLowerRatio; }
  float TargetHigherRatio() const { return targetHigherRatio; }
  bool IsChangingItems() const { return isChangingItems; }
  engine::GameObject* CurrentLipstick() const { return currentLipstick.Get(); }
  engine::GameObject* CurrentFoundation() const { return currentFoundation.Get(); }
  TutorialSystem::SlideHandTutorial* SelectionTutorial() const { return selectionTutorial.Get(); }
  /// Raised once, when the make-up is complete.
  static engine::Event<>& OnGameComplete();

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void SelectMakeupItem(int index);
  void ChangeMakeupItem();
  void CheckHigherRatio();
  void CheckLowerRatio();
  void ChangeLipstick(UpgradeableObject& upgradeableObject);
  void ChangeFoundation(UpgradeableObject& upgradeableObject);
  void ShowSelectionTutorial();
  void HideSelectionTutorial();

 protected:
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void Update() override;

 private:
  void EndStage();
  void Target(int item);
  engine::Routine Switch();
  engine::Routine Finish();
  /// Makes `upgradeableObject`'s model under `tool` at `scale`; null for an unknown id or no model.
  engine::GameObject* MakeModel(engine::Transform& tool, const UpgradeableObject& upgradeableObject, float scale);

  int chosenMakeupItem = kLipstick;
  int stageIndex = 0;
  engine::Ref<engine::ChangeCounter> counter;
  float targetLowerRatio = 0.0f;
  float targetHigherRatio = 0.0f;
  bool gameStarted = false;
  bool gameWon = false;
  bool isChangingItems = false;
  engine::Ref<TutorialSystem::SlideHandTutorial> selectionTutorial;
  engine::Ref<engine::GameObject> currentLipstick;
  engine::Ref<engine::GameObject> currentFoundation;
  engine::Ref<engine::GameObject> spawnedLipstick;
  engine::Ref<engine::GameObject> spawnedFoundation;
  engine::ScopedConnection lipstickChanged_;
  engine::ScopedConnection foundationChanged_;
};

}  // namespace Corvane::MiniGames::CorpseMakeup
