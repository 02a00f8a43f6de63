#pragma once
// A small sample of a single-scene mini-game: it says when its level starts and ends, and dresses
// itself in the first shop set's chosen variant.
#include <tuple>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "template/core/levels/SceneLevel.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::LevelSystem {

class TestMiniGame : public SceneLevel {
 public:
  static constexpr const char* ClassName = "TestMiniGame";
  // Read by nothing: they show a level class's own fields.
  bool TestBool = false;
  float TestFloat = 0.0f;
  int TestInt = 0;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<TestMiniGame>(),
                          std::tuple{engine::JsonMember("TestBool", &TestMiniGame::TestBool),
                                     engine::JsonMember("TestFloat", &TestMiniGame::TestFloat),
                                     engine::JsonMember("TestInt", &TestMiniGame::TestInt)});
  }
};

class TestMiniGameHandler : public BaseSceneLevelHandler<TestMiniGame> {
 public:
  ENGINE_AUTHORED(TestMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, defaultObject)
  static constexpr const char* kStartedLine = "Test mini game started";
  static constexpr const char* kCompletedLine = "Test mini game completed";

  /// Authored: where the chosen variant's model goes.
  engine::Ref<engine::Transform> defaultObject;

  engine::GameObject* SpawnedObject() const { return spawnedObject_.Get(); }

 protected:
  void OnDisable() override;
  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

 private:
  void OnDataChanged(UpgradeableObject& item);

  engine::Ref<engine::GameObject> spawnedObject_;
  engine::ScopedConnection dataChanged_;
};

}  // namespace Corvane::LevelSystem
