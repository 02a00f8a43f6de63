/*
 * Logs the start and end of the level and, between start and disable, replaces one spawned model
 * whenever the first shop set raises OnDataChanged.
 */
#include "template/ui/minigame/TestMiniGameHandler.h"

#include "engine/core/Log.h"

namespace Corvane::LevelSystem {

void TestMiniGameHandler::OnDisable() {
  // The callback captures this, so the connection must not outlast the enabled handler.
  dataChanged_.Reset();
  BaseSceneLevelHandler<TestMiniGame>::OnDisable();
}

void TestMiniGameHandler::LevelStarted() {
  engine::Debug::Log(kStartedLine);
  const auto& sets = CurrentInGameShopDataSet();
  if (sets.empty()) return;
  dataChanged_ = engine::Connect(sets.front()->OnDataChanged, [this](UpgradeableObject& item) { OnDataChanged(item); });
}

void TestMiniGameHandler::OnDataChanged(UpgradeableObject& item) {
  if (engine::GameObject* previous = spawnedObject_.Get()) engine::Destroy(*previous);
  // Cleared before the check below, so a variant without templates leaves no model behind.
  spawnedObject_ = nullptr;
  if (item.objectTemplates.empty()) return;
  spawnedObject_ = engine::Instantiate(item.objectTemplates.front(), defaultObject.Get());
}

void TestMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<TestMiniGame>::LevelCompleted(isFail);
  engine::Debug::Log(kCompletedLine);
}

}  // namespace Corvane::LevelSystem
