/*
 * Chooses the level for the saved number and hands it to the single level controller. Initialize
 * runs the chain in order: copy the setup, collect the controllers, pick the level, bind the
 * controller, then load. SetLevel and SetController log and return when something is lacking, and
 * LoadLevel then has no controller to call. Changing the number only saves it; the current level
 * follows at the next SetLevel.
 */
#include "template/core/levels/LevelService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "template/core/data/DataService.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"

namespace Corvane::LevelSystem {

using SaveSystem::SaveService;

namespace {
constexpr const char* kForceLevelPoolKey = "DebugOptions.ForceLevelPool";
}  // namespace

void LevelService::Inject(engine::di::Container& container) { _configs = container.Resolve<StandardSetupConfigs>(); }

void LevelService::Initialize() {
  BaseService::Initialize();
  // A private copy, because the definition text is overwritten later and the authored setup is
  // shared and const.
  if (dynamicLevelSetup) dynamicLevelSetupInstance_.emplace(*dynamicLevelSetup);
  // Cleared so that a repeated Initialize does not collect the same controller twice and fail the
  // single-controller check.
  levelControllers_.clear();
  for (auto* controller : gameObject().GetComponentsInChildren<ILevelController>()) {
    levelControllers_.emplace_back(controller);
  }
  GetActiveLevelSet();
  SetLevel();
  SetController();

  auto* scenes = Tesk::GetService<SceneService>();
  const bool metaScene = scenes && scenes->ShouldLoadMetaScene;
  auto* data = metaScene ? Tesk::GetService<DataService>() : nullptr;
  // The level is loaded directly when no meta scene is wanted or the user is new. With a meta
  // scene wanted but no data service, the meta scene is loaded.
  if (!metaScene || (data && data->IsNewUser())) {
    LoadLevel();
  } else {
    scenes->LoadMetaScene(false);
  }
}

void LevelService::DeInitialize() {
  StopAllRoutines();
  BaseService::DeInitialize();
}

const LevelSetData* LevelService::GetActiveLevelSet() {
  if (!dynamicLevelSetupInstance_) {
    engine::Debug::LogWarning("Dynamic Level Setup object is missing!");
    return nullptr;
  }
  auto& setup = *dynamicLevelSetupInstance_;
  if (auto configs = GameSystem::TeskFrameworkWrapper::Configs()) {
    setup.SetLevelSetupJson(configs->Data()->activeGameSetup);
  } else {
    // Without a published record the authored definition stands.
    engine::Debug::LogWarning("No template configuration is published; the authored level set definition is used.");
  }
  if (const auto* set = setup.LevelSet()) {
    engine::Debug::Log("Active level set is " + set->ID());
    if (set->Levels().empty()) {
      engine::Debug::LogWarning("Level set is empty!");
      return nullptr;
    }
  } else {
    engine::Debug::Log("There seems to be no level set in level sets list! Did you forget to assign one?");
  }
  // Calling LevelSet again rebuilds the generated set, so the pointer tested above must not be
  // used beyond this point.
  return setup.LevelSet();
}

const LevelSetData* LevelService::CurrentLevelSet() {
  if (!currentLevelSet_) {
    // Stored as a copy, since the setup's own set is rebuilt by later calls. A null result is not
    // stored, so the next read tries again.
    if (const auto* set = GetActiveLevelSet()) currentLevelSet_ = *set;
  }
  return currentLevelSet_ ? &*currentLevelSet_ : nullptr;
}

std::int32_t LevelService::CurrentLevelNumber() const {
  return std::max<std::int32_t>(0, SaveService::GetInt(SaveKeyPrefix() + ".CurrentLevelNumber", 0));
}

void LevelService::SetCurrentLevelNumber(std::int32_t number) {
  SaveService::SetInt(SaveKeyPrefix() + ".CurrentLevelNumber", std::max<std::int32_t>(0, number));
}

void LevelService::SetLevelId(const std::string& id) {
  const auto* set = CurrentLevelSet();
  if (!set) return;
  const auto& levels = set->Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] && levels[i]->ID() == id) {
      // The index is below the level count, so the next SetLevel picks exactly this entry without
      // the replay shuffle.
      SetCurrentLevelNumber(static_cast<std::int32_t>(i));
      return;
    }
  }
}

