// The template's sample single-scene mini-game played through the shipped game scene: it says
// when its level starts and ends, and wears the first shop set's variant, swapping the model as
// the variant changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/BaseLevel.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/TestMiniGameHandler.h"

namespace Corvane::Content {
namespace mini_game_level_sample_test {

using LevelSystem::SceneLevelController;
using LevelSystem::TestMiniGame;
using LevelSystem::TestMiniGameHandler;

constexpr double kDt = 1.0 / 64.0;
// Simulated seconds, and a limit rather than a fixed wait: at most 640 steps of kDt, ending as
// soon as the awaited condition holds.
constexpr double kLoadSeconds = 10.0;
constexpr const char* kScenePath = "Tests/SampleMiniGame";
constexpr const char* kShopSet = "SampleTest/Shop/Hats";
// The same string is the prefab's key, the shop object's template and the name expected on the
// spawned object, so all three must stay equal.
constexpr const char* kPlainModel = "PlainHat";
constexpr const char* kTopModel = "TopHat";

// Describes one shop object with a single model. The price is 0 unless given, so only the top hat,
// at 100, costs anything.
engine::ordered_json Variant(const char* id, const char* model, std::int32_t price = 0) {
  return {{"objectID", id}, {"Price", price}, {"objectTemplates", {model}}};
}

void RegisterSample() {
  engine::SceneManager::AddScene(kScenePath, [](engine::Scene) {
    auto& root = engine::GameObject::Create("Sample");
    auto& holder = engine::GameObject::Create("Hat", &root.transform());
    // The spawned model is expected directly under this holder, which starts out empty, so its
    // child count later tells how many models are worn.
    root.AddComponent<TestMiniGameHandler>().defaultObject = engine::Ref<engine::Transform>(holder.transform());
  });
  // The builders add nothing, since the test looks only at the name and parent of the spawned
  // object.
  engine::PrefabRegistry::Register(kPlainModel, [](engine::GameObject&) {});
  engine::PrefabRegistry::Register(kTopModel, [](engine::GameObject&) {});
  // The default object is the variant worn first and the only buyable one is the variant switched
  // to. The gold hat shares the top hat's model, so an object's name identifies its model and not
  // its variant.
  engine::Resources::RegisterAsset(kShopSet, {{"dataID", "Hats"},
                                              {"defaultObject", Variant("Plain Hat", kPlainModel)},
                                              {"buyableObjects", {Variant("Top Hat", kTopModel, 100)}},
                                              {"rewardedObjects", {Variant("Gold Hat", kTopModel)}}});
  LevelSystem::LevelAssets::RegisterClass<TestMiniGame>();
  const std::string name = "SampleTest/Levels/sample_01";
  engine::Resources::RegisterAsset(name, {{"$class", TestMiniGame::ClassName},
                                          {"id", "sample_01"},
                                          {"scene", kScenePath},
                                          {"inGameShopDataSet", {kShopSet}},
                                          {"TestInt", 7}});
  const engine::ordered_json levels = engine::ordered_json::array({name});
  engine::Resources::RegisterAsset("SampleTest/LevelSet", {{"id", "sample_test"}, {"levels", levels}});
  // Registered after RegisterContent under the name of the setup asset the game scene plays from,
  // so the shipped scene runs this one level in place of the authored ones.
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", "SampleTest/LevelSet"},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

// Takes one level through loading, start, variant change and completion in a single run, so each
// part relies on the state the one before it left.
TEST(MiniGameLevelSampleTest, TheSampleSaysItStartedWearsTheChosenVariantSwapsItOnAChangeAndSaysItCompleted) {
  engine::Engine engine;
  // Attached before the content is registered, so the checks that a line is absent cover the whole
  // run up to that point.
  engine::testing::LogRecorder log(engine);
  RegisterContent(engine);
  RegisterSample();
  engine::SceneManager::Boot();
  // Waits for the scene to be loaded, not for play to begin, so the state before the start delay
  // can still be checked.
  ASSERT_TRUE(engine.RunUntil([] { return engine::SceneManager::GetSceneByName(kScenePath).isLoaded(); },
                              kLoadSeconds, kDt));
  auto* controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<SceneLevelController>();
  auto* handler = controller->GetLevelHandler<TestMiniGameHandler>();
  ASSERT_NE(handler, nullptr);
  // The 7 given to the level asset has to arrive in the level object that the handler holds.
  EXPECT_EQ(handler->CurrentLevel()->TestInt, 7);
  EXPECT_FALSE(log.Contains(TestMiniGameHandler::kStartedLine));

  // Rounded up so the frames cover the whole delay: 1.01 seconds would be 64.64 steps, and cutting
  // that to 64 frames would stop short of the start.
  engine.RunFrames(static_cast<int>(std::ceil(SceneLevelController::kStartDelay / kDt)), kDt);
  ASSERT_TRUE(Tesk::GetService<GameSystem::GameService>()->IsGamePlaying());
  EXPECT_TRUE(log.Contains(TestMiniGameHandler::kStartedLine));
  // Held as a Ref because it turns false when the object is destroyed, which is checked after the
  // swap.
  engine::Ref<engine::GameObject> plain(handler->SpawnedObject());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name(), kPlainModel);
  EXPECT_EQ(plain->transform().parent(), handler->defaultObject.Get());

  // Signals the change directly on the handler's first shop set, passing its first buyable
  // variant, the top hat; nothing is bought here.
  auto& set = *handler->CurrentInGameShopDataSet().front();
  set.OnDataChanged(set.BuyableObjects().front());
  // No frame has run since the change, so the new model must be spawned within the call itself.
  ASSERT_NE(handler->SpawnedObject(), nullptr);
  EXPECT_EQ(handler->SpawnedObject()->name(), kTopModel);
  // The old model is only expected to be gone after a frame. The child count of 1 then shows that
  // the new model replaced it and wasn't added beside it.
  engine.RunFrames(1, kDt);
  EXPECT_FALSE(plain) << "the earlier model is gone";
  EXPECT_EQ(handler->defaultObject->childCount(), 1);

  EXPECT_FALSE(log.Contains(TestMiniGameHandler::kCompletedLine)) << "it never ends its level by itself";
  // The argument says whether the level failed, so false ends it as a win. The completed line is
  // expected as soon as the call returns, with no frame in between.
  handler->CompleteLevel(false);
  EXPECT_TRUE(log.Contains(TestMiniGameHandler::kCompletedLine));
}

}  // namespace mini_game_level_sample_test
}  // namespace Corvane::Content
