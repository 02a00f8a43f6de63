// The testers' tools as the game's scenes hold them.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/core/debug/DebugOptionsFingerController.h"
#include "template/core/debug/DebugOptionsStandardSetup.h"
#include "template/core/finger/FingerController.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"
#include "template/core/score/ScoreService.h"

namespace Corvane::Content {
namespace {

// Drives the testers' options against a booted game and reads the effect back from the live
// services and scenes. The first test sets the score and works the finger hand; the second runs
// each scene action and waits for the reload. Each engine is registered and booted first, and a
// wait for a service shows that the game scene's objects exist before the options touch them.
TEST(DebugContent, TheGameSceneKeepsScoreAndTheMainSceneHoldsTheHandSwitchedOff) {
  engine::Engine engine;
  RegisterContent(engine);
  engine::SceneManager::Boot();
  ASSERT_TRUE(engine.RunUntil([] { return Tesk::HasService<ScoreService>(); }));
  auto& setup = DebugOptionsStandardSetup::Instance();
  setup.SetCurrentScore(7);
  EXPECT_EQ(Tesk::GetService<ScoreService>()->CurrentScore(), 7);

  // Saved off, the hand sleeps inactive and its settings stay reachable.
  ASSERT_TRUE(FingerController::HasInstance());
  auto* hand = FingerController::Instance();
  EXPECT_FALSE(hand->gameObject().activeSelf());
  EXPECT_EQ(hand->gameObject().scene().name(), MainSceneName);
  auto& options = DebugOptionsFingerController::Instance();
  options.SetImageIndex(3);
  // The index wraps around the number of sprites: with 2 sprites 3 becomes 1, with 5 it stays 3.
  // The list must not be empty, or the remainder divides by zero.
  EXPECT_EQ(options.ImageIndex(), 3 % static_cast<int>(hand->handSprites.size()));

  // Switched on, it starts and takes its overlay with it.
  options.SetIsHandActive(true);
  engine.Step();
  EXPECT_FALSE(FingerController::HasInstance());
  EXPECT_EQ(engine::GameObject::Find("FingerCanvas"), nullptr);
  EXPECT_TRUE(SaveSystem::SaveService::GetBool("Tesk.FingerController.IsActive", false));
}

// The game scene's services are made anew by a reload: a new game service object.
std::int64_t GameServiceId() {
  // Asks whether the service exists before getting it, so this can be polled during a reload; 0
  // means there is none.
  auto* game = Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
  return game ? game->GetInstanceID() : 0;
}

TEST(DebugContent, TheSceneActionsReloadTheGameSceneWithOrWithoutTheMetaScene) {
  const struct {
    void (DebugOptionsStandardSetup::*action)();
    bool metaFlagBefore;
    bool metaFlagAfter;
  } cases[] = {
      {&DebugOptionsStandardSetup::LoadGameScene, true, false},
      {&DebugOptionsStandardSetup::LoadMetaScene, false, true},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    RegisterContent(engine);
    engine::SceneManager::Boot();
    ASSERT_TRUE(engine.RunUntil([] { return GameServiceId() != 0; }));
    auto* scenes = Tesk::GetService<SceneService>();
    // Starts the flag at the opposite of the expected value, so an action that leaves it alone
    // fails.
    scenes->ShouldLoadMetaScene = c.metaFlagBefore;
    // Kept as an id because the old object goes away in the reload, and a new one could reuse its
    // address.
    const std::int64_t before = GameServiceId();
    (DebugOptionsStandardSetup::Instance().*c.action)();
    EXPECT_EQ(scenes->ShouldLoadMetaScene, c.metaFlagAfter);
    // Both conditions are needed: with an old id of 40, 40 means not reloaded yet, 0 is the gap
    // between the two services, and only another value such as 57 ends the wait.
    EXPECT_TRUE(engine.RunUntil([before] { return GameServiceId() != 0 && GameServiceId() != before; }));
  }
}

}  // namespace
}  // namespace Corvane::Content
