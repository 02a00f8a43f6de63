#pragma once
// The fingernail level's handler: under a weak gravity it takes the scraper along each listed
// nail in turn, the dish following below, then carries the dish to the dropper; the third drop
// wins. The scraper's model follows the first shop set. It reports each nail ("nail",
// "scraped 1 of 2") and the winning drop ("drop", "released 3 of 3").
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/FingernailScrape/Dish.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGame.h"
#include "minigames/FingernailScrape/Nails.h"
#include "minigames/FingernailScrape/Scraper.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::MiniGames::FingernailScrape {

class FingernailScrapeMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<FingernailScrapeMiniGame> {
 public:
  ENGINE_AUTHORED(FingernailScrapeMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition,
                  nailScraperController, petriDishController, dropperController, characterController, petriDishPoses)

  static constexpr float kFirstStepSeconds = 1.0f;
  static constexpr float kShopDelay = 0.3f;
  static constexpr float kDishFollowSeconds = 0.5f;
  static constexpr float kNextNailSeconds = 0.5f;
  static constexpr float kPauseSeconds = 0.1f;
  /// Where the dish first goes after the last nail (its z kept), and how fast.
  static constexpr float kDishTripX = 1.3f;
  static constexpr float kDishTripY = 1.55f;
  static constexpr float kDishTripSpeed = 0.7f;
  static constexpr glm::vec3 kDishTurn{0.0f, 85.0f, 0.0f};
  static constexpr float kDishTurnSeconds = 1.0f;
  static constexpr float kWaypointSpeed = 1.0f;

  /// Prefabs of the scraper, the dish and the dropper.
  std::string nailScraperController;
  std::string petriDishController;
  std::string dropperController;
  engine::Ref<CharacterController> characterController;
  std::vector<engine::Ref<engine::Transform>> petriDishPoses;

  NailScraperController* Scraper() const { return spawnedNailScraperController.Get(); }
  PetriDishController* Dish() const { return spawnedPetriDishController.Get(); }
  DropperController* Dropper() const { return spawnedDropperController.Get(); }
  engine::GameObject* ScrapeModel() const { return spawnedScrapeModel.Get(); }
  int FingerIndex() const { return fingerIndex; }
  glm::vec3 InitialGravity() const { return initialGravity; }

 protected:
  void LevelStarted() override;
  void OnDisable() override;

 private:
  engine::Routine StartNailScrapeStepAsync(engine::Ref<NailController> nail, bool isInitial);
  void CheckNailList();
  engine::Routine CheckNailListAsync();
  engine::Routine StartPetriDishStep();
  void FinishTheGame();
  void OnUpgradeObjectChanged(UpgradeableObject& upgradeableObject);
  void AttachModel();
  NailController* NailAt(int index) const;

  engine::Ref<NailScraperController> spawnedNailScraperController;
  engine::Ref<PetriDishController> spawnedPetriDishController;
  engine::Ref<DropperController> spawnedDropperController;
  engine::Ref<engine::GameObject> spawnedScrapeModel;
  glm::vec3 initialGravity{0.0f, -9.81f, 0.0f};
  int fingerIndex = 0;
  int nailsDone_ = 0;
  engine::ScopedConnection upgrade_;
  engine::ScopedConnection scrapeDone_;
  engine::ScopedConnection liquidDone_;
};

}  // namespace Corvane::MiniGames::FingernailScrape
