#pragma once
// The coffin level's handler: bodies lie ready and one coffin stands at a time. A touch picks a
// body, which its anchor carries towards the hold point plus the finger's accumulated drag; a
// release (or a drag forward past throwRange.y) launches it into the coffin when the smoothed
// finger delta is fast and straight enough, else drops it and flies it back. A coffined body is
// sealed in and removed; the last body's removal wins the level a second later. It cannot be
// failed. The coffins are shop set 0's variants. It reports each body coffined ("body",
// "coffined 1 of 2") and each missed throw ("throw", "missed").
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/CoffinRagdoll/Coffin.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGame.h"
#include "minigames/CoffinRagdoll/ThrowableRagdoll.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/FlickDrag.h"
#include "template/ui/shop/UpgradeableObject.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CoffinRagdoll {

class CoffinRagdollMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CoffinRagdollMiniGame> {
 public:
  ENGINE_AUTHORED(CoffinRagdollMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, coffin, ragdolls,
                  startingPoint, firstRagdoll, dragMultiplier, speedCutoff, divergenceCutoff, throwRange, deltaSmoothing)

  static constexpr int kCoffinShop = 0;
  /// Seconds after a successful release before another may succeed.
  static constexpr float kCooldown = 3.0f;
  /// Seconds from a delivery to the next coffin, of a coffin's growing, from the last removal
  /// to the result, before a dropped body flies back.
  static constexpr float kNextCoffinDelay = 2.0f;
  static constexpr float kCoffinGrowSeconds = 0.5f;
  static constexpr float kCompleteDelay = 1.0f;
  static constexpr float kRevertDelay = 0.75f;
  /// The share of the way to its goal the held body's anchor moves each frame.
  static constexpr float kCarryShare = 0.1f;
  static constexpr glm::vec2 kHintFrom{0.0f, -200.0f};
  static constexpr glm::vec2 kHintTo{0.0f, 200.0f};
  static constexpr const char* kEndCooldown = "EndCooldown";
  static constexpr const char* kSpawnCoffin = "SpawnCoffin";
  /// The variants of the coffin shop set.
  static constexpr const char* kCoffinDefault = "coffinDefault";
  static constexpr const char* kCoffinUnlockable = "coffinUnlockable";
  static constexpr const char* kCoffinRewarded = "coffinRewarded";

  /// At start the scene coffin that marks the spawn spot; then the live coffin.
  engine::Ref<Coffin> coffin;
  std::vector<engine::Ref<ThrowableRagdoll>> ragdolls;
  engine::Ref<engine::Transform> startingPoint;
  engine::Ref<ThrowableRagdoll> firstRagdoll;
  float dragMultiplier = 1.0f;
  /// Scaled finger delta per update; both comparisons are strict.
  float speedCutoff = 0.0f;
  float divergenceCutoff = 0.0f;
  glm::vec2 throwRange{1.0f, 1.0f};
  float deltaSmoothing = 0.1f;

  bool NoBodiesLeft() const { return ragdolls.empty(); }
  bool ReasonablyAimed() const;
  bool Cooldown() const { return cooldown; }
  bool Dragging() const { return dragging; }
  bool CoffinReady() const { return coffinReady; }
  glm::vec3 Offset() const { return flick.offset; }
  glm::vec2 SmoothedDelta() const { return flick.smoothedDelta; }
  glm::vec3 SpawnPosition() const { return spawnPosition; }
  ThrowableRagdoll* PickedRagdoll() const { return pickedRagdoll.Get(); }
  Coffin* CurrentCoffin() const { return coffin.Get(); }
  const std::string& CoffinPF() const { return coffinPF; }
  TutorialSystem::SlideHandTutorial* SlideTutorial() const { return slideTutorial.Get(); }

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void ToggleFingerEvents(bool bind);
  void BeginTap(engine::Finger& finger);
  void Drag(engine::Finger& finger);
  void LaunchBody(engine::Finger& finger);
  void ChangeCoffin(UpgradeableObject& newCoffinPF);
  void SpawnCoffin();
  void StartCoffining() { SpawnCoffin(); }
  void CheckLevelCompletion(ThrowableRagdoll& ragdoll);
  ThrowableRagdoll* PickRagdoll(engine::Finger& finger);
  void SuccessfulThrow();
  void UnsuccessfulThrow();
  void EndCooldown() { cooldown = false; }

 protected:
  void Awake() override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Decide();

  bool cooldown = false;
  bool dragging = false;
  LevelSystem::FlickDrag flick;
  glm::vec3 spawnPosition{0.0f};
  engine::Ref<ThrowableRagdoll> pickedRagdoll;
  engine::Ref<TutorialSystem::SlideHandTutorial> slideTutorial;
  bool coffinReady = false;
  std::string coffinPF;
  int bodies_ = 0;
  int coffined_ = 0;
  engine::FingerBinding fingers_;
  engine::ScopedConnection coffinChanged_;
  std::vector<engine::ScopedConnection> destructions_;
};

}  // namespace Corvane::MiniGames::CoffinRagdoll