void LevelService::SetLevel() {
  const auto* set = CurrentLevelSet();
  if (!set) {
    engine::Debug::LogWarning("Level set is null!");
    return;
  }
  const auto& levels = set->Levels();
  if (levels.empty()) {
    engine::Debug::LogWarning("There are no levels!");
    return;
  }
  const std::int64_t n = CurrentLevelNumber();
  const auto count = static_cast<std::int64_t>(levels.size());
  std::vector<std::shared_ptr<BaseLevel>> repeatable;
  for (const auto& level : levels) {
    if (level && level->CanRepeat()) repeatable.push_back(level);
  }

  // Without repeatable levels the whole set loops in order: number 7 in a set of 5 gives index 2.
  if (repeatable.empty() || n < count) {
    currentLevel_ = levels[static_cast<std::size_t>(n % count)];
    return;
  }
  const auto repeats = static_cast<std::int64_t>(repeatable.size());
  const std::int64_t k = n - count;
  // With 5 levels, 3 of them repeatable, number 9 gives k = 4, so cycle 1 and position 1 within
  // it.
  const std::int64_t cycle = k / repeats;

  // The replay order is a function of the cycle alone; the rest of the game's draws go on as
  // if the shuffle never happened.
  const engine::RandomState saved = engine::Random::GetState();
  // Cycle 1 gives the seed 1 * 17 + 23454 = 23471. Changing either constant reorders the replays
  // of players already past the set.
  engine::Random::Seed(static_cast<std::uint64_t>(cycle * kCycleSeedFactor + kCycleSeedBase));
  // The halves are shuffled apart and then joined, so a cycle ends with a level of the second half
  // and the next begins with one of the first. With two or more distinct repeatable levels, none
  // is played twice in a row across that border. With 3 levels the halves hold 1 and 2; with a
  // single level the first half is empty.
  const auto half = repeatable.begin() + static_cast<std::ptrdiff_t>(repeatable.size() / 2);
  std::vector<std::shared_ptr<BaseLevel>> firstHalf(repeatable.begin(), half);
  std::vector<std::shared_ptr<BaseLevel>> secondHalf(half, repeatable.end());
  IEnumerableExtensions::Shuffle(firstHalf);
  IEnumerableExtensions::Shuffle(secondHalf);
  engine::Random::SetState(saved);

  std::vector<std::shared_ptr<BaseLevel>> sequence = std::move(firstHalf);
  sequence.insert(sequence.end(), secondHalf.begin(), secondHalf.end());
  currentLevel_ = sequence[static_cast<std::size_t>(k % repeats)];
}

void LevelService::SetController() {
  if (levelControllers_.empty()) {
    engine::Debug::LogError("There are no level controllers!");
    return;
  }
  if (levelControllers_.size() > 1) {
    engine::Debug::LogError("There are more than one level controller! Leave only one level controller on LevelService.");
    return;
  }
  if (IsLevelNull(currentLevel_)) {
    engine::Debug::LogWarning("Current level is null. Can not load level!");
    return;
  }
  if (IsLevelControllerNull(levelControllers_.front())) {
    engine::Debug::LogWarning("Current level controller is null. Can not load level!");
    return;
  }
  // Set only after all checks have passed; on an early return the controller bound before, if any,
  // stays in place.
  currentLevelController_ = levelControllers_.front();
  currentLevelController_->Initialize(currentLevel_);
}

void LevelService::LoadLevel() {
  // The reference is empty when no controller was bound, and the call then does nothing.
  if (auto* controller = currentLevelController_.Get()) controller->LoadLevel();
}

void LevelService::UnloadLevel() {
  if (auto* controller = currentLevelController_.Get()) controller->UnloadLevel();
}

// Only passes the report on to the listeners; the current level and controller stay as they are.
void LevelService::LevelLoaded(std::shared_ptr<ILevel> level, LevelReference levelRef) {
  OnLevelLoaded.Invoke(std::move(level), std::move(levelRef));
}

void LevelService::LevelUnLoaded(std::shared_ptr<ILevel> level) { OnLevelUnLoaded.Invoke(std::move(level)); }

bool LevelService::ForceLevelPool() { return SaveService::GetBool(kForceLevelPoolKey, false); }

void LevelService::SetForceLevelPool(bool value) { SaveService::SetBool(kForceLevelPoolKey, value); }

}  // namespace Corvane::LevelSystem
