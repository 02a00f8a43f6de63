#pragma once
// The base of every mini-game's handler, placed in the level's scene: it registers with the
// scene-level controller when enabled, starts the mini-game once the game is being played (behind
// the rewarded-level popup for a rewarded level), shows the level's default hint and shop, and
// reports the result through CompleteLevel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "template/core/game/GameState.h"
#include "template/core/levels/ISceneLevelHandler.h"
#include "template/core/levels/SceneLevel.h"
#include "template/ui/shop/InGameShopData.h"
#include "template/ui/shop/UpgradeableObject.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::LevelSystem {

class SceneLevelHandlerBase : public engine::Behaviour, public ISceneLevelHandler {
 public:
  /// Authored (a subclass names it in its ENGINE_AUTHORED). The default hint's anchor; the first
  /// TextTutorialPosition among the children when unset.
  engine::Ref<engine::RectTransform> defaultTutorialTextPosition;
  /// Where the hint appears without an anchor: 500 units up.
  static constexpr glm::vec2 kDefaultTutorialPosition{0.0f, 500.0f};
  /// Authored, optional: the shop strip's parent; the first InGameShopPosition among the
  /// children when unset.
  engine::Ref<engine::RectTransform> defaultInGameShopPosition;

  engine::Event<std::int32_t>& OnLevelStart() override { return onLevelStart_; }
  engine::Event<std::int32_t, bool>& OnLevelComplete() override { return onLevelComplete_; }

  /// Overrides call the base first. Prepares the level's shop sets afresh: a copy of each, with
  /// its chosen variant activated and unlocked.
  void Init(std::shared_ptr<SceneLevel> level) override;
  /// Where the mini-game begins its play.
  virtual void LevelStarted() {}
  /// Runs inside CompleteLevel, before the result is reported.
  virtual void LevelCompleted(bool isFail) { (void)isFail; }

  /// Reports the result one frame later. Only the first call of a registration counts; a
  /// second one is ignored with a warning, as it would win or fail the level again.
  void CompleteLevel(bool isFail);
  /// Nothing without a shown default hint.
  void SetDefaultTutorialText(const std::string& text, bool withAnimation);
  TutorialSystem::TextTutorial* DefaultTextTutorial() const { return defaultTextTutorial.Get(); }
  const std::shared_ptr<SceneLevel>& Level() const { return level_; }

  /// Hides the shown shop, then shows the set at `index` after `delay` seconds; nothing more
  /// without such a set or without a shop service.
  void ShowInGameShopUI(std::size_t index, float delay);
  void HideInGameShopUI();
  /// This level's own copies of its shop sets, in the level's order; a set that does not load is
  /// left out.
  const std::vector<std::shared_ptr<InGameShopData>>& CurrentInGameShopDataSet() const {
    return currentInGameShopDataset;
  }
  /// Per shop set, the variant chosen when the level was prepared; each lives in its set's copy.
  const std::vector<UpgradeableObject*>& InitialObjects() const { return initialObjects; }

 protected:
  /// Raises a progress report ("clue", "found 2 of 3"); see ProgressReports.
  void Report(const std::string& kind, const std::string& text);

  void OnEnable() override;
  void OnDisable() override;

  void ShowDefaultTutorialText();
  void HideDefaultTextTutorial();
  void StartLevel();

 private:
  void OnGameStateChanged(GameSystem::GameState state);
  void TryStartLevel();
  engine::Routine StartAfterFirstFrame();
  void PrepareInGameShop();
  engine::Routine ReportNextFrame(std::int32_t levelNumber, bool isFail);
  static std::int32_t CurrentLevelNumber();

  std::shared_ptr<SceneLevel> level_;
  engine::Ref<TutorialSystem::TextTutorial> defaultTextTutorial;
  std::vector<std::shared_ptr<InGameShopData>> currentInGameShopDataset;
  std::vector<UpgradeableObject*> initialObjects;
  engine::Event<std::int32_t> onLevelStart_;
  engine::Event<std::int32_t, bool> onLevelComplete_;
  engine::ScopedConnection gameState_;
  // One start and one result per registration.
  bool started_ = false;
  bool completed_ = false;
};

/// A mini-game's handler for its level class T.
template <class T>
class BaseSceneLevelHandler : public SceneLevelHandlerBase {
 public:
  /// A level of another class than T is kept as none.
  void Init(std::shared_ptr<SceneLevel> level) override {
    SceneLevelHandlerBase::Init(std::dynamic_pointer_cast<T>(std::move(level)));
  }
  std::shared_ptr<T> CurrentLevel() const { return std::static_pointer_cast<T>(Level()); }
  std::shared_ptr<T> GetCurrentLevel() const { return CurrentLevel(); }
};

}  // namespace Corvane::LevelSystem
