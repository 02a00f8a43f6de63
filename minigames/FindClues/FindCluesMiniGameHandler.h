#pragma once
// The search level's handler: it furnishes the scene with the level's room, places the clues
// and their slots, opens on the gameplay camera with a tap hint over the furniture, and wins the
// level once every clue has arrived in its slot, reporting each arrival ("clue" "found 2 of 3").
// The level cannot be failed.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/ClueIndicator.h"
#include "minigames/FindClues/FindCluesMiniGame.h"
#include "minigames/FindClues/InputHandler.h"
#include "minigames/FindClues/Room.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::FindClues {

struct SpriteDef {
  ClueType type = ClueType::Pistol;
  engine::Sprite sprite;
};

class FindCluesMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<FindCluesMiniGame> {
 public:
  ENGINE_AUTHORED(FindCluesMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, gamePlayCamera,
                  inputHandler, indicatorParent, targetParent, clueIndicator, spriteDefs)

  static constexpr float kCameraDelaySeconds = 0.75f;
  static constexpr float kTutorialDelaySeconds = 0.35f;
  static constexpr float kWinDelaySeconds = 0.65f;
  static constexpr float kTutorialRotation = 40.0f;
  static constexpr float kTutorialScale = 0.7f;
  static constexpr float kTutorialDuration = 0.5f;

  engine::Ref<engine::VirtualCamera> gamePlayCamera;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<engine::Transform> indicatorParent;
  engine::Ref<engine::Transform> targetParent;
  /// Prefab of a slot.
  std::string clueIndicator;
  std::vector<SpriteDef> spriteDefs;

  Room* SpawnedRoom() const { return spawnedRoom.Get(); }
  const std::vector<engine::Ref<Clue>>& Clues() const { return clues_; }
  int TotalClueCount() const { return totalClueCount; }
  int FoundedClueCount() const { return foundedClueCount; }
  bool IsTutorialActive() const { return isTutorialActive; }
  TutorialSystem::TapHandTutorial* Tutorial() const { return tutorial.Get(); }

  void IncreaseFoundedClueCount(Clue& clue);
  void HideTutorial();
  void StartReminderTween();

 protected:
  void Start() override;
  void OnDisable() override;
  void LevelStarted() override;

 private:
  engine::Routine StartGameSequence();
  engine::Routine CheckWinCondition();
  /// The first frame's work (gravity, room), once.
  void PrepareScene();
  void EmplaceClues();
  void ShowTutorialAsync();
  const engine::Sprite* SpriteOf(ClueType type) const;

  engine::Ref<Room> spawnedRoom;
  engine::Ref<TutorialSystem::TapHandTutorial> tutorial;
  glm::vec3 defaultGravity{0.0f};
  bool prepared_ = false;
  bool isTutorialActive = false;
  int totalClueCount = 0;
  int foundedClueCount = 0;
  std::vector<engine::Ref<Clue>> clues_;
  // One per clue, in the order of clues_.
  std::vector<engine::ScopedConnection> founded_;
  engine::ScopedConnection unTouched_;
};

}  // namespace Corvane::MiniGames::FindClues
