#pragma once
// The chalk-outline level's handler: the room light dims, then play begins (shop, bar, the chalk
// free to move); the bar follows the chalk along its path, and at the path's end, or at the win
// button, the chalk goes, the photo of the outline comes and the level is won two seconds later.
// The chalk model and the line's colour follow the first shop set. It reports each quarter of the
// path ("outline", "drawn 50%") and the photo ("photo", "shown").
#include <optional>

#include "engine/core/ScopedConnection.h"
#include "engine/painting/Painting.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Color.h"
#include "minigames/ChalkOutline/ChalkController.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGame.h"
#include "minigames/ChalkOutline/UIController.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/shop/UpgradeableObject.h"

namespace Corvane::MiniGames::ChalkOutline {

class ChalkOutlineMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<ChalkOutlineMiniGame> {
 public:
  ENGINE_AUTHORED(ChalkOutlineMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, uIController,
                  chalk, chalkController, texture, gameStartDelay, light, lightCloseDuration)

  /// Seconds before the light starts to dim.
  static constexpr float kLightDelay = 1.0f;
  /// Seconds from the end of the path to the ending, from the ending to the result.
  static constexpr float kWinDelay = 1.0f;
  static constexpr float kPhotoSeconds = 2.0f;
  /// Seconds of the chalk's shrinking.
  static constexpr float kChalkScaleSeconds = 0.3f;
  /// A new chalk model's turn in its holder, degrees.
  static constexpr glm::vec3 kChalkRotation{-30.0f, -50.0f, 0.0f};
  static constexpr const char* kGreenChalk = "10_greenChalk";
  static constexpr const char* kGoldChalk = "10_goldChalkRewarded";
  static constexpr engine::Color kGreenLine = engine::Color::FromBytes(0, 87, 16);
  static constexpr engine::Color kGoldLine = engine::Color::FromBytes(94, 78, 0);
  static constexpr engine::Color kWhiteLine = engine::Color::White();

  engine::Ref<UIController> uIController;
  /// Holds the chalk model.
  engine::Ref<engine::Transform> chalk;
  engine::Ref<ChalkController> chalkController;
  /// The paintable the chalk line is drawn on.
  engine::Ref<engine::PaintableTexture> texture;
  /// Seconds from Init to the start of play.
  float gameStartDelay = 1.5f;
  engine::Ref<engine::Light> light;
  float lightCloseDuration = 1.0f;

  float CurrentRatio = 0.0f;
  bool GameWon() const { return gameWon; }
  engine::GameObject* SpawnedObject() const { return spawnedObject.Get(); }

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void WinGame(bool winGameButtonPressed);
  void ChangeChalk(UpgradeableObject& upgradeableObject);
  /// The line colour a chalk variant gives.
  static engine::Color LineColor(const std::string& objectID);

 protected:
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;
  void Update() override;

 private:
  engine::Routine Opening();
  engine::Routine Ending(bool winGameButtonPressed);

  bool gameWon = false;
  engine::Ref<engine::GameObject> spawnedObject;
  engine::ScopedConnection chalkChanged_;
  // The quarters of the path reported so far.
  int reportedQuarters_ = 0;
};

}  // namespace Corvane::MiniGames::ChalkOutline
