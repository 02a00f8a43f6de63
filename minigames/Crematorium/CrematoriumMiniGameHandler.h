#pragma once
// The crematorium level's handler: closed coffins stand in a row before the incinerator. A touch
// picks a coffin (the first of the row while it exists, else the one under the finger), which its
// anchor carries towards the hold point plus the finger's accumulated drag; every release (or a
// drag forward past throwRange.y) launches it into the incinerator, however slow or crooked.
// There it burns; a second after the last burn the level is won, once. It cannot be failed and
// has no shop. It reports each coffin burnt ("coffin", "burnt 1 of 2").
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "minigames/Crematorium/CombustibleCoffin.h"
#include "minigames/Crematorium/CrematoriumMiniGame.h"
#include "minigames/Crematorium/Incinerator.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/FlickDrag.h"
#include "template/ui/shop/UpgradeableObject.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::Crematorium {

class CrematoriumMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CrematoriumMiniGame> {
 public:
  ENGINE_AUTHORED(CrematoriumMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, incinerator,
                  coffins, startingPoint, incineratorAnchor, dragMultiplier, speedCutoff, divergenceCutoff,
                  throwRange, deltaSmoothing)

  /// Seconds from the last burn to the result.
  static constexpr float kCompleteDelay = 1.0f;
  /// The share of the way to its goal the held coffin's anchor moves each frame.
  static constexpr float kCarryShare = 0.1f;
  static constexpr glm::vec2 kHintFrom{0.0f, -200.0f};
  static constexpr glm::vec2 kHintTo{0.0f, 200.0f};
  static constexpr const char* kStartedLine = "Crematorium mini game started";
  static constexpr const char* kCompletedLine = "Crematorium mini game completed";
  static constexpr const char* kCombustedLine = "combusted!";

  engine::Ref<Incinerator> incinerator;
  std::vector<engine::Ref<CombustibleCoffin>> coffins;
  engine::Ref<engine::Transform> startingPoint;
  /// The launch target inside the incinerator.
  engine::Ref<engine::Transform> incineratorAnchor;
  float dragMultiplier = 1.0f;
  /// Scaled finger delta per update; kept for the aim test, which no launch consults.
  float speedCutoff = 0.0f;
  float divergenceCutoff = 0.0f;
  glm::vec2 throwRange{1.0f, 1.0f};
  float deltaSmoothing = 0.1f;

  bool NoBodiesLeft() const { return coffins.empty(); }
  bool ReasonablyAimed() const;
  bool Dragging() const { return dragging; }
  bool IsLevelCompleted() const { return isLevelCompleted; }
  glm::vec3 Offset() const { return flick.offset; }
  glm::vec2 SmoothedDelta() const { return flick.smoothedDelta; }
  CombustibleCoffin* PickedCoffin() const { return pickedCoffin.Get(); }
  CombustibleCoffin* FirstCoffin() const { return firstCoffin.Get(); }
  const std::vector<glm::vec3>& DefaultPositions() const { return defaultPositions; }
  TutorialSystem::SlideHandTutorial* SlideTutorial() const { return slideTutorial.Get(); }

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void ToggleFingerEvents(bool bind);
  void StartCremating() { ToggleFingerEvents(true); }
  void BeginTap(engine::Finger& finger);
  void Drag(engine::Finger& finger);
  void LaunchBody(engine::Finger& finger);
  void SwitchCoffins();
  void UpgradeCoffins(UpgradeableObject& upgradeableObject);
  CombustibleCoffin* PickCoffin(engine::Finger& finger);
  void SuccessfulThrow();
  void UnsuccessfulThrow();
  void CheckLevelCompletion(CombustibleCoffin& coffin);

 protected:
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Decide();
  void ReplaceCoffins(const std::string& templateName, bool freeze);
  void Watch(CombustibleCoffin& coffin);

  bool dragging = false;
  LevelSystem::FlickDrag flick;
  engine::Ref<CombustibleCoffin> pickedCoffin;
  engine::Ref<CombustibleCoffin> firstCoffin;
  std::vector<glm::vec3> defaultPositions;
  engine::Ref<TutorialSystem::SlideHandTutorial> slideTutorial;
  bool isLevelCompleted = false;
  int total_ = 0;
  int burnt_ = 0;
  engine::FingerBinding fingers_;
  std::vector<engine::ScopedConnection> combustions_;
};

}  // namespace Corvane::MiniGames::Crematorium
