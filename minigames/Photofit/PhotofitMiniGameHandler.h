#pragma once
// The carousel level's handler: it puts the first suspect in the centre, steps the carousel on
// Next and Prev (sliding the suspects sideways, or swapping the centre one with a grow), keeps the
// buttons off while a step runs, and on Guilty shows the suspect's reaction, the wrong-person
// mark for a wrong pick, plays the end's haptic and reports the result.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/Photofit/PhotoFitCharacterHandler.h"
#include "minigames/Photofit/PhotofitMiniGame.h"
#include "minigames/Photofit/PhotofitScriptables.h"
#include "minigames/Photofit/PhotofitUIHandler.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::Photofit {

enum class OrderType : int { Next = 0, Prev = 1 };

class PhotofitMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<PhotofitMiniGame> {
 public:
  ENGINE_AUTHORED(PhotofitMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition,
                  settingsScriptable, uiHandler, characters, characterPositions)

  /// The kind of its progress reports: "suspect <name> shown" as each suspect comes to the centre,
  /// then "verdict right" or "verdict wrong".
  static constexpr const char* kReportKind = "photofit";
  /// The tutorial hand slides between these x, canvas units, at the level's height.
  static constexpr float kTutorialFromX = -400.0f;
  static constexpr float kTutorialToX = 400.0f;
  static constexpr float kTutorialHandRotation = 40.0f;
  /// Seconds between the buttons' hide and the verdict's feedback.
  static constexpr float kFeedbackDelay = 1.0f;
  /// CompleteMiniGame's delay when none is given.
  static constexpr float kDefaultCompleteDelay = 0.5f;

  std::shared_ptr<const PhotoFitGameSettingsScriptable> settingsScriptable;
  engine::Ref<PhotofitUIHandler> uiHandler;
  /// Prefab names of the suspects' templates; entry 1 is shown first.
  std::vector<std::string> characters;
  /// [0] where Next's suspect enters, [1] the centre, [2] where Prev's enters.
  std::vector<engine::Ref<engine::Transform>> characterPositions;

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;

  void Next();
  void Prev();
  void Guilty();
  void CompleteMiniGame(std::optional<float> delay = std::nullopt);
  void Haptic(bool isFail);

  PhotoFitCharacterHandler* ActiveCharacter() const { return activeCharacter.Get(); }
  PhotoFitCharacterHandler* CreatedCharacter() const { return createdCharacter.Get(); }
  /// The suspects made in grow mode, the first one first; the destroyed ones read as null.
  const std::vector<engine::Ref<engine::GameObject>>& InstantiatedCharacters() const { return instantiatedCharacters; }
  TutorialSystem::SlideHandTutorial* SlideHandTutorial() const { return slideHandTutorial.Get(); }
  PhotofitUIHandler* UIHandler() const { return uiHandler.Get(); }
  const PhotofitMiniGame::MiniGameSettings* MiniGameSettings() const {
    return miniGameSettings ? &*miniGameSettings : nullptr;
  }
  const PhotoFitGameSettingsScriptable& Tuning() const;
  bool IsFail() const { return isFail; }
  bool IsGuiltyDecided() const { return isGuiltyDecided; }

 private:
  void InitCharacters();
  void ShowTutorial();
  void HideTutorial();
  void Step(OrderType order);
  void CreateCharacter(OrderType order);
  void CreateCharacterWithScale(OrderType order);
  /// The template `prefab` made at `at` with the default rotation; null (logged) without one.
  PhotoFitCharacterHandler* Spawn(const std::string& prefab, engine::Transform* at);
  engine::Transform* Position(int index) const;
  engine::Routine EnableDisableButton(engine::Ref<PhotoFitCharacterHandler> character);
  engine::Routine CompleteRoutine(float delay);

  std::optional<PhotofitMiniGame::MiniGameSettings> miniGameSettings;
  std::vector<engine::Ref<engine::GameObject>> instantiatedCharacters;
  engine::Ref<PhotoFitCharacterHandler> activeCharacter;
  engine::Ref<PhotoFitCharacterHandler> createdCharacter;
  engine::Ref<TutorialSystem::SlideHandTutorial> slideHandTutorial;
  bool isFail = false;
  bool isGuiltyDecided = false;
  bool isSlideTutorialHiding = false;
  // Set by the first Next, Prev or Guilty: a hand created after it is not shown.
  bool hasTapped_ = false;
  engine::ScopedConnection uiAppeared_;
};

}  // namespace Corvane::MiniGames::Photofit
