/*
 * Plays a level by instantiating its template under this controller's own object and holding a
 * reference to the copy until unload. The level service is told once a copy exists, and again when
 * it has been given up.
 */
#include "template/core/levels/PrefabLevelController.h"

#include "engine/core/Log.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::LevelSystem {

void PrefabLevelController::LoadLevel() {
  const auto& level = CurrentLevel();
  if (!level) {
    engine::Debug::LogWarning("Current level is null. Can not load level!");
    return;
  }
  auto* copy = engine::Object::Instantiate(level->prefab, &transform());
  if (!copy) {
    engine::Debug::LogError("The level '" + level->ID() + "' names no template '" + level->prefab + "'.");
    return;
  }
  // Stored before the service is told, because the reference is part of that message.
  currentLevelRef = engine::Ref<engine::GameObject>(copy);
  if (auto* service = Tesk::GetService<LevelService>()) service->LevelLoaded(level, currentLevelRef);
}

void PrefabLevelController::UnloadLevel() {
  // With no copy held there is nothing to destroy, but the service still hears of the unload.
  if (auto* copy = currentLevelRef.Get()) engine::Object::Destroy(copy);
  currentLevelRef = nullptr;
  if (auto* service = Tesk::GetService<LevelService>()) service->LevelUnLoaded(CurrentLevel());
}

}  // namespace Corvane::LevelSystem
