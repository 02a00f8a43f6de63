#pragma once
// Which level is played. The player's progress is one saved number, the count of levels won or
// skipped; the number picks a level of the active set in set order while the set lasts, then the
// repeatable levels in a shuffle seeded by the replay cycle, so every start of the application
// replays a cycle in the same order and the number alone resumes it. A service of the game
// scene: the choice is made afresh for every level.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/Ref.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/levels/DynamicLevelSetup.h"
#include "template/core/levels/ILevelService.h"
#include "template/core/locator/BaseService.h"

namespace Corvane::LevelSystem {

class LevelService : public BaseService<LevelService>, public ILevelService, public engine::di::IInjectable {
 public:
  static constexpr int kExecutionOrder = -99;
  /// The replay cycle c is shuffled from the seed c * kCycleSeedFactor + kCycleSeedBase.
  static constexpr std::int64_t kCycleSeedFactor = 17;
  static constexpr std::int64_t kCycleSeedBase = 23454;

  std::string SaveKeyPrefix() const override { return "Tesk.LevelService"; }

  /// Authored; the service works on a copy made in Initialize.
  std::shared_ptr<const DynamicLevelSetup> dynamicLevelSetup;

  void Inject(engine::di::Container& container) override;

  /// Copies the setup, collects the controllers, chooses the level and its controller, then
  /// loads the level (or the meta scene for a returning player where the scene service asks).
  void Initialize() override;
  /// Stops the service's routines, then the base.
  void DeInitialize() override;

  /// Reads the definition from the published configuration record and builds the set; null
  /// (logged) without a setup or when the set is empty.
  const LevelSetData* GetActiveLevelSet();

  const LevelSetData* CurrentLevelSet() override;
  /// Saved under "Tesk.LevelService.CurrentLevelNumber"; a negative saved value reads as 0.
  std::int32_t CurrentLevelNumber() const override;
  /// A negative number is stored as 0.
  void SetCurrentLevelNumber(std::int32_t number) override;
  std::shared_ptr<ILevel> CurrentLevel() const override { return currentLevel_; }
  ILevelController* CurrentLevelController() const { return currentLevelController_.Get(); }

  void SetLevelIndex(std::int32_t number) override { SetCurrentLevelNumber(number); }
  /// The number of the first level of the set with this id; an unknown id changes nothing.
  void SetLevelId(const std::string& id) override;
  /// Chooses CurrentLevel for CurrentLevelNumber; keeps it without a set or levels.
  void SetLevel() override;
  /// Initialises the one collected controller with CurrentLevel; stops at the first failing check.
  void SetController() override;
  void LoadLevel() override;
  void UnloadLevel() override;
  void LevelLoaded(std::shared_ptr<ILevel> level, LevelReference levelRef) override;
  void LevelUnLoaded(std::shared_ptr<ILevel> level) override;

  /// The first collected controller whose class is exactly T.
  template <class T>
  T* GetController() const {
    for (const auto& controller : levelControllers_) {
      auto* live = controller.Get();
      if (live && typeid(*live) == typeid(T)) return static_cast<T*>(live);
    }
    return nullptr;
  }
  const std::vector<engine::Ref<ILevelController>>& LevelControllers() const { return levelControllers_; }

  static bool IsLevelNull(const std::shared_ptr<ILevel>& level) { return !level; }
  static bool IsLevelControllerNull(const engine::Ref<ILevelController>& controller) { return !controller; }

  /// The debug console's saved switch; the level choice does not read it.
  static bool ForceLevelPool();
  static void SetForceLevelPool(bool value);

 private:
  std::optional<DynamicLevelSetup> dynamicLevelSetupInstance_;
  std::vector<engine::Ref<ILevelController>> levelControllers_;
  std::optional<LevelSetData> currentLevelSet_;
  std::shared_ptr<ILevel> currentLevel_;
  engine::Ref<ILevelController> currentLevelController_;
  std::shared_ptr<StandardSetupConfigs> _configs;
};

}  // namespace Corvane::LevelSystem
