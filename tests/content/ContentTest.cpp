// The authored content as the engine sees it after registration.
#include "content/Content.h"
#include "content/scenes/LieDetectorContent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/gateway/TeskFrameworkGateway.h"
#include "framework/core/loading/LoadingSceneHandler.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Content {
namespace {

using Framework::LoadingSceneHandler;

// The loading screen starts the main scene's load in its first frame after Boot.
constexpr int kLoadStartFrame = 1;
constexpr int kMainSceneLoadFrames = 1;

TEST(Content, TheLoadingSceneComesFirstAndTheGameStartsOnIt) {
  engine::Engine engine;
  RegisterContent(engine);
  // The game's three scenes, then each mini-game's level scene in the order of the modules.
  const auto& games = MiniGames();
  ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 3 + static_cast<int>(games.size()));
  EXPECT_EQ(engine::SceneManager::GetScenePathByBuildIndex(0), LoadingScenePath);
  EXPECT_EQ(engine::SceneManager::GetScenePathByBuildIndex(1), MainScenePath);
  EXPECT_EQ(engine::SceneManager::GetScenePathByBuildIndex(2), GameScenePath);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const auto level = engine::Resources::LoadJson(games[i].defaultLevel);
    ASSERT_TRUE(level) << games[i].defaultLevel;
    EXPECT_EQ(engine::SceneManager::GetScenePathByBuildIndex(3 + static_cast<int>(i)), (*level)["scene"].get<std::string>())
        << games[i].name;
  }

  engine::SceneManager::SetLoadFrames(MainScenePath, kMainSceneLoadFrames);
  engine::SceneManager::Boot();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Loading");
  auto& container = engine.Get<ProjectContext>().Container();
  EXPECT_TRUE(container.Resolve<Framework::ITeskFrameworkGateway>()->IsReady());
  // The framework's popup canvas is made on demand, with its handler, and survives scene loads.
  auto handler = container.Resolve<Framework::Services::TeskPopupHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->gameObject().scene().buildIndex(), -1);

  EXPECT_TRUE(engine.RunUntil([] { return MainSceneIsUp(); }));
  // "Done" once loaded, held, faded out, and the screen unloads itself the frame after.
  const auto fadeFrames = std::lround(LoadingSceneHandler::FadeDuration / engine::kDefaultDelta);
  EXPECT_EQ(engine.GetClock().frameCount,
            kLoadStartFrame + kMainSceneLoadFrames + LoadingSceneHandler::DoneFrames + fadeFrames + 1);
  EXPECT_NE(engine::GameObject::Find("MainRoot"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("LoadingCanvas"), nullptr);
}

}  // namespace
}  // namespace Corvane::Content
